// The last record read from each unit, and which unit was read last, for the diagnostics:
// a record's unit, its line number in its file and its first columns, kept in fixed storage
// apart from the unit's buffer. The units write into it at every record read and clear a
// unit's record when the unit is closed; the diagnostics build their second line from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conv {

// The columns of a record that a diagnostic shows: at most 80 bytes, fewer where byte 80
// would split a UTF-8 character.
inline constexpr std::size_t kRememberedColumns = 80;
// Units 0 to 99 have a remembered record each.
inline constexpr int kRememberedUnits = 100;

struct RecordRead {
  int unit = 0;              // 0 when no record has been read or its unit has been closed
  std::int64_t line = 0;     // from 1, and the same again when it is read once more after a step back
  std::string_view file;     // the name its unit was opened on
  std::string_view columns;  // its first columns, valid until the next read of its unit
};

// Remembers the record `line` of `unit`, read from the file named `file`; the name must stay
// as it is until the unit is closed.
void remember_record_read(int unit, const char* file, std::int64_t line, std::string_view record);
// The unit `unit` is closed: its record is no longer shown.
void forget_record_of(int unit);
// The last record read from any unit.
RecordRead last_record_read();
// The last record read from `unit` (unit 0 in the result when there is none).
RecordRead last_record_of(int unit);

// The first columns of `record` that a diagnostic shows: kRememberedColumns bytes, cut back
// to the start of a UTF-8 character that byte kRememberedColumns + 1 would continue.
std::string_view shown_columns(std::string_view record);
// A line's text in quotation marks, trailing blanks removed, so that the diagnostic stays one
// readable line on the console: a tab shows as a blank; every control character (C0, DEL,
// and C1 whether as a byte or as a UTF-8 character) and every byte that is not part of a
// valid UTF-8 character shows as "?"; other UTF-8 characters pass.
std::string quoted_line(std::string_view text);
// "line 12 of bal.MMA".
std::string line_of_file(std::int64_t line, std::string_view file);
// The line last read, from any unit: "after line 12 of bal.MMA: "..."", or "before any line
// was read".
std::string place_after_last_line();

}  // namespace conv
