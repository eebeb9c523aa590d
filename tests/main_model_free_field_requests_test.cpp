// The request blocks of the free-field companion files run on their own: the lines of each
// response kind and side in both decks, the blocks of one side read kind by kind, the right
// side's blocks as the right counts and the main model's requests call for them, and a file
// that ends before its counted lines.
#include <gtest/gtest.h>

#include <array>
#include <functional>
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

namespace {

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

TEST_P(RightBlocks, FollowRightCountsAndRequests) {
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
