// The end of the main-model conversion run on its own: the free-field soil columns that the
// free-field conversion left in the card table, the request blocks of the free-field
// companion files and the closing line of the V5 deck.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/units.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using mm_test::kMsolidRuler;

namespace {

// One free-field layer as the free-field conversion leaves it: the 10-column row as text
// and the values of the 16-column row.
struct Layer {
  std::string row10;
  std::int32_t number;
  std::int32_t set;
  double height;
  std::array<double, 5> q;
};

// Layers of a soil column and the V6 lines they give, worked out column by column:
// soil-property line "(I8,2F16.7,1P,2E16.7,0P,F16.5,I8)", layer line "(3I8,F16.7,4I8)".
const Layer kSand{"    1    1    4.0000    0.45001.9000E+005.8000E+056.0000E+04    0.0200", 1, 1, 4.0,
                  {0.45, 1.9, 5.8e5, 6.0e4, 0.02}};
const std::string kSandSoil =
    "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0";
const std::string kSandSoilFeet =
    "       1       0.4500000       1.9000000   5.8000000E+08   6.0000000E+07         0.02000       0";
const std::string kSandLayer = "       1       0       1       4.0000000       1       1       0       0";

const Layer kClay{"    2    2    4.0000    0.48001.7000E+009.9000E+054.0000E+04    0.0300", 2, 2, 4.0,
                  {0.48, 1.7, 9.9e5, 4.0e4, 0.03}};
const std::string kClaySoil =
    "       2       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0";
const std::string kClayLayer = "       2       0       2       4.0000000       2       2       0       0";

// The layer under the column: a set of -100 goes to the marker field.
const Layer kRock{"    3 -100    0.0000    0.35002.1000E+002.4000E+068.0000E+05    0.0100", 3, -100, 0.0,
                  {0.35, 2.1, 2.4e6, 8.0e5, 0.01}};
const std::string kRockSoil =
    "       3       0.3500000       2.1000000   2.4000000E+06   8.0000000E+05         0.01000       0";
const std::string kRockSoilFeet =
    "       3       0.3500000       2.1000000   2.4000000E+09   8.0000000E+08         0.01000       0";
const std::string kRockLayer = "       3    -100       3       0.0000000       0       0       0       0";

// Sets next to -100 keep their place in the set fields.
const Layer kSetMinus99{"    4  -99    2.5000    0.40001.8000E+001.0000E+052.0000E+04    0.0500", 4, -99, 2.5,
                        {0.4, 1.8, 1.0e5, 2.0e4, 0.05}};
const std::string kSetMinus99Layer = "       4       0       4       2.5000000     -99     -99       0       0";
const Layer kSet100{"    5  100   12.2500    0.40001.8000E+001.0000E+052.0000E+04    0.0500", 5, 100, 12.25,
                    {0.4, 1.8, 1.0e5, 2.0e4, 0.05}};
const std::string kSet100Layer = "       5       0       5      12.2500000     100     100       0       0";
const std::string kSetMinus99Soil =
    "       4       0.4000000       1.8000000   1.0000000E+05   2.0000000E+04         0.05000       0";
const std::string kSet100Soil =
    "       5       0.4000000       1.8000000   1.0000000E+05   2.0000000E+04         0.05000       0";

// A layer whose 16-column row holds more digits than its 10-column row shows: the V6 lines
// carry the eight significant digits of the 16-column row.
const Layer kPrecise{"    1    2    3.3333    0.12351.2346E+002.0000E+043.0000E+03    0.0500", 1, 2,
                     3.33333333, {0.123456789, 1.23456789, 2.0e4, 3.0e3, 0.05}};
const std::string kPreciseSoil =
    "       1       0.1234568       1.2345679   2.0000000E+04   3.0000000E+03         0.05000       0";
const std::string kPreciseLayer = "       1       0       1       3.3333333       2       2       0       0";

const std::string kClosingLine = "    0";

// The sections' units opened, the companion units known, and the layer rows filled by hand.
class FreeFieldPart : public mm_test::SectionFixture {
 public:
  MainModelState& prepare(int ibal, std::array<int, 3> lay, int ffn2, double unitw = 1.0) {
    IBAL = ibal;
    MainModelState& s = open("");
    for (int i = 1; i <= 4; ++i) s.companions.OO(i) = 20 + i;
    for (int i = 1; i <= 3; ++i) s.free_field.LAY(i) = lay[static_cast<std::size_t>(i - 1)];
    s.free_field.FFN(2) = ffn2;
    s.unit_system.UNITW = unitw;
    return s;
  }

  // The layers of the left (or only) deck from row 100 and 500, or of the right deck from
  // rows 300 and 700.
  void put_layers(int row10, int row16, const std::vector<Layer>& layers) {
    if (layers.empty()) return;
    conv::set_row(*LINE, row10, "FREEFIELD");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      const int r = static_cast<int>(i) + 1;
      conv::set_row(*LINE, row10 + r, l.row10);
      conv::write_row(*LINE, row16 + r, "(2I8,1P,6E16.7)",
                      {l.number, l.set, l.height, l.q[0], l.q[1], l.q[2], l.q[3], l.q[4]});
    }
  }
  void put_left_layers(const std::vector<Layer>& layers) { put_layers(100, 500, layers); }
  void put_right_layers(const std::vector<Layer>& layers) { put_layers(300, 700, layers); }

  // A companion file of `lines` opened on `unit`.
  void companion(int unit, const std::string& name, const std::vector<std::string>& lines) {
    dir.write(name, deck(lines));
    conv::open_for_reading(unit, (dir / name).string());
  }

  // Runs the section; the fatal error it ends with, or number 0 when it ends normally.
  conv::FatalError run(MainModelState& s) {
    try {
      conv::write_free_field_part(s);
    } catch (const conv::FatalError& error) {
      return error;
    }
    return {};
  }

  // Runs the section, expects a normal end and compares both decks byte for byte.
  void expect_decks(MainModelState& s, const std::vector<std::string>& v5,
                    const std::vector<std::string>& v6) {
    EXPECT_EQ(run(s).number, 0);
    EXPECT_EQ(finished_file("m.v5tqin"), crlf(v5));
    EXPECT_EQ(dir.read("m.v6tqin"), v6.empty() ? "" : crlf(v6));
  }
};

// ---------------------------------------------------------------------------------------
// Soil columns

struct ColumnCase {
  const char* name;
  int ibal;
  std::array<int, 3> lay;
  int ffn2;
  double unitw;
  std::vector<Layer> left;
  std::vector<Layer> right;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class SoilColumns : public FreeFieldPart, public testing::WithParamInterface<ColumnCase> {};

TEST_P(SoilColumns, ReachBothDecks) {
  const ColumnCase& c = GetParam();
  MainModelState& s = prepare(c.ibal, c.lay, c.ffn2, c.unitw);
  put_left_layers(c.left);
  put_right_layers(c.right);
  expect_decks(s, c.v5, c.v6);
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, SoilColumns,
    testing::Values(
        ColumnCase{.name = "NoFreeFieldLayers",
                   .ibal = 1, .lay = {0, 0, 0}, .ffn2 = 0, .unitw = 1.0,
                   .left = {}, .right = {},
                   .v5 = {kClosingLine},
                   .v6 = {}},
        // The one deck serves both sides: the V6 deck receives its column twice.
        ColumnCase{.name = "BalanceColumnOnBothSides",
                   .ibal = 1, .lay = {3, 0, 0}, .ffn2 = 3, .unitw = 1.0,
                   .left = {kSand, kClay, kRock}, .right = {},
                   .v5 = {"FREEFIELD", kSand.row10, kClay.row10, kRock.row10, kClosingLine},
                   .v6 = {"FFLMS          3", kMsolidRuler, kSandSoil, kClaySoil, kRockSoil,
                          "FFLEFT  ", kSandLayer, kClayLayer, kRockLayer,
                          "FFRMS          3", kMsolidRuler, kSandSoil, kClaySoil, kRockSoil,
                          "FFRIGHT ", kSandLayer, kClayLayer, kRockLayer}},
        ColumnCase{.name = "FeetUnitsScaleS3mvAndGmvOfBothBalanceColumns",
                   .ibal = 1, .lay = {1, 0, 0}, .ffn2 = 1, .unitw = 1000.0,
                   .left = {kSand}, .right = {},
                   .v5 = {"FREEFIELD", kSand.row10, kClosingLine},
                   .v6 = {"FFLMS          1", kMsolidRuler, kSandSoilFeet, "FFLEFT  ", kSandLayer,
                          "FFRMS          1", kMsolidRuler, kSandSoilFeet, "FFRIGHT ", kSandLayer}},
        ColumnCase{.name = "UnbalanceLeftAndRightDecks",
                   .ibal = 2, .lay = {0, 2, 1}, .ffn2 = 2, .unitw = 1000.0,
                   .left = {kSand, kClay}, .right = {kRock},
                   .v5 = {"FREEFIELD", kSand.row10, kClay.row10, "FREEFIELD", kRock.row10, kClosingLine},
                   .v6 = {"FFLMS          2", kMsolidRuler, kSandSoilFeet,
                          "       2       0.4800000       1.7000000   9.9000000E+08   4.0000000E+07         0.03000       0",
                          "FFLEFT  ", kSandLayer, kClayLayer,
                          "FFRMS          1", kMsolidRuler, kRockSoilFeet, "FFRIGHT ", kRockLayer}},
        // Neither deck declared its own side: the left column goes under the right keywords,
        // and so does the right column.
        ColumnCase{.name = "UnbalanceWithoutLeftSideCountUsesRightKeywordsTwice",
                   .ibal = 2, .lay = {0, 1, 1}, .ffn2 = 0, .unitw = 1.0,
                   .left = {kSand}, .right = {kClay},
                   .v5 = {"FREEFIELD", kSand.row10, "FREEFIELD", kClay.row10, kClosingLine},
                   .v6 = {"FFRMS          1", kMsolidRuler, kSandSoil, "FFRIGHT ", kSandLayer,
                          "FFRMS          1", kMsolidRuler, kClaySoil, "FFRIGHT ", kClayLayer}},
        ColumnCase{.name = "UnbalanceLeftDeckWithoutLayers",
                   .ibal = 2, .lay = {0, 0, 2}, .ffn2 = 0, .unitw = 1.0,
                   .left = {}, .right = {kClay, kRock},
                   .v5 = {"FREEFIELD", kClay.row10, kRock.row10, kClosingLine},
                   .v6 = {"FFRMS          2", kMsolidRuler, kClaySoil, kRockSoil,
                          "FFRIGHT ", kClayLayer, kRockLayer}},
        // The right rows are not looked at when the ".FRA" deck declares no layers.
        ColumnCase{.name = "UnbalanceRightDeckWithoutLayers",
                   .ibal = 2, .lay = {0, 1, 0}, .ffn2 = 1, .unitw = 1.0,
                   .left = {kSand}, .right = {kRock},
                   .v5 = {"FREEFIELD", kSand.row10, kClosingLine},
                   .v6 = {"FFLMS          1", kMsolidRuler, kSandSoil, "FFLEFT  ", kSandLayer}},
        ColumnCase{.name = "V6ValuesComeFromTheSixteenColumnRows",
                   .ibal = 2, .lay = {0, 1, 0}, .ffn2 = 1, .unitw = 1.0,
                   .left = {kPrecise}, .right = {},
                   .v5 = {"FREEFIELD", kPrecise.row10, kClosingLine},
                   .v6 = {"FFLMS          1", kMsolidRuler, kPreciseSoil, "FFLEFT  ", kPreciseLayer}},
        ColumnCase{.name = "OnlyASetOfExactlyMinus100IsAMarker",
                   .ibal = 2, .lay = {0, 3, 0}, .ffn2 = 3, .unitw = 1.0,
                   .left = {kSetMinus99, kRock, kSet100}, .right = {},
                   .v5 = {"FREEFIELD", kSetMinus99.row10, kRock.row10, kSet100.row10, kClosingLine},
                   .v6 = {"FFLMS          3", kMsolidRuler, kSetMinus99Soil, kRockSoil,
                          kSet100Soil,
                          "FFLEFT  ", kSetMinus99Layer, kRockLayer, kSet100Layer}}),
    conv_test::CaseName());

// Rows that are not in use are passed over: a gap inside a row group does not end it.
TEST_F(FreeFieldPart, BlankRowsInsideAColumnArePassedOver) {
  MainModelState& s = prepare(1, {2, 0, 0}, 2);
  put_left_layers({kSand, kClay});
  // Move the second layer's rows further down, leaving blank rows between.
  conv::set_row(*LINE, 150, conv::row_text(*LINE, 102));
  conv::set_row(*LINE, 650, conv::row_text(*LINE, 502));
  conv::set_row(*LINE, 102, "");
  conv::set_row(*LINE, 502, "");
  expect_decks(s, {"FREEFIELD", kSand.row10, kClay.row10, kClosingLine},
               {"FFLMS          2", kMsolidRuler, kSandSoil, kClaySoil, "FFLEFT  ", kSandLayer, kClayLayer,
                "FFRMS          2", kMsolidRuler, kSandSoil, kClaySoil, "FFRIGHT ", kSandLayer, kClayLayer});
}

// A layer number too wide for the 8 columns of its 16-column row was written there as
// asterisks; the read-back has no error branch, so the first pass ends the run with the input
// conversion error after the head and the ruler.
TEST_F(FreeFieldPart, LayerNumberTooWideForItsSixteenColumnRowEndsTheRun) {
  MainModelState& s = prepare(1, {1, 0, 0}, 1);
  put_left_layers({kSand});
  conv::set_row(*LINE, 501, "********" + std::string(conv::row_text(*LINE, 501).substr(8)));
  EXPECT_EQ(run(s).number, conv::kErrConversion);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"FREEFIELD", kSand.row10}));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({"FFLMS          1", kMsolidRuler}));
}

// A deck of 199 layers fills its row groups exactly: 200 copy lines and 199 lines in each
// pass of each column.
TEST_F(FreeFieldPart, ColumnOf199LayersFillsItsRowGroups) {
  MainModelState& s = prepare(1, {199, 0, 0}, 199);
  std::vector<Layer> layers;
  for (int r = 1; r <= 199; ++r) {
    layers.push_back(Layer{"LAYER ROW " + std::to_string(r), r, 1, static_cast<double>(r),
                           {0.4, 1.8, 1.0e5, 2.0e4, 0.05}});
  }
  put_left_layers(layers);
  EXPECT_EQ(run(s).number, 0);

  std::vector<std::string> v5 = {"FREEFIELD"};
  for (const Layer& l : layers) v5.push_back(l.row10);
  v5.push_back(kClosingLine);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(v5));

  const std::string v6 = dir.read("m.v6tqin");
  std::vector<std::string> lines;
  for (std::size_t at = 0, next; (next = v6.find("\r\n", at)) != std::string::npos; at = next + 2) {
    lines.push_back(v6.substr(at, next - at));
  }
  // Each column: head, ruler, 199 soil lines, layer head, 199 layer lines.
  ASSERT_EQ(lines.size(), 2u * (2 + 199 + 1 + 199));
  EXPECT_EQ(lines[0], "FFLMS        199");
  EXPECT_EQ(lines[2 + 198],
            "     199       0.4000000       1.8000000   1.0000000E+05   2.0000000E+04         0.05000       0");
  EXPECT_EQ(lines[201], "FFLEFT  ");
  EXPECT_EQ(lines[202], "       1       0       1       1.0000000       1       1       0       0");
  EXPECT_EQ(lines[400], "     199       0     199     199.0000000       1       1       0       0");
  EXPECT_EQ(lines[401], "FFRMS        199");
  EXPECT_EQ(lines[602], "FFRIGHT ");
  EXPECT_EQ(lines[801], "     199       0     199     199.0000000       1       1       0       0");
}

// ---------------------------------------------------------------------------------------
// Request lines by kind and side

struct RequestCase {
  const char* name;
  int kind;
  bool left;
  std::string line;
  std::string v5;
  std::string v6;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class RequestLines : public FreeFieldPart, public testing::WithParamInterface<RequestCase> {};

const std::array<std::string, 4> kResponseNames = {"ACCELERATION", "VELOCITY    ", "DISPLACEMENT",
                                                   "STRESS      "};

TEST_P(RequestLines, GiveOneLineInEachDeck) {
  const RequestCase& c = GetParam();
  const std::array<std::string, 4> left_keywords = {"FFACCL  ", "FFVELL  ", "FFDSPL  ", "FFSTRL  "};
  const std::array<std::string, 4> right_keywords = {"FFACCR  ", "FFVELR  ", "FFDSPR  ", "FFSTRR  "};
  const auto k = static_cast<std::size_t>(c.kind - 1);
  // Left: a BALANCE model and its ".FFO"; right: an UNBALANCE model whose ".FRA" deck has
  // layers (none of them in the card table here) and its ".FRO".
  MainModelState& s = c.left ? prepare(1, {0, 0, 0}, 0) : prepare(2, {0, 0, 1}, 0);
  const int row = c.left ? 1 : 3;
  s.companions.KFOUT(row, c.kind) = 1;
  companion(c.left ? 21 : 23, c.left ? "m.FFO" : "m.FRO", {c.line});
  expect_decks(s, {kResponseNames[k], c.v5, kClosingLine},
               {(c.left ? left_keywords : right_keywords)[k] + "       1", c.v6});
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, RequestLines,
    testing::Values(
        RequestCase{"AccelerationLeft", 1, true, "12 1 0 1 0 0 1 1 0 0 1",
                    "   12  01100001  01100011", "      12       0  011001  000000  011011"},
        RequestCase{"AccelerationRight", 1, false, "12 1 0 1 0 0 1 1 0 0 1",
                    "   12  01100001  01100011", "      12       0  011001  000000  011011"},
        RequestCase{"FlagsAboveOneBecomeOne", 1, true, "12 5 0 7 0 0 2 9 0 0 3",
                    "   12  01100001  01100011", "      12       0  011001  000000  011011"},
        RequestCase{"AccelerationFoldsF3ToF5AndF8ToF10", 1, true, "3 0 0 0 0 1 0 0 1 0 0",
                    "    3  00100001  00100001", "       3       0  001001  000000  001001"},
        RequestCase{"VelocityUsesF1ToF6Only", 2, true, "4 0 1 0 0 0 0 1 1 1 1",
                    "    4  00001001  00000001", "       4       0  001001  000000  000001"},
        RequestCase{"VelocityRight", 2, false, "4 0 0 0 1 0 0",
                    "    4  00000001  00001001", "       4       0  000001  000000  001001"},
        RequestCase{"DisplacementLeft", 3, true, "5 9 1 0 0 0 0 1",
                    "    5    9  00001001  00001001", "       5       9  001001  000000  001001"},
        RequestCase{"DisplacementRight", 3, false, "5 9 0 0 0 0 1 0",
                    "    5    9  00000001  00001001", "       5       9  000001  000000  001001"},
        // Of "5 9 0 0 1" the first parse leaves 1 in f4 and the second parse does not reach
        // f4, so the second group shows it.
        RequestCase{"ShortDisplacementLineKeepsF4OfTheFirstParse", 3, true, "5 9 0 0 1",
                    "    5    9  00001001  00001001", "       5       9  001001  000000  001001"},
        RequestCase{"StressLeftEndsWithTheLargestOfF7ToF9", 4, true, "7 1 0 1 1 0 1 0 0 0",
                    "    7    101101  000", "       7          100001  100001       0"},
        RequestCase{"StressLeftWithF8Set", 4, true, "7 1 0 1 1 0 1 0 3 0",
                    "    7    101101  100", "       7          100001  100001       1"},
        RequestCase{"StressLeftIgnoresF10", 4, true, "7 1 0 1 1 0 1 0 0 0 1",
                    "    7    101101  000", "       7          100001  100001       0"},
        RequestCase{"StressRightEndsWithOne", 4, false, "7 1 0 1 1 0 1 0 0 0",
                    "    7    101101  100", "       7          100001  100001       1"},
        RequestCase{"NegativeFlagsFillTheirFieldsWithAsterisks", 4, true, "7 -1 -1 -1 0 0 0 0 0 0",
                    "    7    ***000  000", "       7          ******  000000       0"},
        RequestCase{"LargestOfThreeNegativeFlagsIsNegative", 2, true, "4 -1 -1 -1 -1 0 0",
                    "    4  0000*001  00000001", "       4       0  00*001  000000  000001"},
        RequestCase{"PointNumberTooWideForFiveColumns", 1, true, "123456 1 0 1 0 0 1 1 0 0 1",
                    "*****  01100001  01100011", "  123456       0  011001  000000  011011"}),
    conv_test::CaseName());

// ---------------------------------------------------------------------------------------
// Blocks of one side

// The ".FFO" of a BALANCE model: the kinds in their order, each block with the lines its count
// calls for, read one after the other from the file; a kind of count 0 gives no block.
TEST_F(FreeFieldPart, LeftBlocksReadTheirLinesKindByKind) {
  MainModelState& s = prepare(1, {0, 0, 0}, 0);
  s.companions.KFOUT(1, 1) = 2;
  s.companions.KFOUT(1, 2) = 1;
  s.companions.KFOUT(1, 3) = 0;
  s.companions.KFOUT(1, 4) = 1;
  // Names that an earlier section left are set again.
  s.companions.RESPNAME(1) = "SOMETHING";
  companion(21, "m.FFO",
            {"1 1 0 0 0 0 0 0 0 0 0",
             "3 0 1 0 0 0 0 0 0 0 0",
             "8",  // N only: the flags of the line before stay
             "2 1 1 1 1 1 1 1 0 0",
             "99 1 1 1 1 1 1 1 1 1 1"});  // after the counted lines: not read
  expect_decks(s,
               {"ACCELERATION", "    1  01000001  00000001", "    3  00000011  00000001",
                "VELOCITY    ", "    8  00001001  00000001",
                "STRESS      ", "    2    111111  100", kClosingLine},
               {"FFACCL         2", "       1       0  010001  000000  000001",
                "       3       0  000011  000000  000001",
                "FFVELL         1", "       8       0  001001  000000  000001",
                "FFSTRL         1", "       2          101001  101001       1"});
}

// The first request line of the left side gives nothing ("/"): N, S and the flags are 0.
// The right side has no line before it of its own: its first line, which gives N alone,
// keeps the flags the left side's last line left (f1 to f9 of the stress line; f10 was
// never given).
TEST_F(FreeFieldPart, RightRequestsStartFromWhatTheLeftRequestsLeft) {
  MainModelState& s = prepare(2, {0, 0, 1}, 0);
  s.companions.KFOUT(2, 3) = 1;
  s.companions.KFOUT(2, 4) = 1;
  s.companions.KFOUT(3, 1) = 1;
  companion(22, "m.FLO", {"/", "7 1 1 1 1 1 1 1 1 1"});
  companion(23, "m.FRO", {"9"});
  expect_decks(s,
               {"DISPLACEMENT", "    0    0  00000001  00000001",
                "STRESS      ", "    7    111111  100",
                "ACCELERATION", "    9  01100011  01100011", kClosingLine},
               {"FFDSPL         1", "       0       0  000001  000000  000001",
                "FFSTRL         1", "       7          101001  101001       1",
                "FFACCR         1", "       9       0  011011  000000  011011"});
}

// The left requests come from the companion file of the balance mode.
TEST_F(FreeFieldPart, LeftRequestsOfAnUnbalanceModelComeFromTheLeftFile) {
  MainModelState& s = prepare(2, {0, 0, 0}, 0);
  s.companions.KFOUT(2, 3) = 1;
  companion(21, "m.FFO", {"1 1 1 1 1 1 1"});
  companion(22, "m.FLO", {"6 2 0 0 1 0 0 0"});
  expect_decks(s, {"DISPLACEMENT", "    6    2  00001001  00000001", kClosingLine},
               {"FFDSPL         1", "       6       2  001001  000000  000001"});
}

struct RightCase {
  const char* name;
  int lay3;
  std::array<int, 4> fro_counts;
  std::array<int, 4> mmo_counts;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }

class RightBlocks : public FreeFieldPart, public testing::WithParamInterface<RightCase> {};

TEST_P(RightBlocks, FollowTheRightCountsAndTheMainModelRequests) {
  const RightCase& c = GetParam();
  MainModelState& s = prepare(2, {0, 0, c.lay3}, 0);
  for (int k = 1; k <= 4; ++k) {
    s.companions.KFOUT(3, k) = c.fro_counts[static_cast<std::size_t>(k - 1)];
    s.companions.K4(k) = c.mmo_counts[static_cast<std::size_t>(k - 1)];
  }
  companion(23, "m.FRO", {"1 1 0 0 0 0 0 0 0 0 0"});
  expect_decks(s, c.v5, c.v6);
}

const std::string kRightAccelerationV5 = "    1  01000001  00000001";
const std::string kRightAccelerationV6 = "       1       0  010001  000000  000001";

INSTANTIATE_TEST_SUITE_P(
    MainModel, RightBlocks,
    testing::Values(
        RightCase{"OnlyTheKindsWithRequests", 1, {1, 0, 0, 0}, {0, 0, 0, 0},
                  {"ACCELERATION", kRightAccelerationV5, kClosingLine},
                  {"FFACCR         1", kRightAccelerationV6}},
        RightCase{"MainModelRequestsGiveEveryKindItsBlock", 1, {1, 0, 0, 0}, {0, 0, 0, 2},
                  {"ACCELERATION", kRightAccelerationV5, "VELOCITY    ", "DISPLACEMENT", "STRESS      ",
                   kClosingLine},
                  {"FFACCR         1", kRightAccelerationV6, "FFVELR         0", "FFDSPR         0",
                   "FFSTRR         0"}},
        RightCase{"NegativeCountGivesAHeadWithoutLines", 1, {1, -2, 0, 0}, {1, 0, 0, 0},
                  {"ACCELERATION", kRightAccelerationV5, "VELOCITY    ", "DISPLACEMENT", "STRESS      ",
                   kClosingLine},
                  {"FFACCR         1", kRightAccelerationV6, "FFVELR        -2", "FFDSPR         0",
                   "FFSTRR         0"}},
        RightCase{"NoRightCountsWhateverTheMainModelRequests", 1, {0, 0, 0, 0}, {1, 1, 1, 1},
                  {kClosingLine}, {}},
        RightCase{"RightDeckWithoutLayersWritesNoRightRequests", 0, {1, 0, 0, 0}, {0, 0, 0, 0},
                  {kClosingLine}, {}},
        // Only a count of exactly 0 ends the conversion after the left requests.
        RightCase{"NegativeRightLayerCountStillWritesRightRequests", -1, {1, 0, 0, 0}, {0, 0, 0, 0},
                  {"ACCELERATION", kRightAccelerationV5, kClosingLine},
                  {"FFACCR         1", kRightAccelerationV6}}),
    conv_test::CaseName());

// In an UNBALANCE model the parts follow each other: left column, left requests, right
// column, right requests, closing line.
TEST_F(FreeFieldPart, UnbalancePartsComeInTheirOrder) {
  MainModelState& s = prepare(2, {0, 1, 1}, 1);
  put_left_layers({kSand});
  put_right_layers({kClay});
  s.companions.KFOUT(2, 1) = 1;
  s.companions.KFOUT(3, 4) = 1;
  companion(22, "m.FLO", {"1 1 0 0 0 0 0 0 0 0 0"});
  companion(23, "m.FRO", {"3 1 1 1 1 1 1 1 1 1 1"});
  expect_decks(s,
               {"FREEFIELD", kSand.row10, "ACCELERATION", "    1  01000001  00000001",
                "FREEFIELD", kClay.row10, "STRESS      ", "    3    111111  100", kClosingLine},
               {"FFLMS          1", kMsolidRuler, kSandSoil, "FFLEFT  ", kSandLayer,
                "FFACCL         1", "       1       0  010001  000000  000001",
                "FFRMS          1", kMsolidRuler, kClaySoil, "FFRIGHT ", kClayLayer,
                "FFSTRR         1", "       3          101001  101001       1"});
}

// In a BALANCE model the requests follow the second column and the closing line follows them.
TEST_F(FreeFieldPart, BalanceRequestsFollowBothColumns) {
  MainModelState& s = prepare(1, {1, 0, 0}, 1);
  put_left_layers({kRock});
  s.companions.KFOUT(1, 2) = 1;
  companion(21, "m.FFO", {"1 0 0 0 1 0 0"});
  expect_decks(s, {"FREEFIELD", kRock.row10, "VELOCITY    ", "    1  00000001  00001001", kClosingLine},
               {"FFLMS          1", kMsolidRuler, kRockSoil, "FFLEFT  ", kRockLayer,
                "FFRMS          1", kMsolidRuler, kRockSoil, "FFRIGHT ", kRockLayer,
                "FFVELL         1", "       1       0  000001  000000  001001"});
}

// ---------------------------------------------------------------------------------------
// A companion file that ends before its counted request lines ends the run

struct EndCase {
  const char* name;
  std::function<MainModelState&(FreeFieldPart&)> set_up;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MissingRequestLines : public FreeFieldPart, public testing::WithParamInterface<EndCase> {};

TEST_P(MissingRequestLines, EndTheRunWithTheEndOfFileError) {
  const EndCase& c = GetParam();
  MainModelState& s = c.set_up(*this);
  EXPECT_EQ(run(s).number, conv::kErrEndOfFile);
  // The decks keep what was written before, the block head included; no closing line.
  EXPECT_EQ(finished_file("m.v5tqin"), c.v5.empty() ? "" : crlf(c.v5));
  EXPECT_EQ(dir.read("m.v6tqin"), c.v6.empty() ? "" : crlf(c.v6));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, MissingRequestLines,
    testing::Values(
        EndCase{"LeftFileShorterThanItsCount",
                [](FreeFieldPart& f) -> MainModelState& {
                  MainModelState& s = f.prepare(1, {0, 0, 0}, 0);
                  s.companions.KFOUT(1, 1) = 2;
                  f.companion(21, "m.FFO", {"1 1 0 0 0 0 0 0 0 0 0"});
                  return s;
                },
                {"ACCELERATION", "    1  01000001  00000001"},
                {"FFACCL         2", "       1       0  010001  000000  000001"}},
        EndCase{"RightFileWithoutRequestLines",
                [](FreeFieldPart& f) -> MainModelState& {
                  MainModelState& s = f.prepare(2, {0, 0, 1}, 0);
                  s.companions.KFOUT(3, 3) = 1;
                  f.companion(23, "m.FRO", {});
                  return s;
                },
                {"DISPLACEMENT"},
                {"FFDSPR         1"}},
        EndCase{"CountsWithoutAnOpenFile",
                [](FreeFieldPart& f) -> MainModelState& {
                  MainModelState& s = f.prepare(1, {0, 0, 0}, 0);
                  s.companions.KFOUT(1, 4) = 1;
                  return s;
                },
                {"STRESS      "},
                {"FFSTRL         1"}}),
    conv_test::CaseName());

}  // namespace
