// The property-control line and the output control of the companion files' second lines, run
// on their own: the "PROPCTRL" and "OPCTRL" blocks with their "+" lines, the "(8F10.4)" lines
// of the V5 deck, which file's values win, the defaults of the output-control values read
// back from row 95, and the table the two blocks share.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/model_line_reads.hpp"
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

// 0.65 held in single precision, as count card B leaves RB7 when it gives 0.
constexpr double kRb7Default = 0.6499999761581421;

const std::string kOneToTwenty = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";

// "+" lines of the property control, F8.4 fields.
const std::string kPlus1To11 = "+       " "  1.0000" "  2.0000" "  3.0000" "  4.0000" "  5.0000"
                               "  6.0000" "  7.0000" "  8.0000" "  9.0000" " 10.0000" " 11.0000";
const std::string kPlus12 = "+       " " 12.0000";
const std::string kPlus12To13 = "+       " " 12.0000" " 13.0000";
const std::string kPlus12To20 = "+       " " 12.0000" " 13.0000" " 14.0000" " 15.0000" " 16.0000"
                                " 17.0000" " 18.0000" " 19.0000" " 20.0000";

// V5 lines, F10.4 fields.
const std::string kV5_1To8 = "    1.0000" "    2.0000" "    3.0000" "    4.0000" "    5.0000"
                             "    6.0000" "    7.0000" "    8.0000";
const std::string kV5_9To11 = "    9.0000" "   10.0000" "   11.0000";
const std::string kV5_9To12 = "    9.0000" "   10.0000" "   11.0000" "   12.0000";
const std::string kV5_9To13 = "    9.0000" "   10.0000" "   11.0000" "   12.0000" "   13.0000";
const std::string kV5_9To16 = "    9.0000" "   10.0000" "   11.0000" "   12.0000" "   13.0000"
                              "   14.0000" "   15.0000" "   16.0000";
const std::string kV5_17To20 = "   17.0000" "   18.0000" "   19.0000" "   20.0000";

// The "PROPCTRL" line with RB7 at 0.65.
std::string propctrl(const std::string& count_field) {
  return "PROPCTRL" "       0" + count_field + "   5.000" "   0.650" "   0.650" "   0.650"
         "       1" "       0";
}

// Companion files by unit: the extension and the lines of each.
using Companions = std::map<int, std::pair<std::string, std::vector<std::string>>>;

class ControlSections : public mm_test::SectionFixture {
 protected:
  // Opens `lines` as the companion file of extension `ext` on `unit`.
  void companion(int unit, const std::string& ext, const std::vector<std::string>& lines) {
    dir.write("m" + ext, deck(lines));
    conv::open_for_reading(unit, (dir / ("m" + ext)).string());
  }

  // A model of balance index `ibal` with the `companions`, whose first lines have been read
  // by their own step, which sets the counts of values and row 95.
  MainModelState& read_first_lines(int ibal, const Companions& companions) {
    MainModelState& s = open("");
    IBAL = ibal;
    conv::take_entry_values(s);
    for (const auto& [unit, file] : companions) companion(unit, file.first, file.second);
    conv::read_companion_first_lines(s);
    return s;
  }
};

const std::string kPrvalBound =
    "(2): index 1 of table PRVAL has value 21, above its upper bound 20";

// ---------------------------------------------------------------------------------------------
// Property control

struct PropertyCase {
  const char* name;
  int nprop;
  double rb7;
  std::string line;
  std::vector<std::string> v6;
  std::vector<std::string> v5;
};

void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

class PropertyControl : public ControlSections, public testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyControl, WritesCountedValuesAndConsumesTheLine) {
  const PropertyCase& c = GetParam();
  MainModelState& s = open(deck({c.line, "NEXT LINE"}));
  s.counts.NPROP = c.nprop;
  s.counts.RB7 = c.rb7;
  conv::write_property_control(s);

  conv::read_whole_line(s);
  EXPECT_EQ(s.CARD.trimmed(), "NEXT LINE");

  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(c.v5));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, PropertyControl,
    testing::Values(
        PropertyCase{"ThirteenValues", 13, kRb7Default, kOneToTwenty,
                     {propctrl("      13"), kPlus1To11, kPlus12To13}, {kV5_1To8, kV5_9To13}},
        // The line is still read when there is nothing to write.
        PropertyCase{"NoValues", 0, kRb7Default, kOneToTwenty, {propctrl("       0")}, {}},
        PropertyCase{"NegativeCount", -2, kRb7Default, kOneToTwenty, {propctrl("      -2")}, {}},
        // The V5 lines break after the eighth and the sixteenth value.
        PropertyCase{"EightValuesFillOneV5Line", 8, kRb7Default, kOneToTwenty,
                     {propctrl("       8"),
                      "+       " "  1.0000" "  2.0000" "  3.0000" "  4.0000" "  5.0000" "  6.0000"
                      "  7.0000" "  8.0000"},
                     {kV5_1To8}},
        PropertyCase{"NinthValueBeginsASecondV5Line", 9, kRb7Default, kOneToTwenty,
                     {propctrl("       9"),
                      "+       " "  1.0000" "  2.0000" "  3.0000" "  4.0000" "  5.0000" "  6.0000"
                      "  7.0000" "  8.0000" "  9.0000"},
                     {kV5_1To8, "    9.0000"}},
        PropertyCase{"SeventeenthValueBeginsAThirdV5Line", 17, kRb7Default, kOneToTwenty,
                     {propctrl("      17"), kPlus1To11,
                      "+       " " 12.0000" " 13.0000" " 14.0000" " 15.0000" " 16.0000" " 17.0000"},
                     {kV5_1To8, kV5_9To16, "   17.0000"}},
        PropertyCase{"ElevenValuesFillOnePlusLine", 11, kRb7Default, kOneToTwenty,
                     {propctrl("      11"), kPlus1To11}, {kV5_1To8, kV5_9To11}},
        PropertyCase{"TwelfthValueAloneOnASecondPlusLine", 12, kRb7Default, kOneToTwenty,
                     {propctrl("      12"), kPlus1To11, kPlus12}, {kV5_1To8, kV5_9To12}},
        PropertyCase{"TwentyValues", 20, kRb7Default, kOneToTwenty,
                     {propctrl("      20"), kPlus1To11, kPlus12To20},
                     {kV5_1To8, kV5_9To16, kV5_17To20}},
        PropertyCase{"ShortLineGivesZeros", 4, kRb7Default, "10.0 0.05",
                     {propctrl("       4"), "+       " " 10.0000" "  0.0500" "  0.0000" "  0.0000"},
                     {"   10.0000" "    0.0500" "    0.0000" "    0.0000"}},
        PropertyCase{"BadValueEndsTheLine", 3, kRb7Default, "1.5 x 3",
                     {propctrl("       3"), "+       " "  1.5000" "  0.0000" "  0.0000"},
                     {"    1.5000" "    0.0000" "    0.0000"}},
        PropertyCase{"GivenRb7", 1, 5.0, "2.25",
                     {"PROPCTRL" "       0" "       1" "   5.000" "   5.000" "   5.000" "   5.000"
                      "       1" "       0",
                      "+       " "  2.2500"},
                     {"    2.2500"}}),
    conv_test::CaseName());

// PRVAL holds 20 values: a count above 20 ends the run with the error naming PRVAL at index
// 21, when the "+" line that would hold value 21 is built. The "PROPCTRL" line and the first
// "+" line stand; the V5 deck receives nothing.
TEST_F(ControlSections, PropertyCountAboveTheTableEndsTheRunAtValue21) {
  for (int nprop : {21, 25}) {
    SCOPED_TRACE(nprop);
    MainModelState& s = open(deck({kOneToTwenty + " 21 22 23 24 25", "NEXT LINE"}));
    s.counts.NPROP = nprop;
    s.counts.RB7 = kRb7Default;
    const conv::FatalError error = caught([&] { conv::write_property_control(s); });
    EXPECT_EQ(error.number, 408);
    EXPECT_EQ(error.text, kPrvalBound);
    EXPECT_EQ(finished_file("m.v6tqin"), crlf({propctrl("      " + std::to_string(nprop)), kPlus1To11}));
    EXPECT_EQ(finished_file("m.v5tqin"), "");
  }
}

TEST_F(ControlSections, PropertyControlAtTheEndOfTheDeckEndsTheRun) {
  MainModelState& s = open("");
  s.counts.NPROP = 2;
  EXPECT_EQ(caught([&] { conv::write_property_control(s); }).number, 24);
}

// The output control starts from zeros, not from the property-control values: positions that
// no second line gives are 0.
TEST_F(ControlSections, OutputControlDoesNotShowPropertyValues) {
  MainModelState& s = open(deck({"9 9 9"}));
  conv::take_entry_values(s);
  companion(24, ".MMO", {"0 0 0 3 0.05 25.0 400", "1.5"});
  s.counts.NPROP = 3;
  s.counts.RB7 = kRb7Default;
  conv::read_companion_first_lines(s);
  conv::write_property_control(s);
  conv::write_output_control(s);

  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"    9.0000" "    9.0000" "    9.0000", "    1.5000" "    0.0000" "    0.0000"}));
}

// ---------------------------------------------------------------------------------------------
// Output control

const std::string kOpctrlWithoutValues =
    "OPCTRL  " "       2" "       0" "       0" "       0" "       0" "       0" "       1"
    "       0" "       0";

std::string opctrl(const std::string& nomax_field) {
  return "OPCTRL  " "       2" "       0" "       0" "       0" "       0" + nomax_field +
         "       1" "       0" "       0";
}

struct OutputCase {
  const char* name;
  int ibal;
  // unit -> extension and lines of the companion file
  Companions companions;
  std::vector<std::string> v6;
  std::vector<std::string> v5;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputControl : public ControlSections, public testing::WithParamInterface<OutputCase> {};

// The lines after the values begin with "REQ".
TEST_P(OutputControl, WritesTheSecondLineValues) {
  const OutputCase& c = GetParam();
  MainModelState& s = read_first_lines(c.ibal, c.companions);
  conv::write_output_control(s);

  // Each file that has request lines stands at its first one.
  for (const auto& [unit, file] : c.companions) {
    for (const std::string& line : file.second) {
      if (line.rfind("REQ", 0) != 0) continue;
      ASSERT_TRUE(conv::read_companion_line(s, unit)) << file.first;
      EXPECT_EQ(s.CARD.trimmed(), line);
      break;
    }
  }

  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(c.v5));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, OutputControl,
    testing::Values(
        OutputCase{"NoCompanionFiles", 1, {}, {kOpctrlWithoutValues}, {}},
        OutputCase{"NoFileWithValues",
                   1,
                   {{21, {".FFO", {"2 0 0 0 0.0 0.0 0 0 1", "REQ FFO"}}},
                    {24, {".MMO", {"1 0 0 0", "REQ MMO"}}}},
                   {kOpctrlWithoutValues},
                   {}},
        // Values 1 to 3 from the ".MMO", 4 and 5 from the ".FFO".
        OutputCase{"MainModelValuesOverTheFreeFieldValues",
                   1,
                   {{21, {".FFO", {"0 0 0 5 0.05 25.0 400 0 1", "1 2 3 4 5", "REQ FFO"}}},
                    {24, {".MMO", {"0 0 0 3", "7 8 9", "REQ MMO"}}}},
                   {opctrl("       5"),
                    "+       " "       0.0500000" "      25.0000000" "     400",
                    "+       " "  7.0000" "  8.0000" "  9.0000" "  4.0000" "  5.0000"},
                   {"    7.0000" "    8.0000" "    9.0000" "    4.0000" "    5.0000"}},
        // Row 95 holds 0.1235 with four decimals; zeros take their defaults.
        OutputCase{"ZeroControlValuesTakeTheirDefaults",
                   1,
                   {{24, {".MMO", {"0 0 0 1 0.12345 0 0", "2.5", "REQ MMO"}}}},
                   {opctrl("       1"),
                    "+       " "       0.1235000" "      50.0000000" "     300",
                    "+       " "  2.5000"},
                   {"    2.5000"}},
        // 0.00004 is 0.0000 in row 95, which reads back as zero and becomes 0.1.
        OutputCase{"TinyFirstRealBecomesOneTenth",
                   1,
                   {{24, {".MMO", {"0 0 0 1 0.00004 1.5 7", "1"}}}},
                   {opctrl("       1"),
                    "+       " "       0.1000000" "       1.5000000" "       7",
                    "+       " "  1.0000"},
                   {"    1.0000"}},
        // A file ending after its first line still counts: its two values are zeros.
        OutputCase{"LeftFileWithoutItsSecondLine",
                   2,
                   {{22, {".FLO", {"0 0 0 2 0.02 20.0 300 0 1"}}}},
                   {opctrl("       2"),
                    "+       " "       0.0200000" "      20.0000000" "     300",
                    "+       " "  0.0000" "  0.0000"},
                   {"    0.0000" "    0.0000"}},
        // The right file gives positions 1 and 2 and its own first real; position 3 and the
        // others stay as the left file gave them.
        OutputCase{"RightFileOverwritesThePositionsItGives",
                   2,
                   {{22, {".FLO", {"0 0 0 3 0.02 20.0 300", "1 2 3", "REQ FLO"}}},
                    {23, {".FRO", {"0 0 0 2 0.03", "5 6", "REQ FRO"}}}},
                   {opctrl("       3"),
                    "+       " "       0.0300000" "      20.0000000" "     300",
                    "+       " "  5.0000" "  6.0000" "  3.0000"},
                   {"    5.0000" "    6.0000" "    3.0000"}},
        // A balance model reads no side file, even one that is there.
        OutputCase{"BalanceModelReadsNoSideFile",
                   1,
                   {{22, {".FLO", {"0 0 0 2 0.02 20.0 300", "1 2"}}},
                    {24, {".MMO", {"0 0 0 1 0.05 25.0 400", "4", "REQ MMO"}}}},
                   {opctrl("       1"),
                    "+       " "       0.0500000" "      25.0000000" "     400",
                    "+       " "  4.0000"},
                   {"    4.0000"}},
        OutputCase{"BadValueEndsASecondLine",
                   1,
                   {{21, {".FFO", {"0 0 0 3 0.05 25.0 400", "1 2 3", "REQ FFO"}}},
                    {24, {".MMO", {"0 0 0 3", "7 x 9", "REQ MMO"}}}},
                   {opctrl("       3"),
                    "+       " "       0.0500000" "      25.0000000" "     400",
                    "+       " "  7.0000" "  2.0000" "  3.0000"},
                   {"    7.0000" "    2.0000" "    3.0000"}},
        // Decision: ten values to a "+" line, the eleventh and later on further lines.
        OutputCase{"TwentyValues",
                   1,
                   {{24, {".MMO", {"0 0 0 20 1.0 2.0 3", kOneToTwenty, "REQ MMO"}}}},
                   {opctrl("      20"),
                    "+       " "       1.0000000" "       2.0000000" "       3",
                    "+       " "  1.0000" "  2.0000" "  3.0000" "  4.0000" "  5.0000" "  6.0000"
                    "  7.0000" "  8.0000" "  9.0000" " 10.0000",
                    "+       " " 11.0000" " 12.0000" " 13.0000" " 14.0000" " 15.0000" " 16.0000"
                    " 17.0000" " 18.0000" " 19.0000" " 20.0000"},
                   {kV5_1To8, kV5_9To16, kV5_17To20}},
        // The .MMO's count of 20 is the largest; the .FFO's file ends after its first line.
        OutputCase{"LargestCountOfTwentyWithAFileWithoutItsSecondLine",
                   1,
                   {{21, {".FFO", {"0 0 0 20 0.0 0.0 0 0 1"}}},
                    {24, {".MMO", {"0 0 0 20 1.0 2.0 3", kOneToTwenty, "REQ MMO"}}}},
                   {opctrl("      20"),
                    "+       " "       1.0000000" "       2.0000000" "       3",
                    "+       " "  1.0000" "  2.0000" "  3.0000" "  4.0000" "  5.0000" "  6.0000"
                    "  7.0000" "  8.0000" "  9.0000" " 10.0000",
                    "+       " " 11.0000" " 12.0000" " 13.0000" " 14.0000" " 15.0000" " 16.0000"
                    " 17.0000" " 18.0000" " 19.0000" " 20.0000"},
                   {kV5_1To8, kV5_9To16, kV5_17To20}}),
    conv_test::CaseName());

struct CountAboveTheTableCase {
  const char* name;
  int ibal;
  Companions companions;
};

void PrintTo(const CountAboveTheTableCase& c, std::ostream* os) { *os << c.name; }

class OutputCountAboveTheTable : public ControlSections,
                                 public testing::WithParamInterface<CountAboveTheTableCase> {};

// A companion file whose count of values is above 20 ends the run with the error naming
// PRVAL at index 21 at its second line, before "OPCTRL": neither deck receives a line, and
// a later file is not read.
TEST_P(OutputCountAboveTheTable, EndsTheRunAtThatFilesSecondLine) {
  const CountAboveTheTableCase& c = GetParam();
  MainModelState& s = read_first_lines(c.ibal, c.companions);
  const conv::FatalError error = caught([&] { conv::write_output_control(s); });
  EXPECT_EQ(error.number, 408);
  EXPECT_EQ(error.text, kPrvalBound);
  EXPECT_EQ(finished_file("m.v6tqin"), "");
  EXPECT_EQ(finished_file("m.v5tqin"), "");
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, OutputCountAboveTheTable,
    testing::Values(
        CountAboveTheTableCase{"MainModelFile", 1,
                               {{24, {".MMO", {"0 0 0 22 1.0 2.0 3", kOneToTwenty + " 21 22"}}}}},
        // The left file's 21 ends the run before the .MMO's second line is read.
        CountAboveTheTableCase{"LeftFileBeforeAGoodMainModelFile", 2,
                               {{22, {".FLO", {"0 0 0 21", kOneToTwenty + " 21"}}},
                                {24, {".MMO", {"0 0 0 2", "1 2"}}}}},
        // Whether or not the second line is there.
        CountAboveTheTableCase{"FileWithoutItsSecondLine", 1,
                               {{21, {".FFO", {"0 0 0 21 0.0 0.0 0 0 1"}}}}}),
    conv_test::CaseName());

// 123456.0 does not fit the ten columns of row 95: reading the asterisks back ends the run.
TEST_F(ControlSections, OutputValueTooWideForRow95EndsTheRun) {
  MainModelState& s = open("");
  conv::take_entry_values(s);
  companion(24, ".MMO", {"0 0 0 1 123456.0 0 0", "1"});
  conv::read_companion_first_lines(s);
  EXPECT_EQ(caught([&] { conv::write_output_control(s); }).number, 64);
}

}  // namespace
