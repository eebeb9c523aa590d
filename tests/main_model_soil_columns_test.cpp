// The free-field soil columns run on their own: the 10-column layer rows copied to the V5
// deck and the soil-property and layer blocks of the V6 deck, parsed from the 16-column
// rows, for BALANCE and UNBALANCE models; and the order of the parts that end the
// conversion, columns, free-field requests and the closing line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "free_field_part_fixture.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::FreeFieldPart;
using mm_test::kClosingLine;
using mm_test::kMsolidRuler;
using mm_test::Layer;

namespace {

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

}  // namespace
