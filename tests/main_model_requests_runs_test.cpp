// The boundary lists, property and output control and the output requests as they meet in one
// conversion: what the boundary lists leave in the shared scratch row must not reach the
// first request line, the example models' blocks of these sections, and a small whole deck
// whose lists, control values and requests run through the real converter.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/units.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::kRuler;
using conv_test::card_of;

namespace {

// ---------------------------------------------------------------------------------------------
// The first request line after the boundary lists

// One base list of eleven nodes: its card fills NN(1) to NN(11) with 9 5 1 6 8 4 2 7 3 10 11.
const std::string kBaseCard = "9 5 1 6 8 4 2 7 3 10 11";
const std::string kBaseV5 = "    9    5    1    6    8    4    2    7    3   10   11";

// Columns 1 to 8 of one row of STR.
using StressRow = std::array<int, 8>;

struct FirstLineCase {
  const char* name;
  std::vector<std::string> mmo;
  std::vector<std::string> v5;  // after the base list's line
  std::vector<std::string> v6;  // after the "OPCTRL" line
  std::vector<StressRow> stored = {};
};

void PrintTo(const FirstLineCase& c, std::ostream* os) { *os << c.name; }

class FirstRequestLine : public mm_test::SectionFixture,
                         public testing::WithParamInterface<FirstLineCase> {};

// The flags that the first request line of the ".MMO" does not give have no line before them:
// they are 0, whatever node numbers the boundary lists left in the scratch row.
TEST_P(FirstRequestLine, FlagsItDoesNotGiveAreZero) {
  const FirstLineCase& c = GetParam();
  MainModelState& s = open(deck({kBaseCard}));
  conv::take_entry_values(s);
  s.counts.IBND2(3) = 11;
  dir.write("m.MMO", deck(c.mmo));
  conv::open_for_reading(24, (dir / "m.MMO").string());
  conv::read_companion_first_lines(s);
  conv::write_boundary_lists(s);
  conv::write_output_control(s);
  conv::write_output_requests(s);

  for (std::size_t r = 0; r < c.stored.size(); ++r) {
    for (int col = 1; col <= 8; ++col) {
      EXPECT_EQ(s.stress.STR(static_cast<int>(r) + 1, col),
                c.stored[r][static_cast<std::size_t>(col - 1)])
          << "STR(" << r + 1 << "," << col << ")";
    }
  }
  std::vector<std::string> v5 = {kBaseV5};
  v5.insert(v5.end(), c.v5.begin(), c.v5.end());
  std::vector<std::string> v6 = {
      "BDBASE  " "       9" "       5" "       1" "       6" "       8" "       4" "       2"
      "       7" "       3" "      10" "      11",
      kRuler,
      "OPCTRL  " "       2" "       0" "       0" "       0" "       0" "       0" "       1"
      "       0" "       0"};
  v6.insert(v6.end(), c.v6.begin(), c.v6.end());
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(v5));
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(v6));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, FirstRequestLine,
    testing::Values(
        // Only N: every flag is 0, so each group holds its closing 1 alone.
        FirstLineCase{"AccelerationWithoutFlags",
                      {"1 0 0 0", "12"},
                      {"ACCELERATION", "   12  00000001  00000001"},
                      {"ACCELE         1", "      12       0  000001  000000  000001          000000"}},
        // f1 = 1 gives the first largest flag; f4 to f6 are 0, so the second is 0.
        FirstLineCase{"VelocityWithOneFlag",
                      {"0 1 0 0", "12 1"},
                      {"VELOCITY    ", "   12  00001001  00000001"},
                      {"VELOCI         1", "      12       0  001001  000000  000001          000000"}},
        // The first parse puts 3 into f1 (limited to 1); the second parse gives N and S and
        // stops; f4 to f6 are 0.
        FirstLineCase{"DisplacementWithoutFlags",
                      {"0 0 1 0", "12 3"},
                      {"DISPLACEMENT", "   12    3  00001001  00000001"},
                      {"DISPLA         1", "      12       3  001001  000000  000001          000000"}},
        // A first line that gives nothing: N and S are 0 as well.
        FirstLineCase{"DisplacementLineGivingNothing",
                      {"0 0 1 0", "/"},
                      {"DISPLACEMENT", "    0    0  00000001  00000001"},
                      {"DISPLA         1", "       0       0  000001  000000  000001          000000"}},
        FirstLineCase{"StressWithoutFlags",
                      {"0 0 0 0 0.0 0.0 0 1", "40"},
                      {"STRESS      ", "   40    000000  100"},
                      {},
                      {{40, 0, 0, 0, 0, 0, 0, 1}}}),
    conv_test::CaseName());

// ---------------------------------------------------------------------------------------------
// Whole runs

// `block` stands in `text` as consecutive lines.
void expect_block(const std::string& text, const std::vector<std::string>& block) {
  EXPECT_NE(text.find(crlf(block)), std::string::npos) << "missing block beginning with \""
                                                        << block.front() << "\" in\n" << text;
}

// The line of I8 fields holding `first` to `last` after `head` (a keyword or "+").
std::string i8_line(const std::string& head, int first, int last) {
  std::string line = head;
  line.resize(8, ' ');
  for (int v = first; v <= last; ++v) {
    const std::string number = std::to_string(v);
    line += std::string(8 - number.size(), ' ') + number;
  }
  return line;
}

// The "(16I5)" line of `first` to `last`.
std::string i5_line(int first, int last) {
  std::string line;
  for (int v = first; v <= last; ++v) {
    const std::string number = std::to_string(v);
    line += std::string(5 - number.size(), ' ') + number;
  }
  return line;
}

struct ExampleBlocks {
  const char* folder;
  std::string base;
  std::vector<std::string> v5;         // row 95 up to the "MATERIAL" line
  std::vector<std::string> v6;         // "RDMBASE" up to the "PROPERTY" line
  std::vector<std::string> v6_stress;  // the stress blocks
};

void PrintTo(const ExampleBlocks& c, std::ostream* os) { *os << c.folder; }

class ExampleRequestBlocks : public testing::TestWithParam<ExampleBlocks> {};

// The example models' lists, control values and requests, worked out from their decks and
// companion files: lines 14 to 19 (20 in the UNBALANCE deck) of the main-model deck and the
// ".MMO" (with ".FFO", or ".FLO" and ".FRO", for the output-control values).
TEST_P(ExampleRequestBlocks, ConvertListsControlValuesAndRequests) {
  const ExampleBlocks& c = GetParam();
  TempDir dir;
  const conv_test::RunResult r = conv_test::run_example(dir, c.folder, c.base);

  EXPECT_TRUE(mm_test::ran_normally(r));
  const std::string v6 = dir.read(c.base + ".v6tqin");
  expect_block(dir.read(c.base + ".v5tqin"), c.v5);
  expect_block(v6, c.v6);
  // The stress blocks follow the motion and come right before the soil columns.
  std::vector<std::string> stress = c.v6_stress;
  stress.push_back("FF");
  std::string stress_text = crlf(stress);
  stress_text.resize(stress_text.size() - 2);
  EXPECT_NE(v6.find(stress_text), std::string::npos) << v6;
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, ExampleRequestBlocks,
    testing::Values(
        // Lists 9 5 1, 12 8 4 and 1 2 3 4; four property-control values; ".FFO" gives no
        // values, ".MMO" three, with 0.05, 25.0 and 400 in row 95. Elements: solids 1-5,
        // beams 6-8, spring 9, fourth group 10.
        ExampleBlocks{
            "balance", "bal",
            {"    0.0500   25.0000  400",
             "    9    5    1",
             "    1    2    3",
             "   12    8    4",
             "    1    2    3",
             "    1    2    3    4",
             "   10.0000    0.0500    1.0000    0.0000",
             "    1.0000    0.0000   10.0000",
             "ACCELERATION",
             "   12  01100011  01100001",
             "   13  01100001  01100001",
             "VELOCITY    ",
             "    9  00001001  00001001",
             "DISPLACEMENT",
             "   13    2  00001001  00001001",
             "STRESS      ",
             "    4    101001  100",
             "    6    111111  100",
             "    9    001011  100",
             "   10    001011  100",
             "MATERIAL"},
            {"RDMBASE        0",
             kRuler,
             "BDFEML         9       5       1",
             "BDFFL          1       2       3",
             "BDFEMR        12       8       4",
             "BDFFR          1       2       3",
             "BDBASE         1       2       3       4",
             kRuler,
             "PROPCTRL       0       4   5.000   0.650   0.650   0.650       1       0",
             "+        10.0000  0.0500  1.0000  0.0000",
             "OPCTRL         2       0       0       0       0       3       1       0       0",
             "+              0.0500000      25.0000000     400",
             "+         1.0000  0.0000 10.0000",
             "ACCELE         2",
             "      12       0  011011  000000  011001          000000",
             "      13       0  011001  000000  011001          000000",
             "VELOCI         1",
             "       9       0  001001  000000  001001          000000",
             "DISPLA         1",
             "      13       2  001001  000000  001001          000000",
             "PROPERTY       2"},
            {"STSOLD         1",
             "       4          100001  000001       1",
             "STBEAM         1",
             "       6          011110               1",
             "STSPRG         2",
             "       9          101010               1",
             "      10          101010               1"}},
        // The line that NSKIP passes over comes before the lists; list 2 holds two nodes.
        // ".FLO" gives two values and row 95; ".FRO" and ".MMO" give none. Elements: solids
        // 1-3, beam 4, spring 5, fourth group 6.
        ExampleBlocks{
            "unbalance", "unb",
            {"    0.0200   20.0000  300",
             "    7    4    1",
             "    1    2    3",
             "    6    3",
             "    1    2",
             "    1    2    3",
             "    8.0000    0.0500    1.0000",
             "    1.0000    5.0000",
             "ACCELERATION",
             "    8  01100011  01000001",
             "DISPLACEMENT",
             "   10    2  00001001  00001001",
             "STRESS      ",
             "    1    111000  100",
             "    4    001110  100",
             "    6    001011  100",
             "MATERIAL"},
            {"RDMBASE        0",
             kRuler,
             "BDFEML         7       4       1",
             "BDFFL          1       2       3",
             "BDFEMR         6       3",
             "BDFFR          1       2",
             "BDBASE         1       2       3",
             kRuler,
             "PROPCTRL       0       3   5.000   0.650   0.650   0.650       1       0",
             "+         8.0000  0.0500  1.0000",
             "OPCTRL         2       0       0       0       0       2       1       0       0",
             "+              0.0200000      20.0000000     300",
             "+         1.0000  5.0000",
             "ACCELE         1",
             "       8       0  011011  000000  010001          000000",
             "DISPLA         1",
             "      10       2  001001  000000  001001          000000",
             "PROPERTY       2"},
            {"STSOLD         1",
             "       1          101001  000000       1",
             "STBEAM         1",
             "       4          011100               1",
             "STSPRG         1",
             "       6          101010               1"}}),
    [](const testing::TestParamInfo<ExampleBlocks>& info) { return std::string(info.param.folder); });

// A free-field deck without layers.
const std::vector<std::string> kFfaWithoutLayers = {
    "'DYNAFF TITLE'", "'FF SECOND'", "1", "0 3 0 7.5 0 0 0 0 0 0", "10 20 30 40 0.01 0 0 0",
    "EART", "FFWAVE.DAT", "(8F9.0)", "0.5 1.0 0", "1.0 1"};

// A deck with no elements and no nodes, whose lists need "+" lines (22 nodes fill two lines
// exactly, so the V6 deck is stepped back in the middle of the run), a negative list length,
// a skipped line before the lists, twelve property-control values and a ".MMO" whose first
// request line gives no flag.
TEST(MainModelRequestsWholeRun, ListsControlValuesAndRequestsOfASmallDeck) {
  TempDir dir;
  dir.write("m.FFA", deck(kFfaWithoutLayers));
  dir.write("m.MMA", deck({
      "1",
      "'DYNAREVIEW DECK'",
      "'A TEXT'",
      "0 0.0",
      "10 0 20 20 0.01 1.0 0.0 0",
      "SINE",
      "NONE",
      "'(8F9.0)'",
      "1.0",
      "10.0 0",
      "",
      // IBND2 22, -3, 12; nothing else
      "0 0 0 0 0 0 0 0 1 1 1 22 -3 12 1 0",
      // NPROP 12, NSKIP 1
      "12 0 0 0.0 0.0 0 0.0 0 1",
      "SKIPPED LINE",
      card_of(101, 122),
      card_of(1, 22),
      card_of(201, 212),
      card_of(1, 13)}));
  dir.write("m.MMO", deck({
      // two ACCELERATION, one DISPLACEMENT, two values, zero output-control reals, one STRESS
      "2 0 1 2 0.0 0.0 0 1 1",
      "2.5 3.5",
      "7",
      "8 3 0 0 0 1 0 0 0 0 1",
      "9 4 0 1 0 0 0 0",
      "3 1 0 1 0 0 1"}));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  EXPECT_EQ(dir.read("m.lst"),
            crlf({"", "INPUT FILE FOR Dravokline : ( BALANCE )", "", "   m.FFA", "   m.FFO", "",
                  "   ++++ WARNING ++++ file is not exist !", "", "   m.MMA", "   m.MMO", "", "",
                  "OUTPUT FILE FOR Tessaquint/2D :", "", "   m.v5tqin", "   m.v6tqin", "", "",
                  "WAVE FILE NAME : ( SINE )", "", "", "Normal End --- CONV-DRAVOKLINE"}));

  // From the one-blank line before rows 92 to 95 on. The first request line gives N only:
  // its flags are 0. The displacement line's first parse leaves 4 in f1 and 1 in f3, which
  // the second parse replaces; f4 to f6 are 0.
  expect_block(dir.read("m.v5tqin"), {
      " ",
      "    0    0    0    2    0         1",
      "    0    0    0    0    0    0    0    0    0    0    0    0",
      "    2    0    1    1",
      "    0.0000    0.0000    0",
      i5_line(101, 116),
      i5_line(117, 122),
      i5_line(1, 16),
      i5_line(17, 22),
      "",
      "",
      i5_line(201, 212),
      "    1.0000    2.0000    3.0000    4.0000    5.0000    6.0000    7.0000    8.0000",
      "    9.0000   10.0000   11.0000   12.0000",
      "    2.5000    3.5000",
      "ACCELERATION",
      "    7  00000001  00000001",
      "    8  01100001  00100001",
      "DISPLACEMENT",
      "    9    4  00001001  00000001",
      "STRESS      ",
      "    3    101001  100"});

  // Row 95 holds zeros, which take their defaults 0.1, 50 and 300.
  expect_block(dir.read("m.v6tqin"), {
      "RDMBASE        0",
      kRuler,
      i8_line("BDFEML", 101, 111),
      i8_line("+", 112, 122),
      i8_line("BDFFL", 1, 11),
      i8_line("+", 12, 22),
      "BDFEMR  ",
      "BDFFR   ",
      i8_line("BDBASE", 201, 211),
      i8_line("+", 212, 212),
      kRuler,
      "PROPCTRL       0      12   5.000   0.650   0.650   0.650       1       0",
      "+       " "  1.0000  2.0000  3.0000  4.0000  5.0000  6.0000  7.0000  8.0000  9.0000"
      " 10.0000 11.0000",
      "+        12.0000",
      "OPCTRL         2       0       0       0       0       2       1       0       0",
      "+              0.1000000      50.0000000     300",
      "+         2.5000  3.5000",
      "ACCELE         2",
      "       7       0  000001  000000  000001          000000",
      "       8       0  011001  000000  001001          000000",
      "DISPLA         1",
      "       9       4  001001  000000  000001          000000"});
}

}  // namespace
