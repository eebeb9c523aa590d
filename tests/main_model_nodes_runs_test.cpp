// Whole runs through the node cards, the spring material table, the beam-node ties, the
// input point and the motion: the values these blocks need come from the sections before
// them (element cards, card-table rows 7 and 8, the material card images), so they are
// checked here with the real converter on whole decks.
//
// Every expected line is worked out column by column: I5 and I8 right-aligned, F10.4, F16.7
// and F32.7 fixed form, E10.3 and 1PE16.7 exponent form, Aw right-aligned or cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "section_fixture.hpp"

namespace {

using conv::MainModelState;
using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using conv_test::copy_example;
using mm_test::deck;
using Lines = std::vector<std::string>;
using mm_test::kMsprgRuler1;
using mm_test::kMsprgRuler2;
using conv_test::blanks;
using conv_test::lines_from;
using conv_test::concat;
using conv_test::message_box;


// Replaces the first line `from` of the file `name` in `dir` by `to`.
void replace_line(const TempDir& dir, const std::string& name, const std::string& from,
                  const std::string& to) {
  std::string text = "\n" + dir.read(name);
  const std::size_t at = text.find("\n" + from + "\n");
  ASSERT_NE(at, std::string::npos) << name << " has no line " << from;
  text.replace(at + 1, from.size(), to);
  dir.write(name, text.substr(1));
}

// The two rulers of the spring material table and the start of its "+" lines.
const std::string kPlus32 = "+" + blanks(31);

// ---------------------------------------------------------------------------------------
// The example models, from the node cards to the end of the motion.

// Nodes 1 to 16 of bal.MMA: codes 2 on the base (V6 code 3), 102 on node 2 (the input
// point), 4 on node 14, a node of the joint (V6 code 13); masses 6.0, 0.3 and 6.0.
const Lines kBalanceV5Nodes = {
    "NODAL POINT",
    "    1    0.0000    0.0000    2    0.0000",
    "    2    6.0000    0.0000  102    0.0000",
    "    3   12.0000    0.0000    2    0.0000",
    "    4   18.0000    0.0000    2    0.0000",
    "    5    0.0000    4.0000    0    0.0000",
    "    6    6.0000    4.0000    0    0.0000",
    "    7   12.0000    4.0000    0    0.0000",
    "    8   18.0000    4.0000    0    0.0000",
    "    9    0.0000    8.0000    0    0.0000",
    "   10    6.0000    8.0000    0    0.0000",
    "   11   12.0000    8.0000    0    0.0000",
    "   12   18.0000    8.0000    0    0.0000",
    "   13    6.0000    8.0000    0 6.000E+00",
    "   14    6.0000    4.0000    4 3.000E-01",
    "   15   12.0000    8.0000    0 6.000E+00",
    "   16   12.0000    4.0000    0    0.0000"};

// Metric: masses as read. The strut (material 4: AKX 1.2E5, AKZ 6.0E3, length factor 1.0)
// runs from node 13 (6, 8) to node 15 (12, 8), 6.0 long; the joint (material 5) shows 5.0E4
// under AKRY and 0.05 under XLMRY. The slab's pairs (6, 14) and (7, 16) repeat the first
// nodes of the walls' second pairs and are dropped.
const Lines kBalanceV6NodesToInputPoint = {
    "NODE          16",
    "       1       0.0000000       0.0000000       3       0",
    "       2       6.0000000       0.0000000       3       0",
    "       3      12.0000000       0.0000000       3       0",
    "       4      18.0000000       0.0000000       3       0",
    "       5       0.0000000       4.0000000       0       0",
    "       6       6.0000000       4.0000000       0       0",
    "       7      12.0000000       4.0000000       0       0",
    "       8      18.0000000       4.0000000       0       0",
    "       9       0.0000000       8.0000000       0       0",
    "      10       6.0000000       8.0000000       0       0",
    "      11      12.0000000       8.0000000       0       0",
    "      12      18.0000000       8.0000000       0       0",
    "      13       6.0000000       8.0000000       0       0",
    "      14       6.0000000       4.0000000      13       0",
    "      15      12.0000000       8.0000000       0       0",
    "      16      12.0000000       4.0000000       0       0",
    "CMASS          3",
    "      13       6.0000000       0.0000000       6.0000000",
    "      14       0.0000000       0.0000000       0.0000000",
    "+" + blanks(30) + "0.3000000",
    "      15       6.0000000       0.0000000       6.0000000",
    "MSPRG          2",
    kMsprgRuler1,
    kMsprgRuler2,
    "       1       1   0.0000000E+00   2.0000000E+04   0.0000000E+00   1.0000000E+03   0.0000000E+00",
    kPlus32 + "       0.0200000       0.0000000       0.0200000       0.0000000",
    "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   5.0000000E+04",
    kPlus32 + "       0.0000000       0.0000000       0.0000000       0.0500000",
    "MPC           12",
    "      13       1      10       1",
    "      13       2      10       2",
    "      13       3      10       3",
    "      14       1       6       1",
    "      14       2       6       2",
    "      14       3       6       3",
    "      15       1      11       1",
    "      15       2      11       2",
    "      15       3      11       3",
    "      16       1       7       1",
    "      16       2       7       2",
    "      16       3       7       3",
    "IPPONT         1"};

// The 40 values of balwave.dat; the largest absolute value, 161.9, gives four decimals.
const Lines kBalanceWaveValues = {
    "   0.0000   1.1000   6.1000  16.2000  30.4000  45.4000  55.9000  55.8000",
    "  39.2000   2.2000 -56.1000-105.2000-140.4000-159.5000-161.9000-148.6000",
    "-122.1000 -86.0000 -44.5000  -1.9000  37.6000  70.5000  94.1000 106.9000",
    " 108.5000  99.6000  81.9000  57.7000  29.8000   1.3000 -25.2000 -47.3000",
    " -63.1000 -71.7000 -72.7000 -66.8000 -54.9000 -38.7000 -20.0000  -0.8000"};

const std::string kBalanceV5Card = "    1.0000    0.0000      (8F9.0)" + blanks(17);
const std::string kBalanceTitle = "EARTHQUAKE RESPONSE OF A STRUTTED EXCAVATION";
// Metric: the factor is 1.0.
const std::string kBalanceV6WaveLine =
    "       1.0000000       0.0000000EART    (8F9.0)" + blanks(17);

struct ExampleTailCase {
  const char* name;
  std::string folder;
  std::string base;
  Lines arguments;
  Lines v5;  // from "NODAL POINT" up to the first line after the motion
  std::string v5_next;
  Lines v6;  // from "NODE" up to the first line after the motion
  std::string v6_next;
};

void PrintTo(const ExampleTailCase& c, std::ostream* os) { *os << c.name; }

class ExampleModelTail : public testing::TestWithParam<ExampleTailCase> {};

TEST_P(ExampleModelTail, ShowsTheNodesSpringsTiesInputPointAndMotion) {
  const ExampleTailCase& c = GetParam();
  TempDir dir;
  copy_example(dir, c.folder);
  const conv_test::RunResult r = run_converter(dir.path(), c.base + ".MMA\n", c.arguments);
  EXPECT_TRUE(mm_test::ran_normally(r));
  EXPECT_EQ(lines_from(dir.read(c.base + ".v5tqin"), "NODAL POINT", c.v5_next), c.v5);
  EXPECT_EQ(lines_from(dir.read(c.base + ".v6tqin"), c.v6.front(), c.v6_next), c.v6);
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, ExampleModelTail,
    testing::Values(
        // X9 1.0 from bal.FFA's wave card: the input point of kind 3; the values copied.
        ExampleTailCase{
            "BalanceWaveValuesCopied", "balance", "bal", {"1"},
            concat({kBalanceV5Nodes,
                    {"MOTION    FILE-NAME: balwave.dat", kBalanceTitle, kBalanceV5Card},
                    kBalanceWaveValues}),
            "FREEFIELD",
            concat({kBalanceV6NodesToInputPoint,
                    {"       1       2       3", "MOTION  EARTHQUAKE RESPONSE OF A",
                     kBalanceV6WaveLine},
                    kBalanceWaveValues}),
            "STSOLD         1"},
        // Without the flag the motion refers to balwave.dat; the V6 header line gives way to
        // the line that names it.
        ExampleTailCase{
            "BalanceWaveFileByName", "balance", "bal", {},
            concat({kBalanceV5Nodes,
                    {"MOTION    FILE-NAME: balwave.dat", kBalanceTitle,
                     kBalanceV5Card + "   79    2"}}),
            "FREEFIELD",
            concat({kBalanceV6NodesToInputPoint,
                    {"       1       2       3",
                     "MOTION  EARTHQUAKE RESPONSE OF A" + blanks(45) + "balwave.dat" + blanks(7) +
                         "0",
                     kBalanceV6WaveLine}}),
            "STSOLD         1"},
        // Feet: the mass and the spring stiffnesses times 1000; the anchor's length factor
        // is 0.0, so it is neither scaled nor marked. X9 0.5 from unb.FRA: kind 1. SINE
        // times 32.2 in single precision.
        ExampleTailCase{
            "UnbalanceSine", "unbalance", "unb", {},
            {"NODAL POINT",
             "    1    0.0000    0.0000    1    0.0000",
             "    2   30.0000    0.0000    1    0.0000",
             "    3   60.0000    0.0000  101    0.0000",
             "    4    0.0000   20.0000    0    0.0000",
             "    5   30.0000   20.0000    4    0.0000",
             "    6   60.0000   20.0000    0    0.0000",
             "    7    0.0000   40.0000    0    0.0000",
             "    8   30.0000   40.0000    0    0.0000",
             "    9   60.0000   40.0000    0    0.0000",
             "   10   30.0000   40.0000    0 8.000E-01",
             "   11   30.0000   20.0000    4    0.0000",
             "MOTION    FILE-NAME: NONE",
             "HARMONIC BASE MOTION - SINE WAVE",
             "    0.2000    0.1000SINE"},
            "FREEFIELD",
            {"NODE          11",
             "       1       0.0000000       0.0000000       1       0",
             "       2      30.0000000       0.0000000       1       0",
             "       3      60.0000000       0.0000000       1       0",
             "       4       0.0000000      20.0000000       0       0",
             "       5      30.0000000      20.0000000      13       0",
             "       6      60.0000000      20.0000000       0       0",
             "       7       0.0000000      40.0000000       0       0",
             "       8      30.0000000      40.0000000       0       0",
             "       9      60.0000000      40.0000000       0       0",
             "      10      30.0000000      40.0000000       0       0",
             "      11      30.0000000      20.0000000      13       0",
             "CMASS          1",
             "      10     800.0000000       0.0000000     800.0000000",
             "MSPRG          2",
             kMsprgRuler1,
             kMsprgRuler2,
             "       1       0   0.0000000E+00   1.5000000E+05   0.0000000E+00   3.0000000E+06"
             "   0.0000000E+00",
             kPlus32 + "       0.0200000       0.0000000       0.0200000       0.0000000",
             "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00"
             "   2.0000000E+07",
             kPlus32 + "       0.0000000       0.0000000       0.0000000       0.0500000",
             "MPC            6",
             "      10       1       8       1",
             "      10       2       8       2",
             "      10       3       8       3",
             "      11       1       5       1",
             "      11       2       5       2",
             "      11       3       5       3",
             "IPPONT         1",
             "       1       3       1",
             "MOTION  HARMONIC BASE MOTION - S",
             "       6.4400002       3.2200001SINE"},
            "STSOLD         1"}),
    conv_test::CaseName());

// With free-field layers the wave cards come back from card-table rows 7 and 8: the input
// point follows the X9 of the free-field deck rounded to one decimal there (0.96 gives 1.0,
// kind 3, while the main deck's 0.5 would give kind 1), and the wave values copied are the
// NDATA of the free-field deck (16), while WVR1 and NHEAD stay those of the main deck.
TEST(FreeFieldWaveCardsInARun, FreeFieldWaveCardsSteerTheInputPointAndTheValueCount) {
  TempDir dir;
  copy_example(dir, "balance");
  replace_line(dir, "bal.FFA", "1.0  20.0  3", "0.96  20.0  3");
  replace_line(dir, "bal.FFA", "64  0  40  40  0.01  1.0  0.0  2", "64  0  40  16  0.01  1.0  0.0  2");
  replace_line(dir, "bal.MMA", "1.0", "0.5");
  replace_line(dir, "bal.MMA", "64  0  40  40  0.01  1.0  0.0  2", "64  0  40  40  0.01  2.0  0.0  2");

  const conv_test::RunResult r = run_converter(dir.path(), "bal.MMA\n", {"1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const Lines first_two_lines = {kBalanceWaveValues[0], kBalanceWaveValues[1]};
  EXPECT_EQ(lines_from(dir.read("bal.v5tqin"), "MOTION    FILE-NAME: balwave.dat", "FREEFIELD"),
            concat({{"MOTION    FILE-NAME: balwave.dat", kBalanceTitle,
                     "    2.0000    0.0000      (8F9.0)" + blanks(17)},
                    first_two_lines}));
  EXPECT_EQ(lines_from(dir.read("bal.v6tqin"), "IPPONT         1", "STSOLD         1"),
            concat({{"IPPONT         1", "       1       2       3",
                     "MOTION  EARTHQUAKE RESPONSE OF A",
                     "       2.0000000       0.0000000EART    (8F9.0)" + blanks(17)},
                    first_two_lines}));
}

// The title key of the free-field decks reaches the motion through card-table row 7: with
// "TQRC" the feet model's SINE values stay unscaled on the V6 motion line.
TEST(FreeFieldWaveCardsInARun, FreeFieldTqrcKeyLeavesTheMotionUnscaled) {
  TempDir dir;
  copy_example(dir, "unbalance");
  const std::string title = "'DYNA UNBALANCE EXAMPLE - STEP IN GROUND LEVEL'";
  const std::string tqrc_title = "'TQRC UNBALANCE EXAMPLE - STEP IN GROUND LEVEL'";
  replace_line(dir, "unb.FLA", title, tqrc_title);
  replace_line(dir, "unb.FRA", title, tqrc_title);

  const conv_test::RunResult r = run_converter(dir.path(), "unb.MMA\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_from(dir.read("unb.v5tqin"), "MOTION    FILE-NAME: NONE", "FREEFIELD"),
            Lines({"MOTION    FILE-NAME: NONE", "HARMONIC BASE MOTION - SINE WAVE",
                   "    0.2000    0.1000SINE"}));
  EXPECT_EQ(lines_from(dir.read("unb.v6tqin"), "CMASS          1", "MSPRG          2"),
            Lines({"CMASS          1", "      10     800.0000000       0.0000000     800.0000000"}));
  EXPECT_EQ(lines_from(dir.read("unb.v6tqin"), "IPPONT         1", "STSOLD         1"),
            Lines({"IPPONT         1", "       1       3       1", "MOTION  HARMONIC BASE MOTION - S",
                   "       0.2000000       0.1000000SINE"}));
}

// ---------------------------------------------------------------------------------------
// A small deck of its own without free-field data (feet, so masses and stiffnesses are
// multiplied by 1000) and without material cards, run to the end of both decks.

// A free-field deck without layers: it leaves no free-field data.
const Lines kFreeFieldDeckWithoutLayers = {
    "'DYNAFF'", "'FF TEXT'", "0", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "10 0 5 5 0.02 0.5 0.25 1",
    "EART", "w.dat", "'(8F9.0)'", "0.5 10.0 0", "0"};

// Two beams, one spring, one fourth-group element and six node cards. The node cards stand
// out of number order: position 3 holds node 4 and position 4 node 3. The spring from node
// 3 to node 6 is measured between the nodes of those numbers, node 3 (0, 5) and node 6
// (6, 13): 10.0 long (positions 3 and 6 would stand 5.0 apart).
Lines own_deck(const std::string& title_card) {
  return {
      "1",
      title_card,
      "'SHORT WAVE'",
      "0 0.5",
      "10 0 5 5 0.02 0.5 0.25 1",  // NDATA 5, WVR1 0.5, WVR2 0.25, NHEAD 1
      "EART",
      "w.dat",
      "'(8F9.0)'",
      "0.5",  // X9 below 0.9: RFLAG 1.0
      "10.0 0",
      "0",
      "0 2 1 1 0 6 0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0.0 0.0 0 0.0 0 0",
      "0",                                                  // property control
      "1 1 5 2 6 0 0.2 2.4 0.0 2.5E4 0.05 0.6 0.018 0.83",  // pairs (1, 5), (2, 6)
      "2 1 6 3 4 0 0.2 2.4 0.0 2.5E4 0.05 0.6 0.018 0.83",  // (1, 6) dropped, (3, 4)
      "3 3 0 6 0 0.0 1.5 30.0 60.0 0.02 2.0",               // spring, length factor 2.0
      "4 0 5 0 6 0.0 0.0 7.0 0.0 0.05",                     // fourth group, nodes 5 and 6
      "1 0.0 0.0 1 0.0",
      "2 10.0 0.0 102 0.0",
      "4 3.0 9.0 0 0.0",
      "3 0.0 5.0 0 1.5",
      "5 0.0 5.0 17 0.25",
      "6 6.0 13.0 4 2.0",
  };
}

const Lines kOwnV5Nodes = {
    "NODAL POINT",
    "    1    0.0000    0.0000    1    0.0000",
    "    2   10.0000    0.0000  102    0.0000",
    "    4    3.0000    9.0000    0    0.0000",
    "    3    0.0000    5.0000    0 1.500E+00",
    "    5    0.0000    5.0000   17 2.500E-01",
    "    6    6.0000   13.0000    4 2.000E+00"};

// Spring: 1.5 x 2 = 3.0; 30 x 1000 x 2 / 10 = 6000; 60 x 1000 x 2 / 10 = 12000.
const Lines kOwnV6NodesToInputPoint = {
    "NODE           6",
    "       1       0.0000000       0.0000000       1       0",
    "       2      10.0000000       0.0000000       3       0",
    "       4       3.0000000       9.0000000       0       0",
    "       3       0.0000000       5.0000000       0       0",
    "       5       0.0000000       5.0000000       8       0",
    "       6       6.0000000      13.0000000      13       0",
    "CMASS          3",
    "       3    1500.0000000       0.0000000    1500.0000000",
    "       5       0.0000000       0.0000000       0.0000000",
    "+" + blanks(28) + "250.0000000",
    "       6       0.0000000       0.0000000       0.0000000",
    "+" + blanks(27) + "2000.0000000",
    "MSPRG          2",
    kMsprgRuler1,
    kMsprgRuler2,
    "       1       1   3.0000000E+00   6.0000000E+03   0.0000000E+00   1.2000000E+04   0.0000000E+00",
    kPlus32 + "       0.0200000       0.0000000       0.0200000       0.0000000",
    "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   7.0000000E+03",
    kPlus32 + "       0.0000000       0.0000000       0.0000000       0.0500000",
    "MPC            9",
    "       5       1       1       1",
    "       5       2       1       2",
    "       5       3       1       3",
    "       6       1       2       1",
    "       6       2       2       2",
    "       6       3       2       3",
    "       4       1       3       1",
    "       4       2       3       2",
    "       4       3       3       3",
    "IPPONT         1",
    "       1       2       1"};

const std::string kOwnV5Card = "    0.5000    0.2500      (8F9.0)" + blanks(17);
// 0.5 and 0.25 times 32.20000076293945.
const std::string kOwnV6Values = "      16.1000004       8.0500002EART    (8F9.0)" + blanks(17);
const std::string kOwnV6Header = "MOTION  " + blanks(14) + "SHORT WAVE";

struct OwnDeckCase {
  const char* name;
  std::string title_card;
  Lines arguments;
  bool wave_file;
  Lines console_box;
  Lines v5_motion;  // after the V5 node lines
  Lines v6_motion;  // after the input point
};

void PrintTo(const OwnDeckCase& c, std::ostream* os) { *os << c.name; }

class OwnDeck : public testing::TestWithParam<OwnDeckCase> {};

TEST_P(OwnDeck, ConvertsItsLastBlocks) {
  const OwnDeckCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", deck(kFreeFieldDeckWithoutLayers));
  dir.write("m.MMA", deck(own_deck(c.title_card)));
  // One header line; a field that is no number ends the read after two values.
  if (c.wave_file) dir.write("w.dat", "ACCELERATION RECORD\n      0.5     -3.5    ?????\n");

  const conv_test::RunResult r = run_converter(dir.path(), "m.MMA\n", c.arguments);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, crlf(concat({{" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)"},
                                c.console_box,
                                {" Normal End --- CONV-DRAVOKLINE"}})));
  // The box goes to the listing after the console, between the output names and the wave
  // line.
  EXPECT_EQ(dir.read("m.lst"),
            crlf(concat({mm_test::kListingUpToOutputNames, c.console_box,
                         {"", "", "WAVE FILE NAME : ( EART )", "", "   w.dat", "", "",
                          "Normal End --- CONV-DRAVOKLINE"}})));
  // The V5 deck ends with the closing line right after the motion: no stress request and
  // no free-field layer.
  EXPECT_EQ(lines_from(dir.read("m.v5tqin"), "NODAL POINT"),
            concat({kOwnV5Nodes, c.v5_motion, {"    0"}}));
  EXPECT_EQ(lines_from(dir.read("m.v6tqin"), "NODE           6"),
            concat({kOwnV6NodesToInputPoint, c.v6_motion}));
}

const Lines kMissingWaveBox = mm_test::missing_wave_box("w.dat");

const Lines kShortWaveFileBox =
    message_box({"    WARNING... wave-data file (w.dat) holds fewer values than NDATA !"},
                "       !!! (MISSING VALUES SET TO 0.0) !!!");

INSTANTIATE_TEST_SUITE_P(
    MainModel, OwnDeck,
    testing::Values(
        // Two values read, then the bad field: the box, and positions 3 to 5 hold 0.0 (not
        // the masses of the node cards). The largest value, 3.5, gives five decimals.
        OwnDeckCase{"WaveValuesCopied", "'DYNAOWN MODEL'", {"1"}, true, kShortWaveFileBox,
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card,
                     "  0.50000 -3.50000  0.00000  0.00000  0.00000"},
                    {kOwnV6Header, kOwnV6Values,
                     "  0.50000 -3.50000  0.00000  0.00000  0.00000"}},
        // A vertical motion copies its values as any other: the header line stays and the
        // data line has no count fields.
        OwnDeckCase{"VerticalWaveValuesCopied", "'VERTOWN MODEL'", {"1"}, true, kShortWaveFileBox,
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card,
                     "  0.50000 -3.50000  0.00000  0.00000  0.00000"},
                    {kOwnV6Header, kOwnV6Values,
                     "  0.50000 -3.50000  0.00000  0.00000  0.00000"}},
        OwnDeckCase{"WaveFileByName", "'DYNAOWN MODEL'", {}, true, {},
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card + "   79    1"},
                    {kOwnV6Header + blanks(51) + "w.dat" + blanks(7) + "0", kOwnV6Values}},
        OwnDeckCase{"VerticalWaveFileByName", "'VERTOWN MODEL'", {}, true, {},
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card + "   79    1"},
                    {"MOTION  " + blanks(5) + "  FILE-NAME: w.dat;" + blanks(46) + "SHORT WAVE",
                     kOwnV6Values + "       1       1"}},
        OwnDeckCase{"MissingWaveFile", "'DYNAOWN MODEL'", {"1"}, false, kMissingWaveBox,
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card + "   79    1"},
                    {kOwnV6Header + blanks(51) + "w.dat" + blanks(7) + "0", kOwnV6Values}},
        OwnDeckCase{"VerticalMissingWaveFile", "'VERTOWN MODEL'", {"1"}, false, kMissingWaveBox,
                    {"MOTION    FILE-NAME: w.dat", "SHORT WAVE", kOwnV5Card + "   79    1"},
                    {kOwnV6Header, kOwnV6Values + "       1       1"}}),
    conv_test::CaseName());

}  // namespace
