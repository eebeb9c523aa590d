// Shared pieces of the main-model tests: the fixed texts every run shows and a prefix check
// for the output decks, whose later blocks belong to the sections after the frequency block.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"

namespace mm_test {

// The V6 column ruler, 96 characters.
inline const std::string kRuler =
    "#--1---#---2---#---3---#---4---#---5---#---6---#---7---#---8---#---9---#--10---#--11---#--12---#";

// What the console shows after a normal end.
inline const std::string kNormalConsole =
    conv_test::crlf({" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)",
                     " Normal End --- CONV-DRAVOKLINE"});

// The console after a fatal error: the prompt only.
inline const std::string kPromptOnly =
    conv_test::crlf({" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)"});

// The lines of a deck file as the tests write them: each ends with a line feed.
inline std::string deck(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The output decks continue after the blocks these tests cover; only their beginning is
// compared.
inline void expect_begins_with(const std::string& actual, const std::string& expected) {
  EXPECT_EQ(actual.substr(0, expected.size()), expected);
}

// The V6 head from the first ruler to the "INPWV" continuation line, given the lines that
// depend on the model; `unit_line` is empty when the unit system has none.
struct V6HeadLines {
  std::string unit_line;
  std::string title;
  std::string type;
  std::string bound;
  std::string boundq3;
  std::string masctrl;
  std::string ffctrl;
  std::string inpwv;
  std::string inpwv_plus;
};

inline std::vector<std::string> v6_head(const V6HeadLines& v) {
  std::vector<std::string> lines = {kRuler, "#    convert Dravokline -> Tessaquint(V6)"};
  if (!v.unit_line.empty()) lines.push_back(v.unit_line);
  std::vector<std::string> rest = {
      kRuler,
      v.title,
      "OUTPUT         1       1       1       1       1       0       1       0       0       0",
      "MODE           1",
      "CMPLXG         0",
      "GSQUAD         0",
      v.type,
      v.bound,
      v.boundq3,
      v.masctrl,
      "TRAVCTRL       0.0000000       0.0000000",
      "ETBCTRL        9       1.5000000       0       0",
      v.ffctrl,
      v.inpwv,
      v.inpwv_plus};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The first three lines of every V5 deck.
inline const std::vector<std::string> kV5Opening = {
    "C convert Dravokline -> Tessaquint(V5.**)",
    "CONTROL     YES  YES  YES  YES   NO",
    "    1         1                             0"};

inline std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The listing of a BALANCE run without companion files, up to the names of the outputs.
inline const std::vector<std::string> kListingUpToOutputNames = {
    "",
    "INPUT FILE FOR Dravokline : ( BALANCE )",
    "",
    "   m.FFA",
    "   m.FFO",
    "",
    "   ++++ WARNING ++++ file is not exist !",
    "",
    "   m.MMA",
    "   m.MMO",
    "",
    "   ++++ WARNING ++++ file is not exist !",
    "",
    "",
    "",
    "OUTPUT FILE FOR Tessaquint/2D :",
    "",
    "   m.v5tqin",
    "   m.v6tqin"};


// The rulers above the material tables of the V6 deck.
inline const std::string kMsolidRuler =
    "#--n---#------POM------#-----DENSM-----#-----S3MV------#------GMV------#-----XLMV------#--KCON-#";
inline const std::string kMbeamRuler1 =
    "#--n---#------POM------#-----DENSM-----#---------------#------GMV------#-----XLMV------#";
inline const std::string kMbeamRuler2 =
    "#------#-----ACRM------#------RINM-----#-----EFAMX-----#-----EFAMY-----#";
inline const std::string kMsprgRuler1 =
    "#--n---#--KSCD-#-----DENSM-----#------AKX------#------AKY------#------AKZ------#------AKRY-----#";
inline const std::string kMsprgRuler2 =
    "#--1---#---2---#---3---#---4---#------XLMX-----#------XLMY-----#------XLMZ-----#-----XLMRY-----#";

// n blanks.
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The records of a written file (CR LF ends) from the record `first` up to, not including,
// the record `stop`; to the end of the file when `stop` is empty. Empty when `first` is
// missing.
inline std::vector<std::string> lines_from(const std::string& text, const std::string& first,
                                           const std::string& stop = "") {
  std::vector<std::string> all;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      all.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    all.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  std::vector<std::string> picked;
  bool inside = false;
  for (const std::string& line : all) {
    if (!inside && line == first) inside = true;
    if (inside && !stop.empty() && line == stop) break;
    if (inside) picked.push_back(line);
  }
  return picked;
}

}  // namespace mm_test
