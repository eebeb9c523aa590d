#include "records/diagnostic_place.hpp"

#include <cstdint>

#include "records/fixed_text.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// A line's text in quotation marks: a tab shows as a blank and any other control character
// as "?", so that the diagnostic stays one line on the console; trailing blanks removed.
std::string quoted(std::string_view text) {
  std::string shown = "\"";
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
    shown += !control ? c : c == '\t' ? ' ' : '?';
  }
  shown.resize(trim_right(shown).size());
  shown += '"';
  return shown;
}

std::string line_of_file(std::int64_t line, std::string_view file) {
  return "line " + std::to_string(line) + " of " + std::string(file);
}

}  // namespace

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
  if (last.unit == unit && last.line == line) place += ": " + quoted(last.columns);
  return place;
}

std::string place_after_last_line() {
  const RecordRead last = last_record_read();
  if (last.unit == 0 || !unit_is_open(last.unit)) return "before any line was read";
  return "after " + line_of_file(last.line, unit_file_name(last.unit)) + ": " + quoted(last.columns);
}

std::string place_of_text(const TextSource& source) {
  if (!source.note.empty()) return std::string(source.note);
  if (source.card_row == 0) return place_after_last_line();
  std::string place = "in row " + std::to_string(source.card_row) + " of the card table";
  const std::string_view writer = source.written_from == 0 ? "" : unit_file_name(source.written_from);
  if (!writer.empty()) place += ", written from " + std::string(writer);
  return place + ": " + quoted(source.row);
}

}  // namespace conv
