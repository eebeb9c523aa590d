// Every layout text written in the converter's sources is valid notation, so that a typo in
// a layout that only a rare deck reaches fails the suite, not a run.
//
// The sources are read as text. Their string literals outside comments, adjacent literals
// joined as the compiler joins them, that begin with "(" and end with ")" are the layout
// texts; each is parsed by the record engine's own parser.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "records/layout.hpp"

namespace {

namespace fs = std::filesystem;

struct Literal {
  int line = 0;      // where the literal begins
  std::string text;  // its characters, escapes resolved, adjacent literals joined
};

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The character an escape stands for; `at` is on the backslash and ends on the escape's last
// character. A hexadecimal escape gives one byte; of an octal escape only "\0" stands alone.
char escaped_character(std::string_view code, std::size_t& at) {
  const char c = code[++at];
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '0': return '\0';
    case 'x': {
      int value = 0;
      while (at + 1 < code.size() && std::isxdigit(static_cast<unsigned char>(code[at + 1]))) {
        const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(code[++at])));
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : digit - 'a' + 10);
      }
      return static_cast<char>(value);
    }
    default: return c;  // \\ \" \' \?
  }
}

// The string literals of C++ source text, outside comments and character literals.
std::vector<Literal> string_literals(std::string_view code) {
  std::vector<Literal> literals;
  int line = 1;
  bool joinable = false;  // only blanks and comments since the last literal ended
  std::size_t at = 0;
  while (at < code.size()) {
    const char c = code[at];
    if (c == '\n') {
      ++line;
      ++at;
    } else if (code.substr(at, 2) == "//") {
      at = code.find('\n', at);
      if (at == std::string_view::npos) at = code.size();
    } else if (code.substr(at, 2) == "/*") {
      const std::size_t end = code.find("*/", at + 2);
      const std::size_t stop = end == std::string_view::npos ? code.size() : end + 2;
      for (std::size_t i = at; i < stop; ++i) line += code[i] == '\n' ? 1 : 0;
      at = stop;
    } else if (c == 'R' && code.substr(at, 2) == "R\"" && (at == 0 || !is_name_character(code[at - 1]))) {
      // A raw literal: R"delimiter( ... )delimiter".
      const std::size_t open = code.find('(', at);
      const std::string close = ")" + std::string(code.substr(at + 2, open - at - 2)) + "\"";
      const std::size_t end = code.find(close, open);
      const std::string text(code.substr(open + 1, end - open - 1));
      if (joinable) {
        literals.back().text += text;
      } else {
        literals.push_back({line, text});
      }
      for (char t : text) line += t == '\n' ? 1 : 0;
      at = end + close.size();
      joinable = true;
      continue;
    } else if (c == '"') {
      std::string text;
      for (++at; at < code.size() && code[at] != '"'; ++at) {
        text += code[at] == '\\' ? escaped_character(code, at) : code[at];
      }
      ++at;
      if (joinable) {
        literals.back().text += text;
      } else {
        literals.push_back({line, text});
      }
      joinable = true;
      continue;
    } else if (c == '\'' && (at == 0 || !std::isxdigit(static_cast<unsigned char>(code[at - 1])))) {
      // A character literal ('"', '\''); an apostrophe between digits separates them.
      for (++at; at < code.size() && code[at] != '\''; ++at) {
        if (code[at] == '\\') ++at;
      }
      ++at;
    } else {
      ++at;
    }
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '/') joinable = false;
  }
  return literals;
}

bool is_layout_text(const std::string& text) {
  return text.size() >= 2 && text.front() == '(' && text.back() == ')';
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayoutTexts, LiteralsAreFoundOutsideCommentsAndJoined) {
  const std::string code =
      "// \"(I5\" in a comment\n"
      "write(u, \"(I3,\"\n"
      "         \"2X,A)\", {'\"', '\\''});  /* \"(X\" */\n"
      "int n = 1'000; const char* t = \"a\\\"b\";\n"
      "auto r = R\"x((A4))x\";\n";
  const std::vector<Literal> literals = string_literals(code);
  ASSERT_EQ(literals.size(), 3u);
  EXPECT_EQ(literals[0].text, "(I3,2X,A)");
  EXPECT_EQ(literals[0].line, 2);
  EXPECT_EQ(literals[1].text, "a\"b");
  EXPECT_EQ(literals[1].line, 4);
  EXPECT_EQ(literals[2].text, "(A4)");
  EXPECT_EQ(literals[2].line, 5);
}

TEST(LayoutTexts, EveryLayoutWrittenInTheSourcesParses) {
  const fs::path sources = fs::path(CONV_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(sources)) << sources;
  std::vector<std::string> layouts;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".hpp") continue;
    for (const Literal& literal : string_literals(file_text(entry.path()))) {
      if (!is_layout_text(literal.text)) continue;
      layouts.push_back(literal.text);
      const conv::RecordLayout layout(literal.text);
      EXPECT_NE(layout.parsed(), nullptr)
          << fs::relative(entry.path(), sources).string() << ":" << literal.line << ": " << literal.text
          << " is not valid notation";
    }
  }
  EXPECT_FALSE(layouts.empty()) << "no layout text found below " << sources;
}

}  // namespace
