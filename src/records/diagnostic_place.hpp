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
// The places are built when the error is raised, never in the report itself. The line last
// read, the text of the fourth and fifth places, comes from records/last_record_read.hpp.
#pragma once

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

}  // namespace conv
