// Property sets and materials seen from outside their sections: the name line and the first
// curve field by field over what the card table held, and whole runs of the converter where
// the free-field decks' sets, the unit system and the element sections that read the
// material card images back all take part. Every expected line is worked out by hand from
// the layouts and the deck values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using conv_test::concat;
using mm_test::kMsolidRuler;
using mm_test::kMbeamRuler1;
using mm_test::kMbeamRuler2;
using mm_test::kMsprgRuler1;
using mm_test::kMsprgRuler2;
using conv_test::blanks;
using conv_test::repeated;
using conv_test::lines_of;
using conv_test::lines_from;
using mm_test::v6_set_line;
using mm_test::kFixedLine;

namespace {


// `text` right-justified in a field of `width` columns (the expected fields are written out
// by hand; this only saves counting the blanks before them).
std::string right(const std::string& text, int width) {
  return blanks(width - static_cast<int>(text.size())) + text;
}

// `count` lines from the first line equal to `first`.
std::vector<std::string> block(const std::string& text, const std::string& first, int count) {
  std::vector<std::string> all = lines_of(text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != first) continue;
    std::size_t end = std::min(all.size(), i + static_cast<std::size_t>(count));
    return std::vector<std::string>(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(end));
  }
  return {};
}


// ------------------------------------------------------------------ sections on their own

class ReviewPropertySets : public mm_test::SectionFixture {
 protected:
  MainModelState& open_sets(const std::vector<std::string>& lines, int NPSET) {
    MainModelState& s = open(deck(lines));
    s.NPSET = NPSET;
    return s;
  }
};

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

class ReviewNameLines : public ReviewPropertySets, public testing::WithParamInterface<NameLineCase> {};

TEST_P(ReviewNameLines, GiveTheNameRowAndTheV6SetLine) {
  const NameLineCase& c = GetParam();
  MainModelState& s = open_sets({c.line, "0.5", "0.5"}, 1);
  s.CARD = "PREVIOUS TEXT";
  conv::convert_property_sets(s);

  EXPECT_EQ(row(26), c.name_row);
  const std::string zeros = repeated("  0.0000", 10);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"PROPERTY       1", c.v6_line, kFixedLine, "  0.5000" + zeros, "  0.5000" + zeros}));
}

INSTANTIATE_TEST_SUITE_P(MainModel, ReviewNameLines, testing::ValuesIn(kNameLineCases),
                         [](const testing::TestParamInfo<NameLineCase>& info) {
                           return std::string(info.param.name);
                         });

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

class ReviewFirstCurveFields : public ReviewPropertySets,
                               public testing::WithParamInterface<FirstCurveFieldCase> {};

TEST_P(ReviewFirstCurveFields, FollowTheValue) {
  const FirstCurveFieldCase& c = GetParam();
  const std::string held = repeated("ABCDE", 11) + "XYZ";
  conv::set_row(*LINE, 27, held);
  MainModelState& s = open_sets({"1 SAND", c.value + " 5 5 5 5 5 5 5 5 5 5", "0.5"}, 1);
  conv::convert_property_sets(s);

  EXPECT_EQ(row(27), c.field + held.substr(5));
}

INSTANTIATE_TEST_SUITE_P(MainModel, ReviewFirstCurveFields, testing::ValuesIn(kFirstCurveFieldCases),
                         [](const testing::TestParamInfo<FirstCurveFieldCase>& info) {
                           return std::string(info.param.name);
                         });

class ReviewMaterials : public mm_test::SectionFixture {};

// A material card without values keeps the number and the values of the card before it:
// two card images and two V5 lines alike.
TEST_F(ReviewMaterials, CardWithoutValuesRepeatsTheCardBeforeIt) {
  MainModelState& s = open(deck({"6 0.3 1.8 2.0E5 3.0E4 0.04 0.1 0.2 0.5", "", "/ 7 0.9"}));
  s.NMAT = 3;
  conv::convert_materials(s);

  const std::string line = "  6      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.1000 2.000E-01 0.50";
  const std::string image =
      "  6 3.0000000E-01 1.8000000E+00 2.0000000E+05 3.0000000E+04 4.0000000E-02 1.0000000E-01 2.0000000E-01 0.50";
  EXPECT_EQ(row(51), image);
  EXPECT_EQ(row(52), image);
  EXPECT_EQ(row(53), image);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"MATERIAL", line, line, line, "ELEMENT"}));
}

// ------------------------------------------------------------------ whole runs

// The listing of a run without companion files and without the key "EART".
std::vector<std::string> listing_without_companions(const std::string& balance,
                                                    const std::vector<std::string>& decks,
                                                    const std::string& key) {
  const std::string warning = "   ++++ WARNING ++++ file is not exist !";
  std::vector<std::string> lines = {"", "INPUT FILE FOR Dravokline : ( " + balance + " )", ""};
  for (const std::string& name : decks) {
    lines.push_back("   " + name);
    lines.push_back("   " + name.substr(0, name.size() - 1) + "O");
    lines.insert(lines.end(), {"", warning, ""});
  }
  return concat({lines, {"", "", "OUTPUT FILE FOR Tessaquint/2D :", "", "   m.v5tqin", "   m.v6tqin", "",
                      "", "WAVE FILE NAME : ( " + key + " )", "", "", "Normal End --- CONV-DRAVOKLINE"}});
}

// Ten header cards and the interval line of a main-model deck with the key SINE.
const std::vector<std::string> kMainHeader = {
    "1", "'DYNAMAIN'", "'MAIN TEXT'", "1 0.0", "10 0 10 10 0.01 1.0 0.0 0",
    "SINE", "NONE", "'(8F9.0)'", "1.0", "10.0 0", ""};

// The header cards of a free-field deck without layers: free-field control card `control`.
std::vector<std::string> free_field_header(const std::string& control) {
  return {"'DYNAFREE'", "'FF TEXT'", "1", control, "10 0 10 10 0.01 0 0 0",
          "SINE", "NONE", "'(8F9.0)'", "1.0 10.0 0", ""};
}

// An UNBALANCE model whose left deck has three property sets and whose right deck has two
// (neither has layers), and a main deck of `NPSET` sets and one node. Each set's first curve
// row is written field by field over what the decks before it left.
void write_three_writer_model(const TempDir& dir, int NPSET, const std::vector<std::string>& main_sets) {
  dir.write("m.FLA", deck(concat({free_field_header("0 1 3 5.0 0 0.0 0.0 0.0 0 1"), {
      "1 'L ONE'",   "0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1 0.05 0.01",     "1 2 3 4 5 6 7 8 9 10 11",
      "2 'L TWO'",   "0.95 0.85 0.75 0.65 0.55 0.45 0.35 0.25 0.15 0.05 0", "2 3 4 5 6 7 8 9 10 11 12",
      "3 'L THREE'", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5",       "3 3 3 3 3 3 3 3 3 3 3"}})));
  dir.write("m.FRA", deck(concat({free_field_header("0 1 2 5.0 0 0.0 0.0 0.0 0 2"), {
      "1 'R ONE'", "2.0 0.6 2.0 0.4 0.4 0.4 0.4 0.4 0.4 0.4 0.4", "4 4 4 4 4 4 4 4 4 4 4",
      "2 'R TWO'", "0.3 0.3 5.0 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3", "5 5 5 5 5 5 5 5 5 5 5"}})));
  dir.write("m.MMA", deck(concat({concat({kMainHeader, {
      "0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0",
      "0 " + std::to_string(NPSET) + " 0 0 0 0 0 0 0",
      "0"}}), concat({main_sets, {"1 0.0 0.0 0 0.0"}})})));
}

TEST(ReviewPropertySetRuns, MainSetsGoOverBothFreeFieldDecksFieldByField) {
  TempDir dir;
  write_three_writer_model(dir, 2, {
      "1 'M ONE'", "1.0 3.0 3.0 0.25", "0.5 1.0 1.5 2.0 2.5 3.0 3.5 4.0 4.5 5.0 5.5",
      "2 'M TWO'", "0.5", "9 8"});

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, mm_test::kNormalConsole);
  EXPECT_EQ(dir.read("m.lst"),
            crlf(listing_without_companions("UNBALANCE", {"m.FLA", "m.FRA", "m.MMA"}, "SINE")));

  // Set 1: 1.000; 3.0 keeps the right deck's .6000; 3.0 meets the right deck's 2.0, so the
  // left deck's .7000 stays; then .2500 and the zeros of the run's first curve.
  // Set 2: its one value 0.5, then set 1's second curve from its second value on: 1.000,
  // and above 1.0 from the third field, which keeps the left deck's .7500 (the right deck's
  // 5.0 wrote nothing there) and the right deck's .3000 after it.
  // The copy ends at row 31, set 2's second curve: the name row of the left deck's third
  // set in row 32 stays out, and "NODAL POINT" follows at once.
  EXPECT_EQ(lines_from(dir.read("m.v5tqin"), "ELEMENT", "NODAL POINT"),
            (std::vector<std::string>{
                "ELEMENT",
                "PROPERTY",
                "    1M ONE",
                "1.000.6000.7000.2500" + repeated(".0000", 7),
                " 0.50 1.00 1.50 2.00 2.50 3.00 3.50 4.00 4.50 5.00 5.50",
                "    2M TWO",
                ".50001.000.7500" + repeated(".3000", 8),
                " 9.00 8.00 1.50 2.00 2.50 3.00 3.50 4.00 4.50 5.00 5.50"}));
  EXPECT_EQ(lines_from(dir.read("m.v6tqin"), "PROPERTY       2", "NODE "),
            (std::vector<std::string>{
                "PROPERTY       2",
                v6_set_line("1", "M ONE"),
                kFixedLine,
                "  1.0000  3.0000  3.0000  0.2500" + repeated("  0.0000", 7),
                "  0.5000  1.0000  1.5000  2.0000  2.5000  3.0000  3.5000  4.0000  4.5000  5.0000  5.5000",
                v6_set_line("2", "M TWO"),
                kFixedLine,
                "  0.5000  1.0000  1.5000  2.0000  2.5000  3.0000  3.5000  4.0000  4.5000  5.0000  5.5000",
                "  9.0000  8.0000  1.5000  2.0000  2.5000  3.0000  3.5000  4.0000  4.5000  5.0000  5.5000"}));
}

// Without property sets in the main deck the sets that the free-field decks left reach
// neither output deck.
TEST(ReviewPropertySetRuns, NoMainSetsLeaveTheFreeFieldSetsOutOfBothDecks) {
  TempDir dir;
  write_three_writer_model(dir, 0, {});

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, mm_test::kNormalConsole);
  EXPECT_EQ(lines_from(dir.read("m.v5tqin"), "ELEMENT", "NODAL POINT"),
            (std::vector<std::string>{"ELEMENT"}));
  const std::string v6 = dir.read("m.v6tqin");
  EXPECT_EQ(v6.find("PROPERTY"), std::string::npos) << v6;
  EXPECT_EQ(v6.find("L ONE"), std::string::npos) << v6;
}

// A BALANCE model with a solid, a beam and a spring, each of its own material card. The
// free-field deck decides the unit system, and so the unit factor of the material tables:
// without layers the conversion stays in feet; with layers the title card's unit code
// counts. A deck with layers also has a material table record numbered 1, like the solid's
// material: its scratch rows must be blank again when the material tables are read.
struct UnitSystemCase {
  const char* name;
  std::vector<std::string> free_field;
  // The stiffness fields, which the unit factor multiplies.
  std::string s3mv, gmv, beam_gmv, akx, akz;
};

void PrintTo(const UnitSystemCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> free_field_with_a_layer(const std::string& unit_code) {
  return {"'DYNAFREE'", "'FF TEXT'", unit_code, "1 0 0 5.0 0 0.0 0.0 0.0 1 0", "10 0 10 10 0.01 0 0 0",
          "SINE", "NONE", "'(8F9.0)'", "1.0 10.0 0", "",
          "1 0.35 2.1 2.4E6 8.0E5 0.01",
          "1 1 4.0 1.0 0 0 0 0"};
}

const UnitSystemCase kUnitSystemCases[] = {
    {"WithoutLayersFeet", free_field_header("0 0 0 5.0 0 0.0 0.0 0.0 0 0"),
     "1.2345679E+11", "6.0000000E+07", "2.5000000E+10", "4.8000000E+07", "2.4000000E+06"},
    {"LayersCode0Metric", free_field_with_a_layer("0"),
     "1.2345679E+08", "6.0000000E+04", "2.5000000E+07", "4.8000000E+04", "2.4000000E+03"},
    {"LayersCode1Feet", free_field_with_a_layer("1"),
     "1.2345679E+11", "6.0000000E+07", "2.5000000E+10", "4.8000000E+07", "2.4000000E+06"},
    {"LayersCode3GravityOne", free_field_with_a_layer("3"),
     "1.2345679E+08", "6.0000000E+04", "2.5000000E+07", "4.8000000E+04", "2.4000000E+03"},
};

class ReviewMaterialRuns : public testing::TestWithParam<UnitSystemCase> {};

TEST_P(ReviewMaterialRuns, TablesTakeTheCardImagesInTheUnitSystemOfTheRun) {
  const UnitSystemCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", deck(c.free_field));
  dir.write("m.MMA", deck(concat({kMainHeader, {
      "1 1 1 0 0 4 0 0 0 0 0 0 0 0 0 3",
      "0 0 0 0 0 0 0 0 0",
      "0",
      // DENSM and S3MV of the soil have more than eight significant digits; value 8 of the
      // beam has three decimals.
      "1 0.45 19.87654321 123456789 6.0E4 0.0212345 0 0 0",
      "2 0.2 2.4 0 2.5E7 0.05 0.6 0.018 0.835",
      "3 0 0.5 1.2E5 6.0E3 0.02 2.0 0 0",
      "1 1 2 3 4 0 1 1 0 0 0 0",
      "2 3 3 4 4 0 2 0 0 0 0 0 0 0",
      "3 1 0 3 0 3 0 0 0 0 0",
      "1 0.0 0.0 0 0.0",
      "2 3.0 0.0 0 0.0",
      "3 3.0 4.0 0 0.0",
      "4 0.0 4.0 0 0.0"}})));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, mm_test::kNormalConsole);

  // The V5 material lines show the values as read, rounded to their fields.
  const std::string v5 = dir.read("m.v5tqin");
  EXPECT_EQ(lines_from(v5, "MATERIAL", "ELEMENT"),
            (std::vector<std::string>{
                "MATERIAL",
                "  1      0.45001.9877E+011.2346E+086.0000E+04    0.0212    0.0000 0.000E+00 0.00",
                "  2      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83",
                "  3      0.00005.0000E-011.2000E+056.0000E+03    0.0200    2.0000 0.000E+00 0.00"}));

  // The V6 tables show the card images: eight significant digits (19.876543, 123456790)
  // and value 8 with two decimals (0.83). The spring of length 5.0 has the factor 2.0:
  // DENSM 0.5 x 2, AKX 1.2E5 x 2 / 5, AKZ 6.0E3 x 2 / 5, before the unit factor.
  const std::string v6 = dir.read("m.v6tqin");
  EXPECT_EQ(block(v6, "MSOLID         1", 3),
            (std::vector<std::string>{
                "MSOLID         1", kMsolidRuler,
                "       1       0.4500000      19.8765430" + right(c.s3mv, 16) + right(c.gmv, 16) +
                    "         0.02123       0"}));
  EXPECT_EQ(block(v6, "MBEAM          1", 5),
            (std::vector<std::string>{
                "MBEAM          1", kMbeamRuler1, kMbeamRuler2,
                "       2       0.2000000       2.4000000" + right(c.beam_gmv, 32) + "         0.05000",
                "+              0.6000000   1.8000000E-02         0.83000         0.83000"}));
  EXPECT_EQ(block(v6, "MSPRG          1", 5),
            (std::vector<std::string>{
                "MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                "       1       1   1.0000000E+00" + right(c.akx, 16) + "   0.0000000E+00" +
                    right(c.akz, 16) + "   0.0000000E+00",
                "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000"}));
}

INSTANTIATE_TEST_SUITE_P(MainModel, ReviewMaterialRuns, testing::ValuesIn(kUnitSystemCases),
                         [](const testing::TestParamInfo<UnitSystemCase>& info) {
                           return std::string(info.param.name);
                         });

// A field that the card image fills with asterisks cannot be read back: the first element
// section that reads the images ends the run, whether or not that material is in use; a
// model whose elements never read the images converts.
struct AsteriskCase {
  const char* name;
  std::string counts;     // count card A
  std::vector<std::string> materials;
  std::vector<std::string> elements;
  int status;
  std::string v5_material_line;  // the line of the card that does not fit
};

void PrintTo(const AsteriskCase& c, std::ostream* os) { *os << c.name; }

const AsteriskCase kAsteriskCases[] = {
    {"NumberAbove999ReadBySolids", "1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 2",
     {"2 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0", "1000 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0"},
     {"1 1 1 1 1 0 1 2 0 0 0 0"}, 64,
     "***      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.0000 0.000E+00 0.00"},
    {"ValueEightOf100ReadByBeams", "0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"5 0.2 2.4 0 2.5E7 0.05 0.6 0.018 100.0"},
     {"1 1 1 1 1 0 5 0 0 0 0 0 0 0"}, 64,
     "  5      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02*****"},
    {"NumberBelowMinus99ReadBySprings", "0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"-100 0 0.5 1.2E5 6.0E3 0.02 0 0 0"},
     {"1 1 0 1 0 -100 0 0 0 0 0"}, 64,
     "***      0.00005.0000E-011.2000E+056.0000E+03    0.0200    0.0000 0.000E+00 0.00"},
    {"NoElementReadsTheImages", "0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"1000 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0"},
     {}, 0,
     "***      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.0000 0.000E+00 0.00"},
};

class ReviewMaterialImageFailures : public testing::TestWithParam<AsteriskCase> {};

TEST_P(ReviewMaterialImageFailures, EndTheRunAtTheFirstReader) {
  const AsteriskCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", deck(free_field_header("0 0 0 5.0 0 0.0 0.0 0.0 0 0")));
  dir.write("m.MMA", deck(concat({concat({kMainHeader, {c.counts, "0 0 0 0 0 0 0 0 0", "0"}}),
                               concat({concat({c.materials, c.elements}), {"1 0.0 0.0 0 0.0"}})})));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  if (c.status == 0) {
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, mm_test::kNormalConsole);
  } else {
    EXPECT_EQ(r.err.rfind("conv-dravokline: severe (64): input conversion error", 0), 0u) << r.err;
    EXPECT_EQ(r.out, mm_test::kPromptOnly);
  }
  const std::vector<std::string> material_block = lines_from(dir.read("m.v5tqin"), "MATERIAL", "ELEMENT");
  ASSERT_EQ(material_block.size(), c.materials.size() + 1);
  EXPECT_EQ(material_block.back(), c.v5_material_line);
}

INSTANTIATE_TEST_SUITE_P(MainModel, ReviewMaterialImageFailures, testing::ValuesIn(kAsteriskCases),
                         [](const testing::TestParamInfo<AsteriskCase>& info) {
                           return std::string(info.param.name);
                         });

// ------------------------------------------------------------------ the example models

// What the examples' property sets and materials give, worked out from their decks: the
// two sets are the same in both models (DENSE SAND and SOFT CLAY).
const std::vector<std::string> kExamplePropertyRows = {
    "PROPERTY",
    "    1DENSE SAND",
    "1.0001.000.9900.9600.8800.7200.5000.2900.1400.0700.0400",
    " 0.50 0.60 0.90 1.60 3.00 5.60 9.5014.0018.0021.0023.00",
    "    2SOFT CLAY",
    "1.0001.0001.000.9800.9400.8500.6800.4600.2700.1400.0800",
    " 1.00 1.10 1.30 1.80 2.80 4.50 7.2010.8014.5017.5019.50"};

const std::vector<std::string> kExamplePropertyBlock = {
    "PROPERTY       2",
    v6_set_line("1", "DENSE SAND"),
    kFixedLine,
    "  1.0000  1.0000  0.9900  0.9600  0.8800  0.7200  0.5000  0.2900  0.1400  0.0700  0.0400",
    "  0.5000  0.6000  0.9000  1.6000  3.0000  5.6000  9.5000 14.0000 18.0000 21.0000 23.0000",
    v6_set_line("2", "SOFT CLAY"),
    kFixedLine,
    "  1.0000  1.0000  1.0000  0.9800  0.9400  0.8500  0.6800  0.4600  0.2700  0.1400  0.0800",
    "  1.0000  1.1000  1.3000  1.8000  2.8000  4.5000  7.2000 10.8000 14.5000 17.5000 19.5000"};

struct ExampleMaterialsCase {
  const char* folder;
  std::string base;
  std::vector<std::string> material_lines;
  std::string solid_head;  // the V6 line after the "PROPERTY" block
  std::vector<std::string> msolid;
  std::vector<std::string> mbeam;
  std::vector<std::string> msprg;
};

void PrintTo(const ExampleMaterialsCase& c, std::ostream* os) { *os << c.folder; }

const ExampleMaterialsCase kExampleMaterialsCases[] = {
    // Metric: no unit factor. The strut (material 4, factor 1.0) is 6.0 long.
    {"balance", "bal",
     {"MATERIAL",
      "  1      0.45001.9000E+005.8000E+056.0000E+04    0.0200    0.0000 0.000E+00 0.00",
      "  2      0.48001.7000E+009.9000E+054.0000E+04    0.0300    0.0000 0.000E+00 0.00",
      "  3      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83",
      "  4      0.00000.0000E+001.2000E+056.0000E+03    0.0200    1.0000 0.000E+00 0.00",
      "  5      0.00000.0000E+005.0000E+040.0000E+00    0.0500    0.0000 0.000E+00 0.00"},
     "SOLID          5",
     {"MSOLID         2", kMsolidRuler,
      "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
      "       2       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0"},
     {"MBEAM          1", kMbeamRuler1, kMbeamRuler2,
      "       3       0.2000000       2.4000000" + right("2.5000000E+07", 32) + "         0.05000",
      "+              0.6000000   1.8000000E-02         0.83000         0.83000"},
     {"MSPRG          2", kMsprgRuler1, kMsprgRuler2,
      "       1       1   0.0000000E+00   2.0000000E+04   0.0000000E+00   1.0000000E+03   0.0000000E+00",
      "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000",
      "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   5.0000000E+04",
      "+" + blanks(31) + "       0.0000000       0.0000000       0.0000000       0.0500000"}},
    // Feet: S3MV, GMV and the spring stiffnesses times 1000; the anchor (factor 0.0) is not
    // scaled by its length. The solids use materials 2 and 1; the table keeps card order.
    {"unbalance", "unb",
     {"MATERIAL",
      "  1      0.40003.7000E-037.0000E+031.5000E+03    0.0200    0.0000 0.000E+00 0.00",
      "  2      0.45003.5000E-037.7000E+038.0000E+02    0.0300    0.0000 0.000E+00 0.00",
      "  3      0.20004.7000E-030.0000E+005.2000E+05    0.0500    2.0000 6.670E-01 0.83",
      "  4      0.00000.0000E+001.5000E+023.0000E+03    0.0200    0.0000 0.000E+00 0.00",
      "  5      0.00000.0000E+002.0000E+040.0000E+00    0.0500    0.0000 0.000E+00 0.00"},
     "SOLID          3",
     {"MSOLID         2", kMsolidRuler,
      "       1       0.4000000       0.0037000   7.0000000E+06   1.5000000E+06         0.02000       0",
      "       2       0.4500000       0.0035000   7.7000000E+06   8.0000000E+05         0.03000       0"},
     {"MBEAM          1", kMbeamRuler1, kMbeamRuler2,
      "       3       0.2000000       0.0047000" + right("5.2000000E+08", 32) + "         0.05000",
      "+              2.0000000   6.6700000E-01         0.83000         0.83000"},
     {"MSPRG          2", kMsprgRuler1, kMsprgRuler2,
      "       1       0   0.0000000E+00   1.5000000E+05   0.0000000E+00   3.0000000E+06   0.0000000E+00",
      "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000",
      "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   2.0000000E+07",
      "+" + blanks(31) + "       0.0000000       0.0000000       0.0000000       0.0500000"}},
};

class ReviewExampleMaterials : public testing::TestWithParam<ExampleMaterialsCase> {};

TEST_P(ReviewExampleMaterials, ShowTheirSetsAndMaterials) {
  const ExampleMaterialsCase& c = GetParam();
  TempDir dir;
  std::filesystem::copy(std::filesystem::path(CONV_SOURCE_DIR) / "examples" / c.folder, dir.path(),
                        std::filesystem::copy_options::recursive);

  auto r = run_converter(dir.path(), c.base + ".MMA\n", {"1"});

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string v5 = dir.read(c.base + ".v5tqin");
  const std::string v6 = dir.read(c.base + ".v6tqin");
  EXPECT_EQ(lines_from(v5, "MATERIAL", "ELEMENT"), c.material_lines);
  EXPECT_EQ(lines_from(v5, "PROPERTY", "NODAL POINT"), kExamplePropertyRows);
  EXPECT_EQ(block(v6, "PROPERTY       2", 10), concat({kExamplePropertyBlock, {c.solid_head}}));
  EXPECT_EQ(block(v6, c.msolid.front(), static_cast<int>(c.msolid.size())), c.msolid);
  EXPECT_EQ(block(v6, c.mbeam.front(), static_cast<int>(c.mbeam.size())), c.mbeam);
  EXPECT_EQ(block(v6, c.msprg.front(), static_cast<int>(c.msprg.size())), c.msprg);
}

INSTANTIATE_TEST_SUITE_P(MainModel, ReviewExampleMaterials, testing::ValuesIn(kExampleMaterialsCases),
                         [](const testing::TestParamInfo<ExampleMaterialsCase>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
