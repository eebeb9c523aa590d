// Small pieces that tests of every layer share: texts of repeated characters, card-table
// rows, lists of lines put together, the records of a written file, the entries of a folder,
// the fatal error an action ends with, the converter's message box, and the texts that name
// test cases (printers' pieces and the name generators).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// Texts for the printers of test cases, which describe a case in a failure message and give
// the names of the cases that have no name field: stable from build to build and readable.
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

// The word that stands for a character other than a letter, a digit or a blank in a spelled
// test name; a byte without a word of its own is "Byte" and its two hexadecimal digits.
inline std::string character_word(char c) {
  switch (c) {
    case '\t': return "Tab";
    case '.': return "Point";
    case ',': return "Comma";
    case '/': return "Slash";
    case '*': return "Star";
    case '+': return "Plus";
    case '-': return "Minus";
    case '\'': return "Apos";
    case '"': return "Quot";
    case '(': return "Open";
    case ')': return "Close";
    case '|': return "Bar";
    case '_': return "Underscore";
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return std::string("Byte") + kHex[byte / 16] + kHex[byte % 16];
}

// A text spelled as a test name, which may hold only letters, digits and underscores:
// letters and digits stay, a blank is "_", a run of four blanks or more is its count
// ("10_20_175Blanks", "ab_4Blanks_cd"), every other character is its word ("'1.5'" is
// "Apos1Point5Apos"), and the empty text is "Empty". GoogleTest stops the test program
// when two cases of a suite get the same name.
inline std::string spelled_name(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == ' ') {
      const std::size_t run = std::min(text.find_first_not_of(' ', at), text.size()) - at;
      if (run < 4) {
        name += std::string(run, '_');
      } else {
        if (at > 0) name += '_';
        name += std::to_string(run) + "Blanks";
        if (at + run < text.size()) name += '_';
      }
      at += run;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    name += byte < 0x80 && std::isalnum(byte) ? std::string(1, c) : character_word(c);
    ++at;
  }
  return name;
}

// The test name of a case that has a `text` field (the text it reads), spelled.
struct TextName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return spelled_name(info.param.text);
  }
};

// The test name of a case spelled from what its printer shows ("0.125 at 2 places" is
// "0Point125_at_2_places").
struct PrintedName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return spelled_name(testing::PrintToString(info.param));
  }
};

}  // namespace conv_test
