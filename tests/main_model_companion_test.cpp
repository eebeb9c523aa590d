// End-to-end cases of the companion files' first lines: which files are read in each balance
// mode, how far each first line is taken, the rows 92 to 95 that the V5 deck receives after
// its frequency block, row 9 rewritten from the ".MMO", and the frequency option in
// "FRQCTRL".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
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

// A free-field deck without layers whose side value 5 matches no deck, so that every call
// leaves FFOPT 0 and FFSIDE 0 in row 5, in both balance modes.
const std::string kFreeFieldWithoutLayers =
    deck({"'FFFFNO LAYERS'", "'TEXT'", "1", "0 6 0 7.5 0 0 0 0 0 5", "1 1 1 1 0.01 0 0 0", "SINE",
          "FF.DAT", "(8F9.0)", "1.0 1.0 0", "1.0 1"});

// KB6 1, FQ 2.5 and one interval.
const std::string kMainDeck = deck({
    "1", "'TESTCOMPANION CASES'", "'TEXT'", "0 0", "1 1 1 1 0.01 0 0 0", "SINE", "W.DAT",
    "(8F9.0)", "1.0", "2.5 1", "1.5 6",
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
    "0 0 0 0 0 1 0 0 0",
    "0"});

// Rows 1 to 8 of the V5 deck that every case expects ahead of the control rows. They do not change
// between cases, since the free-field decks give FFOPT 0 and FFSIDE 0 in both modes. The title in
// row 1 is padded with 41 blanks to 60 columns before its count.
const std::vector<std::string> kRows1To8 = {
    "TESTCOMPANION CASES" + std::string(41, ' ') + "    2",
    "    0    0    0    0    0    0    0    0    0    0    0",
    "    0    1    0    0    0    0    0    0",
    "    0    0    0    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
    "    0    0    0    0    0      7.50    0",
    "",
    "    1 0.0100000    0    0    0",
    "    1    1       0.0       1.0"};

// The V6 head shared by every case, so that among the lines compared only FRQCTRL varies from case
// to case.
const std::vector<std::string> kV6Head = mm_test::v6_head({
    "#   feet, tom, sec  32.20000 lb/s/s",
    "TITLE   COMPANION CASES",
    "TYPE    TEST            32.20000",
    "BOUND          0       0       0       0       0       0",
    "BOUNDQ3        0       0.0000000       0.0000000",
    "MASCTRL        0.5000000",
    "FFCTRL         0       0       0       1 7.5E+00       0      50",
    "INPWV          1       0.0100000               0       0",
    "+              1       1            0.00            0.00            1.00"});

// Default row 9: FQ 2.5 from the deck's "2.5 1", then 1, then the frequency option 1. The option
// in the third column follows the ".MMO" or ".FFO" ninth value only in the cases that override
// this row.
const std::string kRow9 = "    2.5000    1    1";
// Default row 92. Its fourth column takes the value count from the first lines, as in 3, 2, 1 or
// -3 in the cases below; the other columns stay as here.
const std::string kRow92 = "    1    0    0    0    0         1";
// Default row 93: four groups of three counts, one group per request kind. Balance counts go to
// the first column of a group, left-side counts to the second and right-side counts to the third.
// For example, ".FRO" second value 3 lands in column 6.
const std::string kRow93 = "    0    0    0    0    0    0    0    0    0    0    0    0";
// Default row 94, filled from ".MMO" values 1 to 3 and its eighth value. For example, "0 0 0 0 0 0
// 0 0 3" gives "0 0 0 3" here.
const std::string kRow94 = "    0    0    0    0";
// Default FRQCTRL. Its third value is the frequency option, which a negative ".MMO" option changes
// here while leaving row 9 alone.
const std::string kFrqctrl = "FRQCTRL           2.5000       1       1       0";

// One case of the run. Every field except the name, the mode and the companions defaults to what a
// run without companion files writes, so a case names only the rows it changes. Designated
// initializers must list fields in this declaration order.
struct CompanionCase {
  const char* name;
  bool unbalance;
  std::map<std::string, std::string> companions;  // extension -> content
  std::string row9 = kRow9;
  std::string row92 = kRow92;
  std::string row93 = kRow93;
  std::string row94 = kRow94;
  std::string row95 = "";  // empty: the row stays blank and gives no line
  std::string frqctrl = kFrqctrl;
};

// Lets GoogleTest print a failing parameter as its case name instead of a dump of the struct's
// bytes.
void PrintTo(const CompanionCase& c, std::ostream* os) { *os << c.name; }

class CompanionFirstLines : public testing::TestWithParam<CompanionCase> {};

// Writes the free-field deck or decks for the mode, the main deck and each companion file. It then
// answers the converter's prompt with the main deck's name and checks the opening of both output
// decks.
TEST_P(CompanionFirstLines, FillOutputControl) {
  const CompanionCase& c = GetParam();
  TempDir dir;
  // Unbalance reads a left and a right free-field deck, given the same content here; balance reads
  // one ".FFA". The companion files then show which of the ".FLO", ".FRO" and ".FFO" files each
  // mode reads.
  if (c.unbalance) {
    dir.write("m.FLA", kFreeFieldWithoutLayers);
    dir.write("m.FRA", kFreeFieldWithoutLayers);
  } else {
    dir.write("m.FFA", kFreeFieldWithoutLayers);
  }
  dir.write("m.MMA", kMainDeck);
  // A companion keyed ".FFO" becomes "m.FFO". An empty content still creates the file, which lets
  // a case compare an empty file with an absent one.
  for (const auto& [extension, content] : c.companions) dir.write("m" + extension, content);

  // The single line of standard input answers the prompt for the input file name.
  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The control block follows row 8: row 9, the interval row taken from the deck's "1.5 6", a row
  // holding one blank, then rows 92 to 94. Row 95 is added only when a case gives it, so an empty
  // expectation also checks that no line is written.
  std::vector<std::string> control = {c.row9, "    1.5000    6", " ", c.row92, c.row93, c.row94};
  if (!c.row95.empty()) control.push_back(c.row95);
  // Only the start of each file is compared, so whatever the converter writes after these rows
  // does not affect the cases.
  expect_begins_with(dir.read("m.v5tqin"), crlf(concat({concat({kV5Opening, kRows1To8}), control})));
  // In the V6 deck the frequency option sits in FRQCTRL, followed by a continuation line carrying
  // the interval, then RDMBASE and the ruler.
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({kV6Head, {c.frqctrl, "+                 1.5000       6",
                                         "RDMBASE        0", kRuler}})));
}

// Request lines that follow a companion's first line, one for each request its counts announce.
// The cases use them so that the counts have lines to read.
const std::string kAcceleration = "3 1 0 0 0 0 0 0 0 0 0";  // one request line
const std::string kStress = "1 1 0 0 0 0 0";
const std::string kDisplacement = "3 0 1 0 0 0 0 0";

INSTANTIATE_TEST_SUITE_P(
    MainModel, CompanionFirstLines,
    testing::Values(
        CompanionCase{.name = "NoCompanionFile", .unbalance = false, .companions = {}},
        CompanionCase{.name = "EmptyFilesReadLikeAbsentOnes",
                      .unbalance = false,
                      .companions = {{".FFO", ""}, {".MMO", ""}}},
        CompanionCase{.name = "BalanceNeverReadsLeftOrRight",
                      .unbalance = false,
                      .companions = {{".FLO", deck({"5 5 5 4 1 1 1 1 7"})},
                                     {".FRO", deck({"5 5 5 4 1 1 1 1 7"})}}},
        CompanionCase{.name = "UnbalanceNeverReadsTheBalanceFile",
                      .unbalance = true,
                      .companions = {{".FFO", deck({"5 5 5 4 1 1 1 1 7"})}}},
        CompanionCase{
            .name = "LeftFileAloneFillsItsRowOfCountsAndRow95",
            .unbalance = true,
            .companions = {{".FLO", deck({"2 0 0 3 0.2 40 200 1 2", "0.1 0.2 0.3", kAcceleration,
                                          kAcceleration, kStress})}},
            .row92 = "    1    0    0    3    0         1",
            .row93 = "    0    2    0    0    0    0    0    0    0    0    1    0",
            .row95 = "    0.2000   40.0000  200",
            .frqctrl = "FRQCTRL           2.5000       1       2       0"},
        CompanionCase{.name = "FreeFieldLineOfTwoValuesGivesNothing",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"4 2"})}}},
        CompanionCase{.name = "MainModelLineOfTwoValuesGivesThem",
                      .unbalance = false,
                      .companions = {{".MMO", deck({"4 2"})}},
                      .row94 = "    4    2    0    0"},
        CompanionCase{.name = "SlashBeforeTheThirdValueEndsTheGroupNormally",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"4 /", kAcceleration, kAcceleration,
                                                    kAcceleration, kAcceleration})}},
                      .row93 = "    4    0    0    0    0    0    0    0    0    0    0    0"},
        CompanionCase{.name = "BadThirdValueGivesNothing",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"1 2 x 4 1.0 2.0 3 0 7"})}}},
        CompanionCase{.name = "BadFourthValueKeepsTheFirstThree",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"1 0 0 x 1.0 2.0 3 0 7", kAcceleration})}},
                      .row93 = "    1    0    0    0    0    0    0    0    0    0    0    0"},
        CompanionCase{.name = "MainModelWithoutValuesOverwritesRow92ButNotRow95",
                      .unbalance = true,
                      .companions = {{".FLO", deck({"0 0 0 4 1.5 2.5 3", "1 2 3 4"})},
                                     {".MMO", deck({"0 0 0 0"})}},
                      .row95 = "    1.5000    2.5000    3"},
        CompanionCase{.name = "RightFileOverwritesTheValuesItGives",
                      .unbalance = true,
                      .companions = {{".FLO", deck({"0 0 0 3 1.0 2.0 30", "1 2 3"})},
                                     {".FRO", deck({"0 0 0 2 5.0", "1 2"})}},
                      .row92 = "    1    0    0    2    0         1",
                      .row95 = "    5.0000    2.0000   30"},
        CompanionCase{.name = "FreeFieldValuesWithoutSecondLineCountForLaterRows",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 -1 3.0 4.0 5"})},
                                     {".MMO", deck({"0 0 0 1 6.0", "9"})}},
                      .row92 = "    1    0    0    1    0         1",
                      .row95 = "    6.0000    4.0000    5"},
        CompanionCase{.name = "NegativeMainModelValueCountReachesRow92",
                      .unbalance = false,
                      .companions = {{".MMO", deck({"0 0 0 -3"})}},
                      .row92 = "    1    0    0   -3    0         1"},
        CompanionCase{.name = "StressCountReachesRow94",
                      .unbalance = false,
                      .companions = {{".MMO", deck({"0 0 0 0 0 0 0 3"})}},
                      .row94 = "    0    0    0    3"},
        CompanionCase{.name = "TinyValueIsWrittenAsZero",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 1 0.00004 1 1", "0.5"})}},
                      .row92 = "    1    0    0    1    0         1",
                      .row95 = "    0.0000    1.0000    1"},
        CompanionCase{.name = "MainModelOptionZeroBecomesOne",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 0 0 0 0 0 7"})},
                                     {".MMO", deck({"0 0 0 0 0 0 0 0 0"})}}},
        CompanionCase{.name = "NegativeMainModelOptionLeavesRow9",
                      .unbalance = false,
                      .companions = {{".MMO", deck({"0 0 0 0 0 0 0 0 -2"})}},
                      .frqctrl = "FRQCTRL           2.5000       1      -2       0"},
        CompanionCase{.name = "ShortMainModelLineRewritesRow9WithTheOptionHeld",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 0 0 0 0 0 5"})},
                                     {".MMO", deck({"0 0 0 0"})}},
                      .row9 = "    2.5000    1    5",
                      .frqctrl = "FRQCTRL           2.5000       1       5       0"},
        CompanionCase{.name = "BalanceCountsOfEachKindFillItsFirstColumn",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"1 2 3 0 0 0 0 4", kAcceleration,
                                                    kAcceleration, kAcceleration, kDisplacement,
                                                    kDisplacement, kDisplacement, kStress,
                                                    kStress, kStress, kStress})}},
                      .row93 = "    1    0    0    2    0    0    3    0    0    4    0    0"},
        CompanionCase{.name = "UnbalanceCountsOfBothSidesFillTheirColumns",
                      .unbalance = true,
                      .companions = {{".FLO", deck({"1 0 0 0 0 0 0 2", kAcceleration, kStress,
                                                    kStress})},
                                     {".FRO", deck({"0 3 0 0 0 0 0 1", kAcceleration,
                                                    kAcceleration, kAcceleration, kStress})}},
                      .row93 = "    0    1    0    0    0    3    0    0    0    0    2    1"},
        CompanionCase{.name = "BlankMainModelFirstLineTurnsOptionZeroIntoOne",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 0 0 0 0 0 0"})}, {".MMO", deck({""})}}},
        CompanionCase{.name = "FirstLineIsCutAt180Characters",
                      .unbalance = false,
                      .companions = {{".MMO", deck({std::string(174, ' ') + "1 2 3 4 5.0"})}},
                      .row94 = "    1    2    3    0"},
        CompanionCase{.name = "FreeFieldOptionZeroStaysWithoutMainModelFile",
                      .unbalance = false,
                      .companions = {{".FFO", deck({"0 0 0 0 0 0 0 0 0"})}},
                      .frqctrl = "FRQCTRL           2.5000       1       0       0"}),
    conv_test::CaseName());

}  // namespace
