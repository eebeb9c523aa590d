// Small models run through the real converter, each showing one rule of the later
// main-model sections in a whole run: the stop at more than 39 material cards, the warning
// after the spring table when a scaled spring has length 0.0, the "MPC" count and the
// input point of no kind, large wave values written without decimals, and the table bounds
// that end a run (PRVAL, WV).
//
// Every model is a BALANCE model whose ".FFA" deck has no layers, so the main-model deck
// gives the title, the wave cards and the feet unit system (unit factor 1000); there are no
// companion files unless a test writes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"

namespace {

using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using conv_test::blanks;
using mm_test::deck;
using conv_test::concat;
using conv_test::lines_from;
using conv_test::message_box;
using conv_test::kStopNote;
using Lines = std::vector<std::string>;

const Lines kFreeFieldDeckWithoutLayers = {
    "'DYNAFF'", "'FF TEXT'", "0", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "10 0 5 5 0.02 0.5 0.25 1",
    "EART", "w.dat", "'(8F9.0)'", "0.5 10.0 0", "0"};

// What a model's header cards give.
struct Header {
  std::string key = "SINE";   // AKEY
  std::string ndata = "5";    // NDATA
  std::string x9 = "0.95";    // X9: neither RFLAG 1.0 (X9 below 0.9) nor exactly 1.0
};

// The header cards (title "SMALL MODEL", text "SMALL", WVR1 0.5, WVR2 0.25, no header line
// in the wave file, FQ 10.0 and no interval), then the lines from count card A on.
Lines main_deck(const Header& h, const Lines& from_count_cards) {
  return concat({{"1", "'DYNASMALL MODEL'", "'SMALL'", "0 0.5", "10 0 5 " + h.ndata + " 0.02 0.5 0.25 0",
               h.key, "w.dat", "'(8F9.0)'", h.x9, "10.0 0", "0"},
              from_count_cards});
}

struct ModelRun {
  TempDir dir;
  conv_test::RunResult result;

  // Writes the decks (and `extra` files: name, content) and runs the converter on m.MMA.
  ModelRun(const Lines& main_lines, const Lines& arguments = {},
           const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    dir.write("m.FFA", deck(kFreeFieldDeckWithoutLayers));
    dir.write("m.MMA", deck(main_lines));
    for (const auto& [name, content] : extra) dir.write(name, content);
    result = run_converter(dir.path(), "m.MMA\n", arguments);
  }
};

const std::string kPrompt = " 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)";

// The V6 MOTION header line: "MOTION", then the text "SMALL" at the right of 24 columns.
const std::string kV6MotionHeader = "MOTION  " + blanks(19) + "SMALL";

// The end of the listing after the main-model conversion, for a wave key other than EART.
const Lines kListingEndOfSine = {"", "", "WAVE FILE NAME : ( SINE )", "", "",
                                 "Normal End --- CONV-DRAVOKLINE"};

// ---------------------------------------------------------------------------------------
// More than 39 material cards

// One node, two property-control values, one strain-dependent beam material of 12 points
// (two lines in each of its three groups) and `cards` material cards.
Lines deck_of_material_cards(int cards) {
  Lines lines = {"0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 " + std::to_string(cards),
                 "2 0 1 0.0 0.0 0 0.0 0 0",
                 "1.5 2.5",
                 "1 12"};
  for (int i = 1; i <= 6; ++i) lines.push_back("99 9.0");
  for (int m = 1; m <= cards; ++m) lines.push_back(std::to_string(m) + " 0.4 1.8 1.0E3 2.0E2 0.05 0.5 0.1 1.5");
  lines.push_back("1 0.0 0.0 0 0.0");
  return main_deck({}, lines);
}

// The element sections search 39 rows for the material card images. A deck of 40 cards
// shows the box on the console and in the listing after the strain-dependent beam materials
// are passed over, and stops before "MATERIAL" with status 1: the decks keep what was
// written before, which is the beginning of the same model with 39 cards but for the count
// of material cards on the V5 count line (row 2).
TEST(SmallModelRuns, MoreThanThirtyNineMaterialCardsStopTheRunAfterTheBox) {
  const ModelRun stopped(deck_of_material_cards(40));
  const ModelRun converted(deck_of_material_cards(39));

  EXPECT_EQ(converted.result.status, 0);
  EXPECT_EQ(converted.result.out, mm_test::kNormalConsole);

  const Lines box = message_box({"    ERROR... number of material cards (40) exceeds 39 !"}, kStopNote);
  EXPECT_EQ(stopped.result.status, 1);
  EXPECT_EQ(stopped.result.err, "");
  EXPECT_EQ(stopped.result.out, crlf(concat({{kPrompt}, box})));
  EXPECT_EQ(stopped.dir.read("m.lst"), crlf(concat({mm_test::kListingUpToOutputNames, box})));

  // The V5 deck ends with the property-control line: the output control and the requests
  // write nothing in this model, and the property sets reach the V5 deck only later.
  const std::string v5 = stopped.dir.read("m.v5tqin");
  EXPECT_TRUE(v5.ends_with("\r\n    1.5000    2.5000\r\n")) << v5;
  const std::string count_line = "    0    0    0    0    0    0    0    0    0    0   ";
  std::string full_v5 = converted.dir.read("m.v5tqin");
  const std::size_t count_at = full_v5.find(count_line + "39\r\n");
  ASSERT_NE(count_at, std::string::npos) << full_v5;
  full_v5.replace(count_at + count_line.size(), 2, "40");
  EXPECT_EQ(v5, full_v5.substr(0, full_v5.find("MATERIAL\r\n")));
  // The V6 deck ends with the output control; the material section writes nothing to it,
  // and in this model "NODE" comes next.
  const std::string v6 = stopped.dir.read("m.v6tqin");
  EXPECT_TRUE(v6.ends_with("\r\nOPCTRL         2       0       0       0       0       0       1"
                           "       0       0\r\n"))
      << v6;
  const std::string full_v6 = converted.dir.read("m.v6tqin");
  EXPECT_EQ(v6, full_v6.substr(0, full_v6.find("NODE           1\r\n")));
}

// The same stop with the V6 deck on a device that takes no byte: the stop's own box goes to
// the console and the listing, and the V6 deck that cannot be written out at the close is the
// write error, reported as such, not a second stop.
TEST(SmallModelRuns, MaterialCardStopWithAnOutputThatCannotBeWrittenIsTheWriteError) {
  TempDir dir;
  dir.write("m.FFA", deck(kFreeFieldDeckWithoutLayers));
  dir.write("m.MMA", deck(deck_of_material_cards(40)));
  std::filesystem::create_symlink("/dev/full", dir / "m.v6tqin");
  const conv_test::RunResult run = run_converter(dir.path(), "m.MMA\n");

  const Lines box = message_box({"    ERROR... number of material cards (40) exceeds 39 !"}, kStopNote);
  EXPECT_EQ(run.status, 38);
  EXPECT_EQ(run.end_signal, 0);
  EXPECT_EQ(run.err, "conv-dravokline: severe (38): error during write, unit 66, file m.v6tqin\n");
  EXPECT_EQ(run.out, crlf(concat({{kPrompt}, box})));
  EXPECT_EQ(dir.read("m.lst"), crlf(concat({mm_test::kListingUpToOutputNames, box})));
}

// ---------------------------------------------------------------------------------------
// A scaled spring of length 0.0

// Spring 1 from node 1 to node 2, both at (5, 5), with the length factor 2.0: feet, so
// 1.5 x 2 = 3.0 under DENSM, and 30 x 1000 x 2 / 0 and 60 x 1000 x 2 / 0 are infinite.
// The values stay so; the box follows the spring table on the console and in the listing,
// and the run ends normally.
TEST(SmallModelRuns, ScaledSpringOfZeroLengthWarnsAfterTheSpringTable) {
  const ModelRun run(main_deck({}, {"0 0 1 0 0 2 0 0 0 0 0 0 0 0 0 0",
                                    "0 0 0 0 0 0 0 0 0",
                                    "0",
                                    "1 1 0 2 0 0.0 1.5 30.0 60.0 0.02 2.0",
                                    "1 5.0 5.0 0 0.0",
                                    "2 5.0 5.0 0 0.0"}));

  const Lines box = mm_test::zero_length_spring_box("1");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(run.result.out, crlf(concat({concat({{kPrompt}, box}), {" Normal End --- CONV-DRAVOKLINE"}})));
  EXPECT_EQ(run.dir.read("m.lst"),
            crlf(concat({concat({mm_test::kListingUpToOutputNames, box}), kListingEndOfSine})));
  EXPECT_EQ(lines_from(run.dir.read("m.v6tqin"), "MSPRG          1", kV6MotionHeader),
            (Lines{"MSPRG          1", mm_test::kMsprgRuler1, mm_test::kMsprgRuler2,
                   "       1       1   3.0000000E+00        Infinity   0.0000000E+00        Infinity"
                   "   0.0000000E+00",
                   "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000"}));
}

// ---------------------------------------------------------------------------------------
// Beam-node ties and the input point

// Beam 1's pairs (0, 5) and (2, 6); beam 2's (0, 7) and (2, 8) repeat the first nodes 0 and
// 2 and are dropped. Only the pair (2, 6) gets ties, and the count says 3. Node 9 of code
// 109 is the input point; X9 0.95 gives it neither kind, so "IPPONT" stands alone.
TEST(SmallModelRuns, TieCountMatchesTheTieLinesAndTheInputPointMayHaveNoKind) {
  const ModelRun run(main_deck({}, {"0 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0",
                                    "0 0 0 0 0 0 0 0 0",
                                    "0",
                                    "1 0 5 2 6 0 0.2 2.4 0.0 2.5E4 0.05 0.6 0.018 0.83",
                                    "2 0 7 2 8 0 0.2 2.4 0.0 2.5E4 0.05 0.6 0.018 0.83",
                                    "9 1.0 2.0 109 0.0"}));

  EXPECT_TRUE(mm_test::ran_normally(run.result));
  EXPECT_EQ(lines_from(run.dir.read("m.v6tqin"), "MPC            3", kV6MotionHeader),
            (Lines{"MPC            3",
                   "       6       1       2       1",
                   "       6       2       2       2",
                   "       6       3       2       3",
                   "IPPONT         1"}));
}

// ---------------------------------------------------------------------------------------
// Wave values of seven digits and more

// The largest absolute value, 2.5E7, would leave 7 - 9 decimals: the layout keeps "(8f9.0)",
// 1.0 and 5000000.0 fit their fields, -25000000. fills its field with asterisks, and the
// run ends normally. The motion lines show the layout as the deck gave it.
TEST(SmallModelRuns, WaveValuesTooLargeForDecimalsAreWrittenWithNone) {
  Header header;
  header.key = "EART";
  header.ndata = "3";
  const ModelRun run(main_deck(header, {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                        "0 0 0 0 0 0 0 0 0",
                                        "0"}),
                     {"1"}, {{"w.dat", "      1.0 5000000.   -2.5E7\n"}});

  EXPECT_TRUE(mm_test::ran_normally(run.result));
  const std::string values = "       1. 5000000.*********";
  EXPECT_EQ(lines_from(run.dir.read("m.v5tqin"), "MOTION    FILE-NAME: w.dat"),
            (Lines{"MOTION    FILE-NAME: w.dat", "SMALL",
                   "    0.5000    0.2500      (8F9.0)" + blanks(17), values, "    0"}));
  // 0.5 and 0.25 times 32.2 in single precision.
  EXPECT_EQ(lines_from(run.dir.read("m.v6tqin"), kV6MotionHeader),
            (Lines{kV6MotionHeader,
                   "      16.1000004       8.0500002EART    (8F9.0)" + blanks(17), values}));
}

// ---------------------------------------------------------------------------------------
// Table bounds that end the run

struct BoundCase {
  const char* name;
  Header header;
  Lines from_count_cards;
  Lines arguments;
  std::vector<std::pair<std::string, std::string>> extra;
  std::string message;  // the diagnostic after "severe (408): "
  std::string place;    // its second line: the line last read, or the line the index came from
  std::string v5_end;   // the last line of the V5 deck
  Lines v6_end;         // the last lines of the V6 deck
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class TableBoundsInARun : public testing::TestWithParam<BoundCase> {};

TEST_P(TableBoundsInARun, EndTheRunWithTheErrorNamingTheTable) {
  const BoundCase& c = GetParam();
  const ModelRun run(main_deck(c.header, c.from_count_cards), c.arguments, c.extra);

  EXPECT_EQ(run.result.status, 408 % 256);
  EXPECT_EQ(run.result.err, "conv-dravokline: severe (408): " + c.message + "\nconv-dravokline: " +
                                c.place + "\n");
  EXPECT_EQ(run.result.out, mm_test::kPromptOnly);
  EXPECT_TRUE(run.dir.read("m.v5tqin").ends_with("\r\n" + c.v5_end + "\r\n")) << run.dir.read("m.v5tqin");
  EXPECT_TRUE(run.dir.read("m.v6tqin").ends_with("\r\n" + crlf(c.v6_end))) << run.dir.read("m.v6tqin");
}

const std::string kOneToTwentyOne = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21";
const std::string kPrvalBound =
    "(2): index 1 of table PRVAL has value 21, above its upper bound 20";
// The last output-control card image of the V5 deck, row 94: four counts of 0.
const std::string kRow94 = "    0    0    0    0";

Header earthquake_of(const std::string& ndata) {
  Header h;
  h.key = "EART";
  h.ndata = ndata;
  return h;
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, TableBoundsInARun,
    testing::Values(
        // At the "+" line that would hold value 21, after "PROPCTRL" and the first "+" line.
        BoundCase{"PropertyCountOf21",
                  {},
                  {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "21 0 0 0 0 0 0 0 0", kOneToTwentyOne},
                  {},
                  {},
                  kPrvalBound,
                  "after line 14 of m.MMA: \"" + kOneToTwentyOne + "\"",
                  kRow94,
                  {"PROPCTRL       0      21   5.000   0.650   0.650   0.650       1       0",
                   "+         1.0000  2.0000  3.0000  4.0000  5.0000  6.0000  7.0000  8.0000  9.0000"
                   " 10.0000 11.0000"}},
        // At the second line of the ".MMO", before "OPCTRL".
        BoundCase{"OutputControlCountOf21",
                  {},
                  {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0"},
                  {},
                  {{"m.MMO", "0 0 0 21 0.1 50.0 300\n" + kOneToTwentyOne + "\n"}},
                  kPrvalBound,
                  // The count comes from the first line of the ".MMO".
                  "the count of output-control values on line 1 of m.MMO: \"0 0 0 21 0.1 50.0 300\"",
                  "    0.1000   50.0000  300",
                  {"PROPCTRL       0       0   5.000   0.650   0.650   0.650       1       0"}},
        // Before any wave value is read: the motion lines of both decks stand.
        BoundCase{"WaveValueCountOf17001",
                  earthquake_of("17001"),
                  {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0"},
                  {"1"},
                  {{"w.dat", "      1.0\n"}},
                  "(2): index 1 of table WV has value 17001, above its upper bound 17000",
                  "after line 14 of m.MMA: \"0\"",
                  "    0.5000    0.2500      (8F9.0)" + blanks(17),
                  {kV6MotionHeader, "      16.1000004       8.0500002EART    (8F9.0)" + blanks(17)}}),
    conv_test::CaseName());

}  // namespace
