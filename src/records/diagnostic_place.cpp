#include "records/diagnostic_place.hpp"

#include <cstdint>

#include "records/last_record_read.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// ": "..."", the text of line `line` of `unit` when it is the unit's last record read (the
// line a read is in, or the file's last line at its end); else nothing.
std::string text_of_line(int unit, std::int64_t line) {
  const RecordRead last = last_record_of(unit);
  if (last.unit != unit || last.line != line) return "";
  return ": " + quoted_line(last.columns);
}

}  // namespace

std::string place_of_read(int unit, bool at_end) {
  const std::int64_t line = lines_read(unit);
  const std::string file(unit_file_name(unit));
  if (!at_end) return "at " + line_of_file(line, file) + text_of_line(unit, line);
  if (line == 0) return "at the end of " + file + ", which has no line";
  return "at the end of " + file + ", after line " + std::to_string(line) + text_of_line(unit, line);
}

FileLine line_just_read(int unit) { return FileLine{unit, lines_read(unit)}; }

std::string line_of_unit(FileLine line) {
  return line_of_file(line.line, unit_file_name(line.unit)) + text_of_line(line.unit, line.line);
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
