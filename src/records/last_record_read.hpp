// The last record read from any unit, for the diagnostics: its unit, its line number in its
// file and its first columns, kept in fixed storage apart from the unit's buffer. The units
// write into it at every record read and clear it when that record's unit is closed; the
// bounds error and the diagnostics of reads and writes build their second line from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conv {

inline constexpr std::size_t kRememberedColumns = 80;

struct RecordRead {
  int unit = 0;              // 0 when no record has been read or its unit has been closed
  std::int64_t line = 0;     // from 1, and the same again when it is read once more after a step back
  std::string_view file;     // the name its unit was opened on
  std::string_view columns;  // at most kRememberedColumns, valid until the next read
};

// Remembers the record `line` of `unit`, read from the file named `file`; the name must stay
// as it is until the unit is closed.
void remember_record_read(int unit, const char* file, std::int64_t line, std::string_view record);
// The unit `unit` is closed: when the last record read came from it, no record is shown.
void forget_record_of(int unit);
RecordRead last_record_read();

// A line's text in quotation marks: a tab shows as a blank and any other control character
// as "?", so that the diagnostic stays one line on the console; trailing blanks removed.
std::string quoted_line(std::string_view text);
// "line 12 of bal.MMA".
std::string line_of_file(std::int64_t line, std::string_view file);
// The line last read, from any unit: "after line 12 of bal.MMA: "..."", or "before any line
// was read".
std::string place_after_last_line();

}  // namespace conv
