// The MATERIAL section of the main-model deck on its own: the strain-dependent beam
// materials passed over, the V5 material lines, the material card images in rows 51
// onwards, the unit factor and the "ELEMENT" line. Every expected line is worked out from
// the layouts, field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/converter_stop.hpp"
#include "records/fatal.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using conv_test::repeated;
using conv_test::concat;
using conv_test::message_box;
using conv_test::kStopNote;

namespace {

class MainModelMaterials : public mm_test::SectionFixture {
 protected:
  MainModelState& open_materials(const std::vector<std::string>& lines, int NSDBM, int NMAT) {
    MainModelState& s = open(deck(lines));
    s.counts.NSDBM = NSDBM;
    s.counts.NMAT = NMAT;
    return s;
  }
};

TEST_F(MainModelMaterials, CardsBecomeV5LinesAndCardImages) {
  // Card 1 carries the unused tenth value, card 2 stops after value 8, and card 3 gives only
  // value 1: the others stay as card 2 left them.
  MainModelState& s = open_materials({"1 0.45 1.9 5.8E5 6.0E4 0.02 0.0 0.0 0.0 0",
                                      "2 0.2 2.4 0.0 2.5E7 0.05 0.6 0.018 0.83",
                                      "3 7.5",
                                      "FIRST SOLID CARD"},
                                     0, 3);
  s.unit_system.UNITSYS = 2;
  conv::convert_materials(s);

  // I3, 2X, F10.4, three 1PE10.4, two F10.4, 1PE10.3, F5.2.
  const std::string line3 = "  3      7.50002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83";
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"MATERIAL",
                  "  1      0.45001.9000E+005.8000E+056.0000E+04    0.0200    0.0000 0.000E+00 0.00",
                  "  2      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83",
                  line3,
                  "ELEMENT"}));
  // I3, seven 1PE14.7, F5.2.
  EXPECT_EQ(row(51),
            "  1 4.5000000E-01 1.9000000E+00 5.8000000E+05 6.0000000E+04 2.0000000E-02 0.0000000E+00 0.0000000E+00 0.00");
  EXPECT_EQ(row(52),
            "  2 2.0000000E-01 2.4000000E+00 0.0000000E+00 2.5000000E+07 5.0000000E-02 6.0000000E-01 1.8000000E-02 0.83");
  EXPECT_EQ(row(53),
            "  3 7.5000000E+00 2.4000000E+00 0.0000000E+00 2.5000000E+07 5.0000000E-02 6.0000000E-01 1.8000000E-02 0.83");
  EXPECT_EQ(row(54), "");
  EXPECT_EQ(s.unit_system.UNITW, 1000.0);
  EXPECT_EQ(finished_file("m.v6tqin"), "");
}

// CARD is cleared before the line is built in it: nothing of the card read into it stays,
// also not beyond the line's 80 columns.
TEST_F(MainModelMaterials, LastMaterialLineStaysInTheLineBufferAndTheDeckStandsAtTheSolids) {
  MainModelState& s =
      open_materials({"4 0.5" + std::string(95, ' ') + "/ NOTE", "FIRST SOLID CARD"}, 0, 1);
  conv::convert_materials(s);

  EXPECT_EQ(s.CARD.trimmed(),
            "  4      0.50000.0000E+000.0000E+000.0000E+00    0.0000    0.0000 0.000E+00 0.00");
  conv::read_whole_line(s);
  EXPECT_EQ(s.CARD.trimmed(), "FIRST SOLID CARD");
}

// Values too wide for a field fill it with asterisks, in the V5 line and in the card image
// alike; a negative value 2 to 4 never fits the V5 line and always fits the image.
TEST_F(MainModelMaterials, FieldsTooWideForTheirColumnsFillWithAsterisks) {
  MainModelState& s = open_materials({"1000 2000.0 -1.0 0.0 0.0 0.0 0.0 0.0 150.0",
                                      "-99 -0.5 1.0 1.0 1.0 -2.5 -1.0E10 -1.0 -9.99"},
                                     0, 2);
  conv::convert_materials(s);

  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"MATERIAL",
                  "***   2000.0000**********0.0000E+000.0000E+00    0.0000    0.0000 0.000E+00*****",
                  "-99     -0.50001.0000E+001.0000E+001.0000E+00   -2.5000**********-1.000E+00-9.99",
                  "ELEMENT"}));
  EXPECT_EQ(row(51), "*** 2.0000000E+03-1.0000000E+00" + repeated(" 0.0000000E+00", 5) + "*****");
  EXPECT_EQ(row(52), "-99-5.0000000E-01" + repeated(" 1.0000000E+00", 3) +
                         "-2.5000000E+00-1.0000000E+10-1.0000000E+00-9.99");
}

// The element and spring sections read the images back by "(I3,7F14.0,F5.0)": values 1 to
// 7 come back with eight significant digits, value 8 with two decimals.
TEST_F(MainModelMaterials, CardImagesReadBackWithEightSignificantDigits) {
  MainModelState& s =
      open_materials({"5 1.23456789 2000 0.1 3.0E-7 123456789.0 0.5 -0.25 0.125"}, 0, 1);
  conv::convert_materials(s);

  std::int32_t number = 0;
  double v[8] = {};
  conv::read_row(*LINE, 51, "(I3,7F14.0,F5.0)", {number, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
  EXPECT_EQ(number, 5);
  EXPECT_EQ(v[0], 1.2345679);
  EXPECT_EQ(v[1], 2000.0);
  EXPECT_EQ(v[2], 0.1);
  EXPECT_EQ(v[3], 3.0E-7);
  EXPECT_EQ(v[4], 123456790.0);
  EXPECT_EQ(v[5], 0.5);
  EXPECT_EQ(v[6], -0.25);
  EXPECT_EQ(v[7], 0.12);
}

// The strain-dependent beam materials before the material cards: each a head line read
// directly, whose second integer is the point count N, and 3 x ceil(N / 10) lines passed
// over. Filler lines look like material cards of number 99, so that a wrong count shows.
struct StrainDependentCase {
  const char* name;
  int NSDBM;
  std::vector<std::string> lines;  // the lines before the material card
};

void PrintTo(const StrainDependentCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> fillers(int count) { return std::vector<std::string>(static_cast<std::size_t>(count), "99 9.0"); }

class MainModelStrainDependentMaterials : public MainModelMaterials,
                                          public testing::WithParamInterface<StrainDependentCase> {};

TEST_P(MainModelStrainDependentMaterials, ArePassedOver) {
  const StrainDependentCase& c = GetParam();
  std::vector<std::string> lines = c.lines;
  lines.push_back("7 1.0");
  MainModelState& s = open_materials(lines, c.NSDBM, 1);
  conv::convert_materials(s);

  EXPECT_EQ(row(51), "  7 1.0000000E+00" + repeated(" 0.0000000E+00", 6) + " 0.00");
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"MATERIAL",
                  "  7      1.00000.0000E+000.0000E+000.0000E+00    0.0000    0.0000 0.000E+00 0.00",
                  "ELEMENT"}));
  EXPECT_EQ(finished_file("m.lst"), "");
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, MainModelStrainDependentMaterials,
    testing::Values(
        // 25 points: three groups of 3 lines; 10 points: three groups of 1 line.
        StrainDependentCase{"PointCounts25And10", 2,
                            concat({{"1 25"}, fillers(9), {"2 10"}, fillers(3)})},
        StrainDependentCase{"OnePointTakesThreeLines", 1, concat({{"1 1"}, fillers(3)})},
        StrainDependentCase{"PointCountZeroIsItsHeadLineOnly", 1, {"1 0"}},
        StrainDependentCase{"NegativePointCountIsItsHeadLineOnly", 1, {"1 -4"}},
        // A direct read passes over a blank line and goes on to the next line for the
        // second integer: 11 points, three groups of 2 lines.
        StrainDependentCase{"HeadLineReadAcrossLines", 1, concat({{"", "5", "11"}, fillers(6)})},
        // A head line that gives no value leaves the count of the material before it.
        StrainDependentCase{"UnreadableHeadLineKeepsTheCountBeforeIt", 2,
                            concat({{"1 11"}, fillers(6), {"X 5"}, fillers(6)})}),
    conv_test::CaseName());

// Without material cards: no "MATERIAL" line and no card image, and still the unit
// factor and the "ELEMENT" line.
TEST_F(MainModelMaterials, NoMaterialCardsStillSetTheUnitFactorAndOpenTheElements) {
  struct UnitCase {
    std::int32_t UNITSYS;
    double UNITW;
  };
  for (const UnitCase c : {UnitCase{2, 1000.0}, UnitCase{1, 1.0}, UnitCase{3, 1.0}, UnitCase{0, 1.0},
                           UnitCase{-1, 1.0}}) {
    SCOPED_TRACE(c.UNITSYS);
    MainModelState& s = open_materials({"1 0.5 0.5"}, 0, 0);
    s.unit_system.UNITSYS = c.UNITSYS;
    conv::convert_materials(s);

    EXPECT_EQ(s.unit_system.UNITW, c.UNITW);
    EXPECT_EQ(row(51), "");
    conv::read_whole_line(s);
    EXPECT_EQ(s.CARD.trimmed(), "1 0.5 0.5");
    EXPECT_EQ(finished_file("m.v5tqin"), crlf({"ELEMENT"}));
  }
}

struct FatalCase {
  const char* name;
  int NSDBM;
  int NMAT;
  std::vector<std::string> lines;
  int number;
  std::string text;  // a piece of the error's text
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class MainModelMaterialFailures : public MainModelMaterials,
                                  public testing::WithParamInterface<FatalCase> {};

TEST_P(MainModelMaterialFailures, EndTheRun) {
  const FatalCase& c = GetParam();
  MainModelState& s = open_materials(c.lines, c.NSDBM, c.NMAT);
  try {
    conv::convert_materials(s);
    FAIL() << "the section returned";
  } catch (const conv::FatalError& error) {
    EXPECT_EQ(error.number, c.number);
    EXPECT_NE(error.text.find(c.text), std::string::npos) << error.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, MainModelMaterialFailures,
    testing::Values(
        FatalCase{"EndOfDeckAtAMaterialCard", 0, 2, {"1 0.5"}, 24, "end-of-file"},
        FatalCase{"EndOfDeckAtAPassedOverLine", 1, 1, concat({{"1 25"}, fillers(8)}), 24,
                  "end-of-file"},
        // The end of the deck at a head line is passed over; the material card after it
        // ends the run.
        FatalCase{"EndOfDeckAtAHeadLine", 1, 1, {}, 24, "end-of-file"}),
    conv_test::CaseName());

// Thirty-nine material cards are the most the element sections find: rows 51 to 89.
TEST_F(MainModelMaterials, ThirtyNineCardsFillTheRowsTheElementSectionsSearch) {
  std::vector<std::string> cards;
  for (int m = 1; m <= 39; ++m) cards.push_back(std::to_string(m) + " 0.5");
  MainModelState& s = open_materials(cards, 0, 39);
  conv::convert_materials(s);
  EXPECT_EQ(row(89), " 39 5.0000000E-01" + repeated(" 0.0000000E+00", 6) + " 0.00");
  EXPECT_EQ(row(90), "");
  EXPECT_EQ(finished_file("m.lst"), "");
}

// More than 39 material cards: after the strain-dependent beam materials are passed over,
// the box goes to the console and the listing and the run stops before "MATERIAL"; no
// material card is read and no card image written.
TEST_F(MainModelMaterials, MoreThanThirtyNineCardsStopTheRunAfterTheBox) {
  for (int NMAT : {40, 950}) {
    SCOPED_TRACE(NMAT);
    MainModelState& s =
        open_materials(concat({{"1 1"}, fillers(3), {"FIRST MATERIAL CARD"}}), 1, NMAT);
    testing::internal::CaptureStdout();
    bool stopped = false;
    try {
      conv::convert_materials(s);
    } catch (const conv::ConverterStop& stop) {
      stopped = true;
      EXPECT_EQ(stop.number, 1);
    }
    EXPECT_TRUE(stopped);
    const std::string box = crlf(message_box(
        {"    ERROR... number of material cards (" + std::to_string(NMAT) + ") exceeds 39 !"}, kStopNote));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), box);
    conv::read_whole_line(s);
    EXPECT_EQ(s.CARD.trimmed(), "FIRST MATERIAL CARD");
    EXPECT_EQ(row(51), "");
    EXPECT_EQ(finished_file("m.lst"), box);
    EXPECT_EQ(finished_file("m.v5tqin"), "");
  }
}

// A material card without values keeps the number and the values of the card before it:
// two card images and two V5 lines alike.
TEST_F(MainModelMaterials, CardWithoutValuesRepeatsTheCardBeforeIt) {
  MainModelState& s = open_materials({"6 0.3 1.8 2.0E5 3.0E4 0.04 0.1 0.2 0.5", "", "/ 7 0.9"}, 0, 3);
  conv::convert_materials(s);

  const std::string line = "  6      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.1000 2.000E-01 0.50";
  const std::string image =
      "  6 3.0000000E-01 1.8000000E+00 2.0000000E+05 3.0000000E+04 4.0000000E-02 1.0000000E-01 2.0000000E-01 0.50";
  EXPECT_EQ(row(51), image);
  EXPECT_EQ(row(52), image);
  EXPECT_EQ(row(53), image);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"MATERIAL", line, line, line, "ELEMENT"}));
}

}  // namespace
