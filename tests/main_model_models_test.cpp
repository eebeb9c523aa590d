// End-to-end runs of whole small models through the control part of both decks: the V5
// head, frequency block and output-control card images, the V6 head, "FRQCTRL" and
// "RDMBASE", and the listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "main_model_helpers.hpp"

using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::expect_begins_with;
using conv_test::concat;
using mm_test::kRuler;
using mm_test::kV5Opening;

namespace {

// A free-field deck without layers: it writes only row 5 (FFOPT 3, FFSIDE 0, XFF 7.5).
const std::vector<std::string> kFfaWithoutLayers = {
    "'TQRCFF TITLE'", "'FF SECOND'", "1", "0 3 0 7.5 0 0 0 0 0 0", "10 20 30 40 0.01 0 0 0",
    "EART", "FFWAVE.DAT", "(8F9.0)", "0.5 1.0 0", "1.0 1"};

TEST(MainModelModel, WithoutFreeFieldDataTakesEveryControlCardFromTheMainDeck) {
  TempDir dir;
  dir.write("m.FFA", deck(kFfaWithoutLayers));
  dir.write("m.MMA", deck({
      "1",
      "'TQRCMAIN MODEL TITLE'",
      "'A 72 CHARACTER TEXT'",
      "1 2.0",                         // metric code, ignored: the model stays in feet
      "100 7 300 400 0.02 1.5 2.5 3",  // MWV takes value 3
      "SINE",
      "MAINWAVE.DAT",
      "'(8F9.3)'",
      "0.5",
      "2.5 2",
      "1.25 3 2.75 4",
      // IBND1 2 1 2, IBND2 0 0 3, side switch 3 (value 15), NA8 8
      "0 0 0 0 0 0 0 8 2 1 2 0 0 3 3 0",
      // KB6 7 becomes 1, RB7 0 becomes 0.65, one line skipped
      "0 0 0 0.5 0.25 7 0 0 1",
      "THIS LINE IS SKIPPED",
      "1 2 3",
      "0"}));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read("m.v5tqin"),
                     crlf(concat({kV5Opening, {
      "TQRCMAIN MODEL TITLE" + std::string(40, ' ') + "    2",
      "    0    0    0    0    0    0    0    0    0    0    0",
      "    0   -2    2    1    2    0    0    3",  // NODEB = 0 + 1 - 3
      "    0    0    8    0.5000    0.2500    0.0000    0.0000    2.0000    0.6500",
      "    0    0    0    3    0      7.50    0",
      "RIGHT",
      "  100 0.0200000    0    1    0",
      "  300  400       1.0       0.5",
      "    2.5000    2    1",
      "    1.2500    3",
      "    2.7500    4",
      " ",
      "    1    0    0    0    0         1",
      "    0    0    0    0    0    0    0    0    0    0    0    0",
      "    0    0    0    0"}})));
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({mm_test::v6_head({
      "#   feet, tom, sec  32.20000 lb/s/s",
      "TITLE   MAIN MODEL TITLE",
      "TYPE    TQRC            32.20000",
      "BOUND          2       1       2       0       0       3",
      "BOUNDQ3        1       0.2500000       0.5000000",
      "MASCTRL        2.0000000",
      "FFCTRL         0       0       3       1 7.5E+00       0      50",
      "INPWV        100       0.0200000               1       0",
      "+            300     400            1.00            0.00            0.50"}), {
      "FRQCTRL           2.5000       2       1       0",
      "+                 1.2500       3",
      "+                 2.7500       4",
      "RDMBASE        0",
      kRuler}})));
  EXPECT_EQ(dir.read("m.lst"), crlf(concat({mm_test::kListingUpToOutputNames, {
      "",
      "",
      "WAVE FILE NAME : ( SINE )",
      "",
      "",
      "Normal End --- CONV-DRAVOKLINE"}})));
}

TEST(MainModelModel, BalanceWithLayersTakesTitleAndWaveCardsFromTheFreeFieldDeck) {
  TempDir dir;
  dir.write("m.FFA", deck({
      "'TQRCFREE FIELD TITLE'",
      "'FF TEXT'",
      "0",                          // metric
      "2 4 0 0.0 0 0 0 0 0 0",      // two layers, FFOPT 4, XFF 0, FFSIDE 0
      "50 9 60 70 0.005 0 0 0",
      "EART",
      "FFWAVE.DAT",
      "(8F9.0)",
      "2.56 3.0 3",                 // X9 2.56 reaches row 8 with one decimal
      "1.5 10 2.5 20 3.5 30",
      "1 1 2.0 0.5 1.0E5 2.0E4 0.3 0.05",
      "2 1 3.0 0.5 1.5E5 2.5E4 0.3 0.05"}));
  dir.write("m.FFO", deck({"0 0 0 2 0.25 30.0 150 0 3", "1.0 2.0"}));
  dir.write("m.MMA", deck({
      "1",
      "'IGNORED TITLE'",  // the free-field title card stands
      "'MAIN TEXT'",
      "2 0.0",
      "10 20 30 40 0.01 1.0 2.0 5",
      "EART",
      "MAINWAVE.DAT",
      "(8F9.2)",
      "0.5",
      "4.0 1",  // one interval: rows 11 and 12 of the free-field deck are left behind
      "7.5 9",
      "0 0 0 0 0 0 1 0 1 1 0 0 0 0 0 0",
      "0 0 0 0 0 3 0.4 0 0",
      "0"}));
  // Ends after its first line's values: FFR2, FFI and FRQOPT stay as the ".FFO" gave them.
  dir.write("m.MMO", deck({"1 0 0 0 0.5", "5 1 0 0 0 0 0 0 0 0 0"}));

  auto r = run_converter(dir.path(), "m.FFA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read("m.v5tqin"),
                     crlf(concat({kV5Opening, {
      "TQRCFREE FIELD TITLE" + std::string(40, ' ') + "    1",
      "    0    0    0    0    0    0    0    0    0    0    0",
      "    0    1    1    1    0    0    0    0",
      "    0    0    0    0.0000    0.0000    0.0000    0.0000    0.5000    0.4000",
      "    2    0    0    4    0      5.00    0",
      "",
      "   50 0.0050000    0    1    0",
      "   60   70       0.0       2.6",
      "    4.0000    1    3",
      "    7.5000    9",
      " ",
      "    1    0    0    0    0         1",
      "    0    0    0    0    0    0    0    0    0    0    0    0",
      "    1    0    0    0",
      "    0.2500   30.0000  150"}})));
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({mm_test::v6_head({
      "#   m, tom, sec   9.80000 m/s/s",
      "TITLE   FREE FIELD TITLE",
      "TYPE    TQRC             9.80000",
      "BOUND          1       1       0       0       0       0",
      "BOUNDQ3        0       0.0000000       0.0000000",
      "MASCTRL        0.5000000",
      "FFCTRL         2       2       4       1 5.0E+00       0      50",
      "INPWV         50       0.0050000               1       0",
      "+             60      70            0.00            0.00            2.60"}), {
      "FRQCTRL           4.0000       1       3       0",
      "+                 7.5000       9",
      "RDMBASE        0",
      kRuler}})));
  EXPECT_EQ(dir.read("m.lst"), crlf({
      "",
      "INPUT FILE FOR Dravokline : ( BALANCE )",
      "",
      "   m.FFA",
      "   m.FFO",
      "   m.MMA",
      "   m.MMO",
      "",
      "",
      "OUTPUT FILE FOR Tessaquint/2D :",
      "",
      "   m.v5tqin",
      "   m.v6tqin",
      "",
      "",
      "WAVE FILE NAME : ( EART )",
      "",
      "   MAINWAVE.DAT",
      "",
      "",
      "Normal End --- CONV-DRAVOKLINE"}));
}

TEST(MainModelModel, UnbalanceTakesTheRightDeckCardsAndKeepsTheLastRowWriters) {
  TempDir dir;
  dir.write("m.FLA", deck({
      "'ABCDLEFT TITLE'", "'L TEXT'", "2",
      "2 3 0 6.0 0 0 0 0 0 1",  // FFSIDE 1 on the left deck: its FFOPT 3 stands
      "11 0 12 13 0.01 0 0 0", "SINE", "LW.DAT", "(8F9.0)",
      "0.3 1.5 2", "1.1 1 2.2 2",
      "1 1 2.0 0.5 1.0E5 2.0E4 0.3 0.05",
      "2 1 3.0 0.5 1.5E5 2.5E4 0.3 0.05"}));
  dir.write("m.FRA", deck({
      "'QQQQRIGHT TITLE'", "'R TEXT'", "3",
      "1 5 0 8.25 0 0 0 0 0 0",  // FFSIDE 0 on the right deck: the left deck's side values stay
      "21 0 22 23 0.125 0 0 0", "SINE", "RW.DAT", "(8F9.0)",
      "0.95 2.0 1", "5.5 7",
      "1 1 2.0 0.5 1.0E5 2.0E4 0.3 0.05"}));
  dir.write("m.FLO", deck({"2 0 0 3 0.2 40 200 1 2", "0.1 0.2 0.3",
                           "3 1 0 0 0 0 0 0 0 0 0", "4 1 0 0 0 0 0 0 0 0 0", "1 1 0 0 0 0 0"}));
  dir.write("m.FRO", deck({"0 0 0 2 0.7", "9 8"}));
  dir.write("m.MMO", "");
  dir.write("m.MMA", deck({
      "1", "'XXXXNOT USED'", "'C TEXT'",
      "0 3.5",  // unit code not used: row 1 gave 3
      "1 2 3 4 0.5 0 0 0", "COSI", "MW.DAT", "(8F9.0)", "0.1",
      "1.0 0",  // no interval: the interval line is still read
      "",
      "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0",
      "0"}));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read("m.v5tqin"),
                     crlf(concat({kV5Opening, {
      "QQQQRIGHT TITLE" + std::string(45, ' ') + "    3",
      "    0    0    0    0    0    0    0    0    0    0    0",
      "    0    1    0    0    0    0    0    0",
      "    0    0    0    0.0000    0.0000    0.0000    0.0000    3.5000    0.6500",
      "    0    2    1    3    1      8.25    0",
      "",
      "   21 0.1250000    0    0    0",
      "   22   23       0.0       0.9",  // X9 0.95 is held just below 0.95
      "    1.0000    0    1",
      " ",
      "    0    0    0    2    0         1",
      "    0    2    0    0    0    0    0    0    0    0    1    0",
      "    0    0    0    0",
      "    0.7000   40.0000  200"}})));
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({mm_test::v6_head({
      "",  // unit system 3: no unit line
      "TITLE   RIGHT TITLE",
      "TYPE    QQQQ             1.00000",
      "BOUND          0       0       0       0       0       0",
      "BOUNDQ3        0       0.0000000       0.0000000",
      "MASCTRL        3.5000000",
      "FFCTRL         2       1       3       1 8.2E+00       0      50",  // 8.25: tie to even
      "INPWV         21       0.1250000               0       0",
      "+             22      23            0.00            0.00            0.90"}), {
      "FRQCTRL           1.0000       0       2       0",
      "RDMBASE        0",
      kRuler}})));
  EXPECT_EQ(dir.read("m.lst"), crlf({
      "",
      "INPUT FILE FOR Dravokline : ( UNBALANCE )",
      "",
      "   m.FLA",
      "   m.FLO",
      "   m.FRA",
      "   m.FRO",
      "   m.MMA",
      "   m.MMO",
      "",
      "",
      "OUTPUT FILE FOR Tessaquint/2D :",
      "",
      "   m.v5tqin",
      "   m.v6tqin",
      "",
      "",
      "WAVE FILE NAME : ( COSI )",
      "",
      "",
      "Normal End --- CONV-DRAVOKLINE"}));
}

// The direct reads of header cards 2, 3, 7 and 8 put only a line's first value into the line
// buffer, and a line without a first value leaves the buffer as the line before it left it:
// an empty quoted title blanks the title card, and a "/" on card 7 takes card 6's key as the
// wave-file name. A blank title and key reach the V6 head as empty fields.
TEST(MainModelModel, DirectReadsLeaveTheBufferOfTheLineBefore) {
  TempDir dir;
  dir.write("m.FFA", deck(kFfaWithoutLayers));
  dir.write("m.MMA", deck({
      "1",
      "''",              // card 2: blank key and title
      ",'NOT TAKEN'",    // card 3: an empty first value, the line still counts as the card
      "1 0.0",
      "5 6 7 8 0.25 0 0 0",
      "EART",
      "\t",              // a line of a tab holds no value and is not a card
      "/",               // card 7: the buffer still holds "EART"
      ",",               // card 8
      "0.9",
      "3.0 0",
      "",                // the interval line, read although there is no interval
      "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0",
      "0"}));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read("m.v5tqin"),
                     crlf(concat({kV5Opening, {
      std::string(64, ' ') + "2",
      "    0    0    0    0    0    0    0    0    0    0    0",
      "    0    1    0    0    0    0    0    0",
      "    0    0    0    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
      "    0    0    0    3    0      7.50    0",
      "",
      "    5 0.2500000    0    0    0",
      "    7    8       0.0       0.9",
      "    3.0000    0    1",
      " ",
      "    0    0    0    0    0         1",
      "    0    0    0    0    0    0    0    0    0    0    0    0",
      "    0    0    0    0"}})));
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({mm_test::v6_head({
      "#   feet, tom, sec  32.20000 lb/s/s",
      "TITLE   ",
      "TYPE" + std::string(20, ' ') + "32.20000",
      "BOUND          0       0       0       0       0       0",
      "BOUNDQ3        0       0.0000000       0.0000000",
      "MASCTRL        0.5000000",
      "FFCTRL         0       0       3       1 7.5E+00       0      50",
      "INPWV          5       0.2500000               0       0",
      "+              7       8            0.00            0.00            0.90"}), {
      "FRQCTRL           3.0000       0       1       0",
      "RDMBASE        0",
      kRuler}})));
  EXPECT_EQ(dir.read("m.lst"), crlf(concat({mm_test::kListingUpToOutputNames, {
      "",
      "",
      "WAVE FILE NAME : ( EART )",
      "",
      "   EART",
      "",
      "",
      "Normal End --- CONV-DRAVOKLINE"}})));
}

// The example models of the project convert from end to end, wave values copied; their heads
// and their listings, worked out from their decks.
struct ExampleCase {
  const char* folder;
  std::string base;
  std::vector<std::string> v5_head;  // after the three opening lines
  mm_test::V6HeadLines v6;
  std::vector<std::string> v6_frequency;
  std::vector<std::string> listing;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.folder; }

class ExampleModel : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleModel, ConvertsWithTheHeadsOfItsDecks) {
  const ExampleCase& c = GetParam();
  TempDir dir;
  const conv_test::RunResult r = conv_test::run_example(dir, c.folder, c.base);

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read(c.base + ".v5tqin"), crlf(concat({kV5Opening, c.v5_head})));
  expect_begins_with(dir.read(c.base + ".v6tqin"),
                     crlf(concat({mm_test::v6_head(c.v6), concat({c.v6_frequency, {kRuler}})})));
  EXPECT_EQ(dir.read(c.base + ".lst"), crlf(c.listing));
}

const std::string kBoxPlusLine = "  " + std::string(65, '+');

INSTANTIATE_TEST_SUITE_P(
    MainModel, ExampleModel,
    testing::Values(
        // Title card, wave cards and metric units from bal.FFA; side 0 serves both columns.
        ExampleCase{
            "balance", "bal",
            {"DYNA BALANCE EXAMPLE - STRUTTED EXCAVATION IN LAYERED SOIL      1",
             "    5    3    1    1    0    0    0    0    1    0    5",
             "   16   17    2    2    1    3    3    4",
             "    4    2    1    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
             "    3    0    0    1    0     10.00    0",
             "LEFT",
             "   64 0.0100000    0    0    0",
             "   40   40       0.0       1.0",
             "   20.0000    3    1",
             "    5.0000    1",
             "   10.0000    2",
             "   20.0000    4",
             " ",
             "    1    0    0    3    0         1",
             "    2    0    0    1    0    0    1    0    0    1    0    0",
             "    2    1    1    4",
             "    0.0500   25.0000  400"},
            {"#   m, tom, sec   9.80000 m/s/s",
             "TITLE    BALANCE EXAMPLE - STRUTTED EXCAVATION IN LAYERED SOIL",
             "TYPE    DYNA             9.80000",
             "BOUND          2       2       1       3       3       4",
             "BOUNDQ3        0       0.0000000       0.0000000",
             "MASCTRL        0.5000000",
             "FFCTRL         3       3       1       1 1.0E+01       0      50",
             "INPWV         64       0.0100000               0       0",
             "+             40      40            0.00            0.00            1.00"},
            {"FRQCTRL          20.0000       3       1       0",
             "+                 5.0000       1",
             "+                10.0000       2",
             "+                20.0000       4",
             "RDMBASE        0"},
            {"",
             "INPUT FILE FOR Dravokline : ( BALANCE )",
             "",
             "   bal.FFA",
             "   bal.FFO",
             "   bal.MMA",
             "   bal.MMO",
             "",
             "",
             "OUTPUT FILE FOR Tessaquint/2D :",
             "",
             "   bal.v5tqin",
             "   bal.v6tqin",
             "",
             "",
             "WAVE FILE NAME : ( EART )",
             "",
             "   balwave.dat",
             "",
             "",
             "Normal End --- CONV-DRAVOKLINE"}},
        // Feet units from the decks' title card; the ".MMO" option 2 rewrites row 9; row 95
        // stays as ".FLO" wrote it; a strain-dependent beam material with beams warns.
        ExampleCase{
            "unbalance", "unb",
            {"DYNA UNBALANCE EXAMPLE - STEP IN GROUND LEVEL" + std::string(15, ' ') + "    2",
             "    3    1    1    1    0    0    0    0    1    0    5",
             "   11    9    1    2    2    3    2    3",
             "    3    2    0    1.0000    0.2500    0.0000    0.0000    0.5000    0.6500",
             "    0    3    2    1    2     40.00    0",
             "RIGHT",
             "  256 0.0200000    0    0    0",
             "  200  200       1.0       0.5",
             "   15.0000    2    2",
             "    5.0000    1",
             "   15.0000    2",
             " ",
             "    0    0    0    0    0         1",
             "    0    1    1    0    0    0    0    0    1    0    1    0",
             "    1    0    1    3",
             "    0.0200   20.0000  300"},
            {"#   feet, tom, sec  32.20000 lb/s/s",
             "TITLE    UNBALANCE EXAMPLE - STEP IN GROUND LEVEL",
             "TYPE    DYNA            32.20000",
             "BOUND          1       2       2       3       2       3",
             "BOUNDQ3        1       0.2500000       1.0000000",
             "MASCTRL        0.5000000",
             "FFCTRL         3       2       1       2 4.0E+01       0      50",
             "INPWV        256       0.0200000               0       0",
             "+            200     200            1.00            0.00            0.50"},
            {"FRQCTRL          15.0000       2       2       0",
             "+                 5.0000       1",
             "+                15.0000       2",
             "RDMBASE        0"},
            {"",
             "INPUT FILE FOR Dravokline : ( UNBALANCE )",
             "",
             "   unb.FLA",
             "   unb.FLO",
             "   unb.FRA",
             "   unb.FRO",
             "   unb.MMA",
             "   unb.MMO",
             "",
             "",
             "OUTPUT FILE FOR Tessaquint/2D :",
             "",
             "   unb.v5tqin",
             "   unb.v6tqin",
             " ",
             kBoxPlusLine,
             "    WARNING... The STRAIN-DEPENDENT MATERIALS OF BEAM WAS IGNORED. ",
             kBoxPlusLine,
             "",
             "",
             "WAVE FILE NAME : ( SINE )",
             "",
             "",
             "Normal End --- CONV-DRAVOKLINE"}}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.folder); });

}  // namespace
