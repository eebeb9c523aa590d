// The property sets of the main-model deck on their own: the V6 "PROPERTY" block, the card
// images in rows 25 onwards (over the sets a free-field deck left there) and the V5 copy
// of those rows. Every expected line is worked out from the layouts, field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using conv_test::blanks;
using conv_test::repeated;
using mm_test::v6_set_line;
using mm_test::kFixedLine;

namespace {


// The rows a free-field deck of three sets leaves (name row "(I5,A)", first curve row in
// 5-column pieces, second curve row "(11F5.2)").
void leave_free_field_sets(conv::CardTable& LINE) {
  conv::set_row(LINE, 25, "PROPERTY");
  conv::set_row(LINE, 26, "    1FF SAND");
  conv::set_row(LINE, 27, ".9000.8000.7000.6000.5000.4000.3000.2000.1000.0500.0100");
  conv::set_row(LINE, 28, " 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.00");
  conv::set_row(LINE, 29, "    2FF CLAY");
  conv::set_row(LINE, 30, "1.000.9000.8000.7000.6000.5000.4000.3000.2000.1000.0500");
  conv::set_row(LINE, 31, " 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.0012.00");
  conv::set_row(LINE, 32, "    3FF ROCK");
  conv::set_row(LINE, 33, repeated(".5000", 11));
  conv::set_row(LINE, 34, repeated(" 1.00", 11));
}

class MainModelPropertySets : public mm_test::SectionFixture {
 protected:
  MainModelState& open_sets(const std::vector<std::string>& lines, int NPSET) {
    MainModelState& s = open(deck(lines));
    s.counts.NPSET = NPSET;
    return s;
  }

  // Both steps of the section in the order of the conversion (the element sections,
  // which lie between them, do not touch these rows).
  void convert_and_copy(MainModelState& s) {
    conv::convert_property_sets(s);
    conv::write_v5_property_rows(s);
  }
};

TEST_F(MainModelPropertySets, TwoSetsGiveTheV6BlockAndTheirCardImages) {
  // The first curve of the run supplies ten values: the eleventh keeps its start value 0.
  // Set 2's curves are short and keep the values of the curve line before them.
  MainModelState& s = open_sets(
      {"1 'DENSE SAND'",
       "1.0 0.9 0.85 0.5 0.25 0.1 0.05 1.2 0.99999 -0.5",
       "0.5 1.0 2.0 5.5 10.0 15.25 20.0 99.99 100.0 0.125 0.375",
       "2 CLAY",
       "0.8 0.7",
       "3.0 4.0 5.0",
       "NOT READ"},
      2);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(25), "PROPERTY");
  EXPECT_EQ(row(26), "    1DENSE SAND");
  // 1.0 as 1.000; below 1.0 four decimals without the leading zero; 1.2 leaves its field
  // blank; 0.99999 rounds to 1.0000 and -0.5 needs six columns: both give asterisks.
  EXPECT_EQ(row(27), "1.000.9000.8500.5000.2500.1000.0500     **********.0000");
  // 100.00 does not fit five columns; 0.125 and 0.375 round to the even last digit.
  EXPECT_EQ(row(28), " 0.50 1.00 2.00 5.5010.0015.2520.0099.99***** 0.12 0.38");
  EXPECT_EQ(row(29), "    2CLAY");
  EXPECT_EQ(row(30), ".8000.7000" + blanks(35) + ".1250.3750");
  EXPECT_EQ(row(31), " 3.00 4.00 5.00 5.5010.0015.2520.0099.99***** 0.12 0.38");
  EXPECT_EQ(row(32), "");

  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"PROPERTY       2",
                  v6_set_line("1", "DENSE SAND"),
                  kFixedLine,
                  "  1.0000  0.9000  0.8500  0.5000  0.2500  0.1000  0.0500  1.2000  1.0000 -0.5000  0.0000",
                  "  0.5000  1.0000  2.0000  5.5000 10.0000 15.2500 20.0000 99.9900100.0000  0.1250  0.3750",
                  v6_set_line("2", "CLAY"),
                  kFixedLine,
                  "  0.8000  0.7000  2.0000  5.5000 10.0000 15.2500 20.0000 99.9900100.0000  0.1250  0.3750",
                  "  3.0000  4.0000  5.0000  5.5000 10.0000 15.2500 20.0000 99.9900100.0000  0.1250  0.3750"}));
  EXPECT_EQ(finished_file("m.v5tqin"), "");
}

TEST_F(MainModelPropertySets, MainSetsReplaceTheFreeFieldSetsRowByRow) {
  leave_free_field_sets(*LINE);
  MainModelState& s = open_sets({"1 'MAIN SAND'", "1.5 0.5 2.0", "0.5 1.0 2.0"}, 1);
  convert_and_copy(s);

  // In the first curve row the values above 1.0 (fields 1 and 3) keep the free-field
  // fields; the zeros of the run's first curve are written.
  const std::string first_curve = ".9000.5000.7000" + repeated(".0000", 8);
  const std::string second_curve = " 0.50 1.00 2.00" + repeated(" 0.00", 8);
  EXPECT_EQ(row(26), "    1MAIN SAND");
  EXPECT_EQ(row(27), first_curve);
  EXPECT_EQ(row(28), second_curve);
  // The free-field sets 2 and 3 stay.
  EXPECT_EQ(row(29), "    2FF CLAY");
  EXPECT_EQ(row(31), " 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.0012.00");
  EXPECT_EQ(row(34), repeated(" 1.00", 11));

  // The V5 copy ends with the last main set's second curve row: the free-field sets after
  // it, name row of set 2 included, stay out of the deck.
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"PROPERTY", "    1MAIN SAND", first_curve, second_curve}));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"PROPERTY       1", v6_set_line("1", "MAIN SAND"), kFixedLine,
                  "  1.5000  0.5000  2.0000" + repeated("  0.0000", 8),
                  "  0.5000  1.0000  2.0000" + repeated("  0.0000", 8)}));
}

TEST_F(MainModelPropertySets, FirstCurveAllAboveOneLeavesABlankRowThatTheCopyPassesOver) {
  MainModelState& s = open_sets({"4 GRAVEL", "1.5 2.5 1.5 2.5 1.5 2.5 1.5 2.5 1.5 2.5 1.5",
                                 "1 2 3 4 5 6 7 8 9 10 11"},
                                1);
  convert_and_copy(s);

  EXPECT_EQ(row(27), "");
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"PROPERTY", "    4GRAVEL", " 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.00"}));
}

TEST_F(MainModelPropertySets, NoSetsReadNoLineAndLeaveTheFreeFieldRowsOutOfBothDecks) {
  for (int NPSET : {0, -2}) {
    SCOPED_TRACE(NPSET);
    leave_free_field_sets(*LINE);
    MainModelState& s = open_sets({"1 'FIRST MATERIAL CARD'"}, NPSET);
    convert_and_copy(s);

    conv::read_whole_line(s);
    EXPECT_EQ(s.CARD.trimmed(), "1 'FIRST MATERIAL CARD'");
    EXPECT_EQ(row(26), "    1FF SAND");
    EXPECT_EQ(finished_file("m.v5tqin"), "");
    EXPECT_EQ(finished_file("m.v6tqin"), "");
  }
}

// The name ends in column 64 of the V6 set line, cut to 40 characters there; the name row
// keeps the whole name.
TEST_F(MainModelPropertySets, NameOfFiftyCharactersIsCutOnTheV6LineOnly) {
  const std::string name = "LOOSE SAND ABOVE THE GROUNDWATER TABLE,NORTH SLOPE";
  ASSERT_EQ(name.size(), 50u);
  MainModelState& s = open_sets({"12 '" + name + "'", "0.5", "0.5"}, 1);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(26), "   12" + name);
  const std::string v6 = finished_file("m.v6tqin");
  EXPECT_EQ(v6.substr(0, v6.find("\r\n", 18) + 2),
            crlf({"PROPERTY       1", "      12      11       1LOOSE SAND ABOVE THE GROUNDWATER TABLE,N"}));
}

// The name line is a direct read: a line with only the number takes its name from the
// next line, and every later line of the section is read one line late.
TEST_F(MainModelPropertySets, NameLineWithOnlyTheNumberTakesTheNextLineAsItsName) {
  MainModelState& s = open_sets({"7", "0.5 0.6", "0.7 0.8", "0.9 1.0"}, 1);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(26), "    70.5");
  EXPECT_EQ(row(27), ".7000.8000" + repeated(".0000", 9));
  EXPECT_EQ(row(28), " 0.90 1.00" + repeated(" 0.00", 9));
}

// A name line whose number cannot be read keeps the number of the set before it, and as
// name the text of the line read last (the set before's second curve line).
TEST_F(MainModelPropertySets, UnreadableNameLineKeepsTheNumberAndTakesTheLastLineAsName) {
  MainModelState& s = open_sets({"3 SILT", "0.5", "1.5 2.5", "X 'OTHER'", "0.5", "0.5"}, 2);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(29), "    31.5 2.5");
  const std::string zeros = repeated("  0.0000", 9);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"PROPERTY       2", v6_set_line("3", "SILT"), kFixedLine, "  0.5000  0.0000" + zeros,
                  "  1.5000  2.5000" + zeros, v6_set_line("3", "1.5 2.5"), kFixedLine,
                  "  0.5000  2.5000" + zeros, "  0.5000  2.5000" + zeros}));
}

// The first set has no set before it: an unreadable name line gives the number 0, and as
// name the text of the line read last, the property-control line.
TEST_F(MainModelPropertySets, UnreadableFirstNameLineGivesNumberZeroAndThePropertyControlLine) {
  MainModelState& s = open_sets({"1.5 2.5", "X 'OTHER'", "0.5", "0.5"}, 1);
  conv::write_property_control(s);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(26), "    01.5 2.5");
  EXPECT_TRUE(finished_file("m.v6tqin").ends_with(crlf({"PROPERTY       1", v6_set_line("0", "1.5 2.5"),
                                                        kFixedLine,
                                                        "  0.5000" + repeated("  0.0000", 10),
                                                        "  0.5000" + repeated("  0.0000", 10)})));
}

struct FatalCase {
  const char* name;
  std::vector<std::string> lines;
  int NPSET;
  int number;
  std::string text;  // a piece of the error's text
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> sets_of(int count) {
  std::vector<std::string> lines;
  for (int j = 1; j <= count; ++j) {
    lines.push_back(std::to_string(j) + " S");
    lines.push_back("0.5");
    lines.push_back("0.5");
  }
  return lines;
}

class MainModelPropertySetFailures : public MainModelPropertySets,
                                     public testing::WithParamInterface<FatalCase> {};

TEST_P(MainModelPropertySetFailures, EndTheRun) {
  const FatalCase& c = GetParam();
  MainModelState& s = open_sets(c.lines, c.NPSET);
  try {
    conv::convert_property_sets(s);
    FAIL() << "the section returned";
  } catch (const conv::FatalError& error) {
    EXPECT_EQ(error.number, c.number);
    EXPECT_NE(error.text.find(c.text), std::string::npos) << error.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, MainModelPropertySetFailures,
    testing::Values(
        FatalCase{"EndOfDeckAtTheFirstCurve", {"1 SAND"}, 1, 24, "end-of-file"},
        FatalCase{"EndOfDeckAtTheSecondCurve", {"1 SAND", "0.5"}, 1, 24, "end-of-file"},
        // The end of the deck at a name line is passed over; the curve line after it ends
        // the run.
        FatalCase{"EndOfDeckAtANameLine", {"1 SAND", "0.5", "0.5"}, 2, 24, "end-of-file"},
        // Set 325's second curve row would be row 1000.
        FatalCase{"Set325PassesTheLastRow", sets_of(325), 325, 408, "LINE"},
        // Five columns of number and 108 of name pass the row's 112 columns.
        FatalCase{"NameTooLongForItsRow", {"1 " + std::string(108, 'N'), "0.5", "0.5"}, 1, 66,
                  "overflows record"}),
    conv_test::CaseName());

TEST_F(MainModelPropertySets, NameOf107CharactersFillsItsRow) {
  MainModelState& s = open_sets({"1 " + std::string(107, 'N'), "0.5", "0.5"}, 1);
  conv::convert_property_sets(s);
  EXPECT_EQ(row(26), "    1" + std::string(107, 'N'));
}

// The name line: the set number and one text, read directly. The name row keeps the name
// without its trailing blanks after the five columns of the number; the V6 set line ends it
// in column 64. A name that the line does not supply is the text CARD held before.
struct NameLineCase {
  const char* name;
  std::string line;
  std::string name_row;
  std::string v6_line;
};

void PrintTo(const NameLineCase& c, std::ostream* os) { *os << c.name; }

const NameLineCase kNameLineCases[] = {
    {"QuotedNameWithBlanks", "4 'LOOSE SAND'", "    4LOOSE SAND", v6_set_line("4", "LOOSE SAND")},
    {"UnquotedNameEndsAtItsFirstBlank", "4 LOOSE SAND", "    4LOOSE", v6_set_line("4", "LOOSE")},
    {"LeadingBlanksOfAQuotedNameStay", "4 '  GRAVEL'", "    4  GRAVEL", v6_set_line("4", "  GRAVEL")},
    {"TrailingBlanksAreRemoved", "4 'GRAVEL   '", "    4GRAVEL", v6_set_line("4", "GRAVEL")},
    // An empty name leaves nothing after the number in the row, and 40 blanks on the V6 line.
    {"EmptyQuotedName", "4 ''", "    4", "       4      11       1" + blanks(40)},
    {"NameOfFortyCharactersFillsItsField", "4 '" + repeated("ABCDEFGHIJ", 4) + "'",
     "    4" + repeated("ABCDEFGHIJ", 4), "       4      11       1" + repeated("ABCDEFGHIJ", 4)},
    {"RealSetNumberIsTruncated", "2.9 CLAY", "    2CLAY", v6_set_line("2", "CLAY")},
    {"NegativeSetNumber", "-3 CLAY", "   -3CLAY", v6_set_line("-3", "CLAY")},
    // Six digits do not fit the five columns of the row; the V6 field has eight.
    {"SetNumberTooWideForTheRow", "123456 CLAY", "*****CLAY", v6_set_line("123456", "CLAY")},
    // A null value or a slash after the number gives the name no value.
    {"NullNameKeepsTheTextBefore", "4,,", "    4PREVIOUS TEXT", v6_set_line("4", "PREVIOUS TEXT")},
    {"SlashAfterTheNumberKeepsTheTextBefore", "4 / 'NOT READ'", "    4PREVIOUS TEXT",
     v6_set_line("4", "PREVIOUS TEXT")},
};

class PropertySetNameLines : public MainModelPropertySets, public testing::WithParamInterface<NameLineCase> {};

TEST_P(PropertySetNameLines, GiveTheNameRowAndTheV6SetLine) {
  const NameLineCase& c = GetParam();
  MainModelState& s = open_sets({c.line, "0.5", "0.5"}, 1);
  s.CARD = "PREVIOUS TEXT";
  conv::convert_property_sets(s);

  EXPECT_EQ(row(26), c.name_row);
  const std::string zeros = repeated("  0.0000", 10);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"PROPERTY       1", c.v6_line, kFixedLine, "  0.5000" + zeros, "  0.5000" + zeros}));
}

INSTANTIATE_TEST_SUITE_P(MainModel, PropertySetNameLines, testing::ValuesIn(kNameLineCases),
                         conv_test::CaseName());

// The first curve row over a row that already held text: only the first field is in
// question, the other ten values are above 1.0 and leave their fields, and columns 56 on
// are never touched. Exactly 1.0 takes three decimals, a value below 1.0 four, and a value
// above 1.0, however little, leaves the field as it was.
struct FirstCurveFieldCase {
  const char* name;
  std::string value;
  std::string field;
};

void PrintTo(const FirstCurveFieldCase& c, std::ostream* os) { *os << c.name; }

const FirstCurveFieldCase kFirstCurveFieldCases[] = {
    {"ExactlyOne", "1.0", "1.000"},
    {"OneWrittenAsAnInteger", "1", "1.000"},
    {"NextDoubleAboveOneLeavesTheField", "1.0000000000000002", "ABCDE"},
    {"WellAboveOneLeavesTheField", "1.0E10", "ABCDE"},
    {"BelowOneTakesFourDecimals", "0.85", ".8500"},
    {"RoundsDownToFourDecimals", "0.99994", ".9999"},
    // Below 1.0, yet 1.0000 after rounding: too wide for five columns.
    {"NextDoubleBelowOneRoundsToOneAndOverflows", "0.9999999999999999", "*****"},
    {"Zero", "0.0", ".0000"},
    {"NegativeZeroHasNoSign", "-0.0", ".0000"},
    {"SmallNegativeRoundingToZeroHasNoSign", "-0.00004", ".0000"},
    {"NegativeValueOverflows", "-0.5", "*****"},
};

class FirstCurveFieldOverHeldText : public MainModelPropertySets,
                               public testing::WithParamInterface<FirstCurveFieldCase> {};

TEST_P(FirstCurveFieldOverHeldText, FollowTheValue) {
  const FirstCurveFieldCase& c = GetParam();
  const std::string held = repeated("ABCDE", 11) + "XYZ";
  conv::set_row(*LINE, 27, held);
  MainModelState& s = open_sets({"1 SAND", c.value + " 5 5 5 5 5 5 5 5 5 5", "0.5"}, 1);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(27), c.field + held.substr(5));
}

INSTANTIATE_TEST_SUITE_P(MainModel, FirstCurveFieldOverHeldText, testing::ValuesIn(kFirstCurveFieldCases),
                         conv_test::CaseName());

}  // namespace
