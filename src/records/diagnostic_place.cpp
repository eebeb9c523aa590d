#include "records/diagnostic_place.hpp"

#include <cstdint>

#include "records/last_record_read.hpp"
#include "records/units.hpp"

namespace conv {

std::string place_of_read(int unit, bool at_end) {
  const std::string_view file = unit_file_name(unit);
  const std::int64_t line = lines_read(unit);
  std::string place;
  if (!at_end) {
    place = "at " + line_of_file(line, file);
  } else if (line == 0) {
    return "at the end of " + std::string(file) + ", which has no line";
  } else {
    place = "at the end of " + std::string(file) + ", after line " + std::to_string(line);
  }
  // The text is known when the unit's line is the last record read.
  const RecordRead last = last_record_read();
  if (last.unit == unit && last.line == line) place += ": " + quoted_line(last.columns);
  return place;
}

std::string place_of_text(const TextSource& source) {
  if (!source.note.empty()) return std::string(source.note);
  if (source.card_row == 0) return place_after_last_line();
  std::string place = "in row " + std::to_string(source.card_row) + " of the card table";
  const std::string_view writer = source.written_from == 0 ? "" : unit_file_name(source.written_from);
  if (!writer.empty()) place += ", written from " + std::string(writer);
  return place + ": " + quoted_line(source.row);
}

}  // namespace conv
