// The output requests of the ".MMO" companion file and the V6 stress blocks, run on their own:
// the digit groups of each response kind in both decks, flags limited and folded, lines that
// keep what the line before left, a file that ends early, the stress requests kept in STR and
// their blocks by element group, and STR's bound.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/fatal.hpp"
#include "records/units.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using conv_test::caught;

namespace {

// Columns 1 to 8 of one row of STR: the element and its six flags, and the constant 1.
using StressRow = std::array<int, 8>;

class RequestSections : public mm_test::SectionFixture {
 protected:
  // Opens the outputs and, unless `mmo` is empty, the ".MMO"; takes the entry values and the
  // companion files' first lines, as the conversion does before the requests.
  MainModelState& prepare(const std::vector<std::string>& mmo) {
    MainModelState& s = open("");
    if (!mmo.empty()) {
      dir.write("m.MMO", deck(mmo));
      conv::open_for_reading(24, (dir / "m.MMO").string());
    }
    conv::take_entry_values(s);
    conv::read_companion_first_lines(s);
    return s;
  }
};

// ---------------------------------------------------------------------------------------------
// Output requests of the ".MMO"

struct RequestCase {
  const char* name;
  std::vector<std::string> mmo;  // the ".MMO" file; none when empty
  std::vector<std::string> v5;
  std::vector<std::string> v6;
  std::vector<StressRow> stored = {};
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class OutputRequests : public RequestSections, public testing::WithParamInterface<RequestCase> {};

TEST_P(OutputRequests, WriteEachKindInBothDecks) {
  const RequestCase& c = GetParam();
  MainModelState& s = prepare(c.mmo);
  conv::write_output_requests(s);

  for (std::size_t r = 0; r < c.stored.size(); ++r) {
    for (int col = 1; col <= 8; ++col) {
      EXPECT_EQ(s.stress.STR(static_cast<int>(r) + 1, col),
                c.stored[r][static_cast<std::size_t>(col - 1)])
          << "STR(" << r + 1 << "," << col << ")";
    }
    EXPECT_EQ(s.stress.STR(static_cast<int>(r) + 1, 9), 0);
  }
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(c.v5));
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
}

const std::string kAccelerationLine = "12 1 1 1 0 0 1 0 0 0 1";
const std::string kAccelerationV5 = "   12  01100011  01100001";
const std::string kAccelerationV6 = "      12       0  011011  000000  011001          000000";

INSTANTIATE_TEST_SUITE_P(
    MainModel, OutputRequests,
    testing::Values(
        RequestCase{"OneAcceleration",
                    {"1 0 0 0", kAccelerationLine},
                    {"ACCELERATION", kAccelerationV5},
                    {"ACCELE         1", kAccelerationV6}},
        // Flags above 1 are 1; the name lines of the V5 deck keep their trailing blanks.
        RequestCase{"AllFourKindsInTheirOrder",
                    {"2 1 1 0 0.05 25.0 400 2 1",
                     "12 1 0 0 0 1 0 0 0 0 0",
                     "13 5 1 0 0 0 1 1 0 0 0",
                     "9 0 0 1 1 0 0 1 1 1 1",
                     "13 2 0 1 0 0 0 1",
                     "4 1 0 1 0 0 1",
                     "6 0 1 1 1 1 0 1 1 1 1"},
                    {"ACCELERATION",
                     "   12  01100001  00000001",
                     "   13  01000011  01000011",
                     "VELOCITY    ",
                     "    9  00001001  00001001",
                     "DISPLACEMENT",
                     "   13    2  00001001  00001001",
                     "STRESS      ",
                     "    4    101001  100",
                     "    6    011110  100"},
                    {"ACCELE         2",
                     "      12       0  011001  000000  000001          000000",
                     "      13       0  010011  000000  010011          000000",
                     "VELOCI         1",
                     "       9       0  001001  000000  001001          000000",
                     "DISPLA         1",
                     "      13       2  001001  000000  001001          000000"},
                    {{4, 1, 0, 1, 0, 0, 1, 1}, {6, 0, 1, 1, 1, 1, 0, 1}}},
        // The first parse leaves the third flag in f4; the second parse does not reach f4.
        RequestCase{"DisplacementLineWithThreeFlags",
                    {"0 0 1 0", "5 4 0 0 1"},
                    {"DISPLACEMENT", "    5    4  00001001  00001001"},
                    {"DISPLA         1", "       5       4  001001  000000  001001          000000"}},
        // -1 does not fit a one-column field; a largest flag of -1 neither.
        RequestCase{"NegativeFlags",
                    {"1 1 0 0", "3 -1 0 0 0 0 0 0 0 0 0", "4 -1 0 0 -1 -1 -1"},
                    {"ACCELERATION", "    3  0*000001  00000001", "VELOCITY    ",
                     "    4  00000001  0000*001"},
                    {"ACCELE         1", "       3       0  0*0001  000000  000001          000000",
                     "VELOCI         1", "       4       0  000001  000000  00*001          000000"}},
        RequestCase{"WideNumbersFillTheirFieldsWithAsterisks",
                    {"0 0 1 0", "123456 100000 1 1 1 1 1 1"},
                    {"DISPLACEMENT", "**********  00001001  00001001"},
                    {"DISPLA         1", "  123456  100000  001001  000000  001001          000000"}},
        // The file ends after the acceleration line: the displacement request is converted
        // from that line again.
        RequestCase{"FileEndingEarlyRepeatsTheLastLineAcrossKinds",
                    {"1 0 1 0", kAccelerationLine},
                    {"ACCELERATION", kAccelerationV5, "DISPLACEMENT", "   12    1  00001001  00001001"},
                    {"ACCELE         1", kAccelerationV6, "DISPLA         1",
                     "      12       1  001001  000000  001001          000000"}},
        RequestCase{"StressRequestsRepeatWhenTheFileEnds",
                    {"0 0 0 0 0.0 0.0 0 2", "40 1 0 1 0 0 1"},
                    {"STRESS      ", "   40    101001  100", "   40    101001  100"},
                    {},
                    {{40, 1, 0, 1, 0, 0, 1, 1}, {40, 1, 0, 1, 0, 0, 1, 1}}},
        // After a stress line a short line keeps its flags; after an acceleration line the
        // flags are cleared.
        RequestCase{"ShortLineAfterAStressLineKeepsItsFlags",
                    {"0 0 0 0 0.0 0.0 0 2", "40 1 0 1 0 0 1", "41"},
                    {"STRESS      ", "   40    101001  100", "   41    101001  100"},
                    {},
                    {{40, 1, 0, 1, 0, 0, 1, 1}, {41, 1, 0, 1, 0, 0, 1, 1}}},
        RequestCase{"ShortLineAfterAnAccelerationLineHasNoFlags",
                    {"2 0 0 0", kAccelerationLine, "14"},
                    {"ACCELERATION", kAccelerationV5, "   14  00000001  00000001"},
                    {"ACCELE         2", kAccelerationV6,
                     "      14       0  000001  000000  000001          000000"}},
        // A negative count reads no line: the velocity request takes the first line.
        RequestCase{"NegativeCountIsPassedOver",
                    {"-1 1 0 0", "9 1 0 0 0"},
                    {"VELOCITY    ", "    9  00001001  00000001"},
                    {"VELOCI         1", "       9       0  001001  000000  000001          000000"}},
        RequestCase{"NoLineAfterTheFirstLine",
                    {"1 0 0 0 0.0 0.0 0 1"},
                    {},
                    {},
                    {{0, 0, 0, 0, 0, 0, 0, 0}}},
        // A short displacement line keeps the second integer of the line before; its flags
        // were cleared after that line.
        RequestCase{"ShortDisplacementLineKeepsTheSecondInteger",
                    {"0 0 2 0", "5 3 1 0 0 0 0 1", "6"},
                    {"DISPLACEMENT", "    5    3  00001001  00001001", "    6    3  00000001  00000001"},
                    {"DISPLA         2", "       5       3  001001  000000  001001          000000",
                     "       6       3  000001  000000  000001          000000"}},
        RequestCase{"VelocityFlagsSevenToTenReachNoDeck",
                    {"0 1 0 0", "9 0 0 0 0 0 0 1 1 1 1"},
                    {"VELOCITY    ", "    9  00000001  00000001"},
                    {"VELOCI         1", "       9       0  000001  000000  000001          000000"}},
        RequestCase{"NoMainModelCompanion", {}, {}, {}},
        RequestCase{"NoCountedRequest", {"0 0 0 0", kAccelerationLine}, {}, {}}),
    conv_test::CaseName());

TEST_F(RequestSections, RequestLinesFollowTheSecondLine) {
  MainModelState& s = prepare({"1 0 0 1 0.05 25.0 400", "2.5", kAccelerationLine});
  conv::write_output_control(s);
  conv::write_output_requests(s);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"    2.5000", "ACCELERATION", kAccelerationV5}));
}

TEST_F(RequestSections, HundredThousandthStressRequestEndsTheRunOnSTR) {
  MainModelState& s = prepare({"0 0 0 0 0.0 0.0 0 100000", "40 1 0 1 0 0 1"});
  const conv::FatalError error = caught([&] { conv::write_output_requests(s); });
  EXPECT_EQ(error.number, 408);
  EXPECT_NE(error.text.find("table STR has value 100000"), std::string::npos) << error.text;
}

// ---------------------------------------------------------------------------------------------
// Stress blocks

struct StressCase {
  const char* name;
  std::array<int, 4> counts;  // NSOL, NBEAM, NSPRG, NGRP4
  std::vector<std::array<int, 7>> requests;  // element and six flags
  std::vector<std::string> v6;
  std::vector<int> groups;  // STR column 9 of each request
};

void PrintTo(const StressCase& c, std::ostream* os) { *os << c.name; }

class StressBlocks : public RequestSections, public testing::WithParamInterface<StressCase> {};

TEST_P(StressBlocks, GroupTheRequestsByElement) {
  const StressCase& c = GetParam();
  MainModelState& s = prepare({});
  s.counts.NSOL = c.counts[0];
  s.counts.NBEAM = c.counts[1];
  s.counts.NSPRG = c.counts[2];
  s.counts.NGRP4 = c.counts[3];
  s.companions.K4(4) = static_cast<int>(c.requests.size());
  for (std::size_t r = 0; r < c.requests.size(); ++r) {
    for (int col = 1; col <= 7; ++col) {
      s.stress.STR(static_cast<int>(r) + 1, col) = c.requests[r][static_cast<std::size_t>(col - 1)];
    }
    s.stress.STR(static_cast<int>(r) + 1, 8) = 1;
  }
  conv::write_stress_requests(s);

  for (std::size_t r = 0; r < c.groups.size(); ++r) {
    EXPECT_EQ(s.stress.STR(static_cast<int>(r) + 1, 9), c.groups[r]) << "request " << r + 1;
  }
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
  EXPECT_EQ(finished_file("m.v5tqin"), "");
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, StressBlocks,
    testing::Values(
        // Solids 1-10, beams 11-15, springs 16-18, fourth group 19-20; element 25 lies in no
        // group. Springs and the fourth group share a block, in file order.
        StressCase{"EachGroupInItsBlock",
                   {10, 5, 3, 2},
                   {{17, 1, 0, 1, 0, 1, 1},
                    {3, 1, 0, 1, 0, 0, 1},
                    {20, 0, 1, 0, 1, 1, 0},
                    {12, 1, 1, 1, 1, 1, 1},
                    {25, 1, 1, 1, 1, 1, 1}},
                   {"STSOLD         1",
                    "       3" "        " "  100001" "  000001" "       1",
                    "STBEAM         1",
                    "      12" "        " "  011110" "               1",
                    "STSPRG         2",
                    "      17" "        " "  101010" "               1",
                    "      20" "        " "  100000" "               1"},
                   {3, 1, 4, 2, 0}},
        StressCase{"OnlyBeams",
                   {2, 2, 0, 0},
                   {{3, 0, 0, 1, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 1}},
                   {"STBEAM         2",
                    "       3" "        " "  010000" "               1",
                    "       4" "        " "  000010" "               1"},
                   {2, 2}},
        StressCase{"FourthGroupAloneInTheSpringBlock",
                   {1, 1, 1, 1},
                   {{4, 0, 0, 1, 0, 0, 1}},
                   {"STSPRG         1", "       4" "        " "  001010" "               1"},
                   {4}},
        // The spring block takes springs and fourth-group elements in file order, not group
        // by group.
        StressCase{"FourthGroupBeforeASpringInFileOrder",
                   {1, 1, 1, 1},
                   {{4, 0, 0, 1, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}},
                   {"STSPRG         2",
                    "       4" "        " "  100010" "               1",
                    "       3" "        " "  001000" "               1"},
                   {4, 3}},
        // Each range holds its upper end and not its lower end: solids 1-10, beams 11-15,
        // springs 16-18, fourth group 19-20.
        StressCase{"GroupBoundsHoldTheirUpperEnd",
                   {10, 5, 3, 2},
                   {{10, 0, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0, 0}, {15, 0, 0, 0, 0, 0, 0},
                    {16, 0, 0, 0, 0, 0, 0}, {18, 0, 0, 0, 0, 0, 0}, {19, 0, 0, 0, 0, 0, 0},
                    {21, 0, 0, 0, 0, 0, 0}},
                   {"STSOLD         1",
                    "      10" "        " "  000000" "  000000" "       1",
                    "STBEAM         2",
                    "      11" "        " "  000000" "               1",
                    "      15" "        " "  000000" "               1",
                    "STSPRG         3",
                    "      16" "        " "  000000" "               1",
                    "      18" "        " "  000000" "               1",
                    "      19" "        " "  000000" "               1"},
                   {1, 2, 2, 3, 3, 4, 0}},
        StressCase{"ElementsInNoGroup",
                   {2, 0, 0, 0},
                   {{0, 1, 1, 1, 1, 1, 1}, {-1, 1, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 1, 1, 1}},
                   {},
                   {0, 0, 0}},
        StressCase{"NegativeFlagsFillTheirFieldsWithAsterisks",
                   {1, 1, 1, 0},
                   {{1, -1, -1, -1, -1, -1, -1}, {2, -1, -1, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1, -1}},
                   {"STSOLD         1",
                    "       1" "        " "  ******" "  ******" "       1",
                    "STBEAM         1",
                    "       2" "        " "  *****0" "               1",
                    "STSPRG         1",
                    "       3" "        " "  *****0" "               1"},
                   {1, 2, 3}}),
    conv_test::CaseName());

TEST_F(RequestSections, NoStressCountWritesNoBlock) {
  MainModelState& s = prepare({});
  s.counts.NSOL = 5;
  s.stress.STR(1, 1) = 1;
  s.stress.STR(1, 8) = 1;
  conv::write_stress_requests(s);
  EXPECT_EQ(s.stress.STR(1, 9), 0);
  EXPECT_EQ(finished_file("m.v6tqin"), "");
}

// The counts announce requests that the ".MMO" never gave: every row holds element 0.
TEST_F(RequestSections, CountedStressRequestsNeverStoredWriteNoBlock) {
  MainModelState& s = prepare({"0 0 0 0 0.0 0.0 0 3"});
  s.counts.NSOL = 5;
  conv::write_output_requests(s);
  conv::write_stress_requests(s);
  EXPECT_EQ(finished_file("m.v6tqin"), "");
}

TEST_F(RequestSections, StressCountBeyondSTRWithoutStoredRequestsEndsTheRun) {
  MainModelState& s = prepare({"0 0 0 0 0.0 0.0 0 100000"});
  conv::write_output_requests(s);
  const conv::FatalError error = caught([&] { conv::write_stress_requests(s); });
  EXPECT_EQ(error.number, 408);
  EXPECT_NE(error.text.find("table STR has value 100000"), std::string::npos) << error.text;
}

// The stress requests of the ".MMO" reach the V6 blocks by their elements: solids 1-5,
// beams 6-8, spring 9, fourth group 10.
TEST_F(RequestSections, StressRequestsOfTheCompanionFileReachTheirBlocks) {
  MainModelState& s = prepare({"0 0 0 0 0.0 0.0 0 4", "4 1 1 1 0 0 0", "6 0 0 1 1 1 1",
                               "9 0 0 1 0 1 1", "10 0 0 0 0 1 0"});
  s.counts.NSOL = 5;
  s.counts.NBEAM = 3;
  s.counts.NSPRG = 1;
  s.counts.NGRP4 = 1;
  conv::write_output_requests(s);
  conv::write_stress_requests(s);

  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"STRESS      ", "    4    111000  100", "    6    001111  100",
                  "    9    001011  100", "   10    000010  100"}));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"STSOLD         1",
                  "       4" "        " "  101001" "  000000" "       1",
                  "STBEAM         1",
                  "       6" "        " "  011110" "               1",
                  "STSPRG         2",
                  "       9" "        " "  101010" "               1",
                  "      10" "        " "  100000" "               1"}));
}

}  // namespace
