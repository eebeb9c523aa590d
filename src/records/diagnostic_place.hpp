// The second line of a fatal diagnostic: where the run stood, in the user's terms. It is one
// of these, a line's text shown with its trailing blanks removed:
//   at line 12 of bal.MMA: "    1    2  3.5x"       a read of a file met the error in that line
//   at the end of bal.MMA, after line 40: "0"        a read of a file found no further line
//   at the end of bal.MMA, which has no line         the same before its first line
//   after line 12 of bal.MMA: "    1    2  3.5x"    a text in memory that came from the line
//                                                    last read; a write; a bounds error
//   before any line was read                         the same when no line has been read
//   in row 7 of the card table, written from bal.FFA: "    1**********    0"
//                                                    a card-table row read back
// A value that the conversion took from a known line and that causes an error later names
// that line instead (line_of_unit). The places are built when the error is raised, never in
// the report itself. The lines' texts come from records/last_record_read.hpp: a file's line
// is shown when it is the last record read from its unit, so the line a read is in and the
// last line of a file at its end always are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace conv {

// What a text read or written in memory is, for the second line of its fatal diagnostic. By
// default it is a text taken from the line last read (the card buffer, a piece of it).
struct TextSource {
  // A card-table row: its number (0 for none), the row, and the unit last read when the row
  // was written (0 for none).
  int card_row = 0;
  std::string_view row;
  int written_from = 0;
  // Told as it stands, in place of all the above, when not empty.
  std::string_view note;
};

// A condition met by a read of `unit`: the line it was reading, or at the end of the file.
std::string place_of_read(int unit, bool at_end);
// A condition met by a read or a write of a text in memory.
std::string place_of_text(const TextSource& source);

// A line of an input file that a value was taken from: its unit and its number (unit 0:
// none). The unit stays open to the end of the run, so its file name is known when an error
// names the line.
struct FileLine {
  int unit = 0;
  std::int64_t line = 0;
};
// The line last read from `unit`: the line a value just parsed came from.
FileLine line_just_read(int unit);
// "line 12 of bal.MMA", followed by ": "..."" when that line is the last record read from
// its unit.
std::string line_of_unit(FileLine line);

}  // namespace conv
