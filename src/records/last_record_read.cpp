#include "records/last_record_read.hpp"

#include <algorithm>
#include <cstring>

namespace conv {

namespace {

struct LastRecordRead {
  int unit = 0;
  const char* file = "";
  std::int64_t line = 0;
  std::size_t length = 0;
  char columns[kRememberedColumns];
};
LastRecordRead g_last_read;

}  // namespace

void remember_record_read(int unit, const char* file, std::int64_t line, std::string_view record) {
  g_last_read.unit = unit;
  g_last_read.file = file;
  g_last_read.line = line;
  g_last_read.length = std::min(record.size(), kRememberedColumns);
  if (g_last_read.length > 0) std::memcpy(g_last_read.columns, record.data(), g_last_read.length);
}

void forget_record_of(int unit) {
  if (g_last_read.unit == unit) g_last_read = LastRecordRead{};
}

RecordRead last_record_read() {
  return RecordRead{g_last_read.unit, g_last_read.line, g_last_read.file,
                    std::string_view(g_last_read.columns, g_last_read.length)};
}

std::string quoted_line(std::string_view text) {
  // A tab shows as a blank, so blanks and tabs at the end are removed alike.
  const std::size_t last = text.find_last_not_of(" \t");
  text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  std::string shown = "\"";
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
    shown += !control ? c : c == '\t' ? ' ' : '?';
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
