#include "records/last_record_read.hpp"

#include <array>
#include <cstring>

namespace conv {

namespace {

struct RememberedRecord {
  const char* file = "";
  std::int64_t line = 0;  // 0: none
  std::size_t length = 0;
  char columns[kRememberedColumns];
};

std::array<RememberedRecord, kRememberedUnits> g_records;
int g_last_unit = 0;  // the unit read last; 0 when none or closed since

bool remembered_unit(int unit) { return unit > 0 && unit < kRememberedUnits; }

RecordRead record_of(int unit) {
  if (!remembered_unit(unit)) return RecordRead{};
  const RememberedRecord& r = g_records[static_cast<std::size_t>(unit)];
  if (r.line == 0) return RecordRead{};
  return RecordRead{unit, r.line, r.file, std::string_view(r.columns, r.length)};
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character that begins at `text`[0], 0 when no valid character
// begins there (a continuation byte, a byte never used, an overlong form, a surrogate, a
// code point beyond U+10FFFF, or a sequence cut short).
std::size_t utf8_length(std::string_view text, char32_t& code_point) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < smallest[length] || code_point > 0x10FFFF) return 0;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  return length;
}

bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

}  // namespace

void remember_record_read(int unit, const char* file, std::int64_t line, std::string_view record) {
  if (!remembered_unit(unit)) return;
  RememberedRecord& r = g_records[static_cast<std::size_t>(unit)];
  const std::string_view shown = shown_columns(record);
  r.file = file;
  r.line = line;
  r.length = shown.size();
  if (!shown.empty()) std::memcpy(r.columns, shown.data(), shown.size());
  g_last_unit = unit;
}

void forget_record_of(int unit) {
  if (!remembered_unit(unit)) return;
  g_records[static_cast<std::size_t>(unit)] = RememberedRecord{};
  if (g_last_unit == unit) g_last_unit = 0;
}

RecordRead last_record_read() { return record_of(g_last_unit); }

RecordRead last_record_of(int unit) { return record_of(unit); }

std::string_view shown_columns(std::string_view record) {
  if (record.size() <= kRememberedColumns) return record;
  // Byte kRememberedColumns + 1 continues a character: step back over the continuation
  // bytes before it (at most three) to the character's first byte, when there is one.
  std::size_t cut = kRememberedColumns;
  std::size_t back = cut;
  while (back > 0 && cut - back < 3 && is_continuation(static_cast<unsigned char>(record[back]))) --back;
  if (back < cut && !is_continuation(static_cast<unsigned char>(record[back]))) {
    char32_t code_point = 0;
    if (utf8_length(record.substr(back), code_point) > cut - back) cut = back;
  }
  return record.substr(0, cut);
}

std::string quoted_line(std::string_view text) {
  // A tab shows as a blank, so blanks and tabs at the end are removed alike.
  const std::size_t last = text.find_last_not_of(" \t");
  text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  std::string shown = "\"";
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = utf8_length(text, code_point);
    if (length == 0) {
      shown += '?';
      text.remove_prefix(1);
      continue;
    }
    if (code_point == '\t') {
      shown += ' ';
    } else if (is_control(code_point)) {
      shown += '?';
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  shown += '"';
  return shown;
}

std::string line_of_file(std::int64_t line, std::string_view file) {
  return "line " + std::to_string(line) + " of " + std::string(file);
}

std::string place_after_last_line() {
  const RecordRead last = last_record_read();
  if (last.unit == 0) return "before any line was read";
  return "after " + line_of_file(last.line, last.file) + ": " + quoted_line(last.columns);
}

}  // namespace conv
