// Shared pieces of the main-model tests: the fixed texts every run shows, lines of the V6
// deck and a prefix check for the output decks, whose later blocks belong to the sections
// after the frequency block.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"

namespace mm_test {

// The V6 column ruler, 96 characters.
inline const std::string kRuler =
    "#--1---#---2---#---3---#---4---#---5---#---6---#---7---#---8---#---9---#--10---#--11---#--12---#";

// What the console shows after a normal end.
inline const std::string kNormalConsole =
    conv_test::crlf({" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)",
                     " Normal End --- CONV-DRAVOKLINE"});

// A run that ended normally: status 0, nothing on standard error, and the console of a
// normal end (the prompt and the end message). Use as EXPECT_TRUE(ran_normally(result)).
inline testing::AssertionResult ran_normally(const conv_test::RunResult& result) {
  if (result.status == 0 && result.err.empty() && result.out == kNormalConsole) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "status " << result.status << ", standard error \""
                                     << result.err << "\", console \"" << result.out << "\"";
}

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

// The abscissae of every property set in the V6 deck, "(11F8.2)".
inline const std::string kFixedLine =
    "   -4.00   -3.50   -3.00   -2.50   -2.00   -1.50   -1.00   -0.50    0.00    0.50    1.00";

// The set line of a V6 property block, "(3I8,A40)": the number, 11 and 1 in 8 columns each,
// the name ending in column 64.
inline std::string v6_set_line(const std::string& number, const std::string& name) {
  return conv_test::blanks(8 - number.size()) + number + "      11       1" +
         conv_test::blanks(40 - name.size()) + name;
}

// The missing-wave-file box and its note.
inline const std::string kWithoutMotionWaveNote = "       !!! (WITHOUT MOTION WAVE) !!!";
inline std::vector<std::string> missing_wave_box(const std::string& name) {
  return conv_test::message_box({"    WARNING... wave-data file (" + name + ") is not exist !"},
                                kWithoutMotionWaveNote);
}

// The box after the "MSPRG" block of a scaled spring `number` of length 0.0.
inline std::vector<std::string> zero_length_spring_box(const std::string& number) {
  return conv_test::message_box({"    WARNING... spring (" + number + ") has zero length !"},
                                "       !!! (MSPRG VALUES NOT FINITE) !!!");
}

// Ten header cards and the interval line of a main-model deck with the key SINE.
inline const std::vector<std::string> kMainHeader = {
    "1", "'DYNAMAIN'", "'MAIN TEXT'", "1 0.0", "10 0 10 10 0.01 1.0 0.0 0",
    "SINE", "NONE", "'(8F9.0)'", "1.0", "10.0 0", ""};

// The header cards of a free-field deck without layers: free-field control card `control`.
inline std::vector<std::string> free_field_header(const std::string& control) {
  return {"'DYNAFREE'", "'FF TEXT'", "1", control, "10 0 10 10 0.01 0 0 0",
          "SINE", "NONE", "'(8F9.0)'", "1.0 10.0 0", ""};
}

}  // namespace mm_test
