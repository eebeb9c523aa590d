// Small pieces that tests of every layer share: texts of repeated characters, card-table
// rows, lists of lines put together, the records of a written file, the entries of a folder,
// the fatal error an action ends with, the converter's message box, and the texts that name
// test cases (printers' pieces and the name generator).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/io_values.hpp"

namespace conv_test {

using Lines = std::vector<std::string>;

// n blanks.
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// `piece` written `times` times over.
inline std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A card-table row holding `text`: blank-filled to the row's columns.
inline std::string padded(std::string text) {
  text.resize(conv::kCardColumns, ' ');
  return text;
}

// The lines of every part, in order.
inline Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A card holding the numbers first to last, each followed by a blank.
inline std::string card_of(int first, int last) {
  std::string text;
  for (int v = first; v <= last; ++v) text += std::to_string(v) + " ";
  return text;
}

// The records of a file written with CR LF record ends. A last line without its CR LF
// shows as the line followed by "<no CR LF>".
inline Lines lines_of(const std::string& text) {
  Lines lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The records of a written file from the first record equal to `first` up to, not including,
// the next record that begins with `stop`; to the end of the file when `stop` is empty.
// Empty when no record equals `first`.
inline Lines lines_from(const std::string& text, const std::string& first, const std::string& stop = "") {
  Lines picked;
  bool inside = false;
  for (const std::string& line : lines_of(text)) {
    if (!inside && line == first) {
      inside = true;
    } else if (inside && !stop.empty() && line.rfind(stop, 0) == 0) {
      break;
    }
    if (inside) picked.push_back(line);
  }
  return picked;
}

// Every entry below `folder`, files and folders, as sorted paths relative to it.
inline Lines entries_of(const std::filesystem::path& folder) {
  Lines names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// The fatal error that `action` ends with; number 0 when it ends none.
conv::FatalError caught(auto&& action) {
  try {
    action();
  } catch (const conv::FatalError& error) {
    return error;
  }
  return {};
}

// The plus line of the message box: the writer's leading blank, the text " " and 58 plus
// signs.
inline const std::string kPlusLine = "  " + std::string(58, '+');

// The message box as the console and the listing show it: a line of one blank, the plus
// line, the message lines, the note line and the plus line again.
inline Lines message_box(const Lines& message, const std::string& note) {
  return concat({{" ", kPlusLine}, message, {note, kPlusLine}});
}

// The note of the boxes that stop the run.
inline const std::string kStopNote = "       !!! STOP !!!";

// Texts for the printers of test cases, which name each case in the test list: stable from
// build to build and readable.
//
// A text in quotation marks; a backslash, a quotation mark and every byte that is not a
// printable character are written as C escapes ("ab\tcd").
inline std::string quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      shown += '\\';
      shown += c;
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      shown += "\\x";
      shown += kHex[byte / 16];
      shown += kHex[byte % 16];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

// A real as the shortest text that reads back as the same double: "0.1", "-0", "1e+300",
// "inf", "nan".
inline std::string number_text(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

// The values of a write, separated by commas: integers and reals as numbers, texts quoted.
inline std::string values_text(std::span<const conv::Value> values) {
  std::string shown;
  for (const conv::Value& value : values) {
    if (!shown.empty()) shown += ", ";
    switch (value.kind()) {
      case conv::Value::Kind::integer: shown += std::to_string(value.integer()); break;
      case conv::Value::Kind::real: shown += number_text(value.real()); break;
      case conv::Value::Kind::text: shown += quoted(value.text()); break;
    }
  }
  return shown;
}

// The test name of a case that has a `name` field, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace conv_test
