// The node cards with their masses, the spring material table, and the beam-node ties with
// the input point, each run on its own against a deck holding only the node cards and a
// state set up by hand; one test runs the three in their order.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/node_number_set.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using mm_test::kMsprgRuler1;
using mm_test::kMsprgRuler2;
using conv_test::blanks;
using conv_test::caught;
using conv_test::concat;
using conv_test::Lines;

namespace {

class NodeSections : public mm_test::SectionFixture {
 protected:

  // Node card `position` carrying node `number` at (x, y), as the node section leaves it.
  void put_node(MainModelState& s, int position, std::int32_t number, double x, double y) {
    s.nodes.XORD(position) = x;
    s.nodes.YORD(position) = y;
    s.nodes.NODECARD(number) = position;
  }

  // A material card image in row `row`, as the material cards leave it.
  void put_material_image(int row, std::int32_t material, const std::vector<double>& values) {
    conv::write_row(*LINE, row, "(I3,1P,7E14.7,0P,F5.2)",
                    {material, values[0], values[1], values[2], values[3], values[4], values[5],
                     values[6], values[7]});
  }
};

// The "+" line of the spring table begins with "+" and 31 blanks.
const std::string kPlus32 = "+" + std::string(31, ' ');


// ---------------------------------------------------------------------------------------
// Nodes and masses

TEST_F(NodeSections, NoNodeCardsGiveTheTwoHeadsAloneAndReadNothing) {
  MainModelState& s = open("");
  s.counts.NNODE = 0;
  s.nodes.IPN = 7;  // left from nothing; the section starts it again
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(s.nodes.IPN, 0);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"NODAL POINT"}));
  EXPECT_EQ(finished_file("m.v6tqin"), crlf({"NODE           0"}));
}

TEST_F(NodeSections, NegativeNodeCountWritesTheCountAsItStands) {
  MainModelState& s = open("");
  s.counts.NNODE = -4;
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"NODAL POINT"}));
  EXPECT_EQ(finished_file("m.v6tqin"), crlf({"NODE          -4"}));
}

// Feet system: the "CMASS" block shows the masses times 1000. Node 7 is a node of the
// fourth group, so its code 4 becomes 13.
TEST_F(NodeSections, NodeCardsGiveNodeLinesAndTheMassBlock) {
  MainModelState& s = open(deck({
      "1 0.0 0.0 0 0.0",
      "2 1.5 -2.25 12 2.5",   // digit 2: V6 code 3; mass in the first CMASS form
      "3 3.0 4.0 105 0.5",    // input point; digit 5: its mass goes on a "+" line
      "4 10.0 20.0 16 1.0",   // digit 6 counts as 0, also in its mass entry
      "/",                    // nothing read: node 4 again, code 0, mass 0
      "6 1.0 2.0 109",        // the later input point wins; digit 9: V6 code 10
      "7 -1.0 0.5 4 3.0",
  }));
  s.counts.NNODE = 7;
  s.counts.NGRP4 = 1;
  s.scratch.MPC(1, 3) = 9;
  s.scratch.MPC(2, 3) = 7;
  s.unit_system.UNITW = 1000.0;
  conv::convert_nodes_and_masses(s);

  EXPECT_EQ(s.nodes.IPN, 6);
  // Four mass entries ("CMASS" counts them below).
  const std::vector<std::int32_t> mass_nodes = {2, 3, 4, 7};
  const std::vector<std::int32_t> mass_digits = {2, 5, 0, 4};
  const std::vector<double> masses = {2.5, 0.5, 1.0, 3.0};
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(s.scratch.MPC(m, 4), mass_nodes[m - 1]) << m;
    EXPECT_EQ(s.scratch.MPC(m, 5), mass_digits[m - 1]) << m;
    EXPECT_EQ(s.scratch.WV(m), masses[m - 1]) << m;
  }
  // Coordinates by card position; the card of "/" left its position at 0.0.
  const std::vector<double> x = {0.0, 1.5, 3.0, 10.0, 0.0, 1.0, -1.0};
  const std::vector<double> y = {0.0, -2.25, 4.0, 20.0, 0.0, 2.0, 0.5};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(s.nodes.XORD(i), x[i - 1]) << i;
    EXPECT_EQ(s.nodes.YORD(i), y[i - 1]) << i;
  }

  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"NODAL POINT",
                  "    1    0.0000    0.0000    0    0.0000",
                  "    2    1.5000   -2.2500   12 2.500E+00",
                  "    3    3.0000    4.0000  105 5.000E-01",
                  "    4   10.0000   20.0000   16 1.000E+00",
                  "    4    0.0000    0.0000    0    0.0000",
                  "    6    1.0000    2.0000  109    0.0000",
                  "    7   -1.0000    0.5000    4 3.000E+00"}));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"NODE           7",
                  "       1       0.0000000       0.0000000       0       0",
                  "       2       1.5000000      -2.2500000       3       0",
                  "       3       3.0000000       4.0000000       5       0",
                  "       4      10.0000000      20.0000000       0       0",
                  "       4       0.0000000       0.0000000       0       0",
                  "       6       1.0000000       2.0000000      10       0",
                  "       7      -1.0000000       0.5000000      13       0",
                  "CMASS          4",
                  "       2    2500.0000000       0.0000000    2500.0000000",
                  "       3       0.0000000       0.0000000       0.0000000",
                  "+                            500.0000000",
                  "       4    1000.0000000       0.0000000    1000.0000000",
                  "       7       0.0000000       0.0000000       0.0000000",
                  "+                           3000.0000000"}));
}

// Metric system: the masses are written as read. Digit 3 is the highest that keeps its
// mass in the first form, digit 7 takes the "+" line.
TEST_F(NodeSections, MetricMassesAreNotMultiplied) {
  MainModelState& s = open(deck({"5 1.0 2.0 1 2.5", "6 1.0 2.0 7 0.25", "7 1.0 2.0 3 0.5"}));
  s.counts.NNODE = 3;
  s.unit_system.UNITW = 1.0;
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"NODE           3",
                  "       5       1.0000000       2.0000000       1       0",
                  "       6       1.0000000       2.0000000       8       0",
                  "       7       1.0000000       2.0000000      13       0",
                  "CMASS          3",
                  "       5       2.5000000       0.0000000       2.5000000",
                  "       6       0.0000000       0.0000000       0.0000000",
                  "+                              0.2500000",
                  "       7       0.5000000       0.0000000       0.5000000"}));
}

struct CodeCase {
  const char* name;
  std::int32_t code;
  std::int32_t fourth_group_count;  // NGRP4; its nodes 5 and 8 stand in MPC column 3
  const char* v6_line;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class NodeCodes : public NodeSections, public testing::WithParamInterface<CodeCase> {};

// One node card, node 5, takes the V6 node code of its code digit.
TEST_P(NodeCodes, FollowTheLastDigitOfTheCode) {
  const CodeCase& c = GetParam();
  MainModelState& s = open(deck({"5 1.0 2.0 " + std::to_string(c.code)}));
  s.counts.NNODE = 1;
  s.counts.NGRP4 = c.fourth_group_count;
  // The nodes of two fourth-group elements; only the rows up to 2 x NGRP4 count.
  s.scratch.MPC(1, 3) = 8;
  s.scratch.MPC(2, 3) = 9;
  s.scratch.MPC(3, 3) = 4;
  s.scratch.MPC(4, 3) = 5;
  conv::convert_nodes_and_masses(s);
  // No mass entry: no "CMASS" block.
  EXPECT_EQ(finished_file("m.v6tqin"), crlf({"NODE           1", c.v6_line}));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, NodeCodes,
    testing::Values(
        CodeCase{"Zero", 0, 0, "       5       1.0000000       2.0000000       0       0"},
        CodeCase{"One", 1, 0, "       5       1.0000000       2.0000000       1       0"},
        CodeCase{"TwelveGivesThree", 12, 0, "       5       1.0000000       2.0000000       3       0"},
        CodeCase{"MinusTwentyThreeGivesThirteen", -23, 0,
                 "       5       1.0000000       2.0000000      13       0"},
        CodeCase{"FourOnAFourthGroupNode", 4, 2,
                 "       5       1.0000000       2.0000000      13       0"},
        // Node 5 stands in row 4, after the rows of the one element the count names.
        CodeCase{"FourBeyondTheFourthGroupRows", 4, 1,
                 "       5       1.0000000       2.0000000       0       0"},
        CodeCase{"FourWithoutFourthGroup", 4, 0,
                 "       5       1.0000000       2.0000000       0       0"},
        CodeCase{"FourWithNegativeFourthGroupCount", 4, -2,
                 "       5       1.0000000       2.0000000       0       0"},
        CodeCase{"Five", 5, 0, "       5       1.0000000       2.0000000       5       0"},
        CodeCase{"SixteenCountsAsZero", 16, 0,
                 "       5       1.0000000       2.0000000       0       0"},
        CodeCase{"SevenGivesEight", 7, 0, "       5       1.0000000       2.0000000       8       0"},
        CodeCase{"EightGivesNine", 8, 0, "       5       1.0000000       2.0000000       9       0"},
        CodeCase{"HundredNineGivesTen", 109, 0,
                 "       5       1.0000000       2.0000000      10       0"}),
    conv_test::CaseName());

// The V6 line of a node card at (x, y) with its V6 node code, "(I8,2F16.7,2I8)".
std::string node_line(const std::string& n, const std::string& xy, const std::string& code) {
  return blanks(8 - n.size()) + n + xy + blanks(8 - code.size()) + code + "       0";
}
const std::string kAtOrigin = "       0.0000000       0.0000000";

// Code digit 4 gives 13 exactly on the nodes of the fourth-group elements, MPC column 3 rows
// 1 to 2 x NGRP4: several elements, a node twice in the list, a node on two node cards,
// numbers the list does not hold, numbers that stand only beyond its rows, and the numbers
// 0 and below that the list may hold as well.
TEST_F(NodeSections, CodeDigitFourLooksForTheNodeAmongTheFourthGroupNodes) {
  MainModelState& s = open(deck({"7 0 0 4", "12 0 0 14", "7 1 1 -24", "8 0 0 4", "50 0 0 4",
                                 "0 0 0 4", "-4 0 0 104", "30 0 0 4", "31 0 0 4",
                                 "100000 0 0 4", "12 0 0 -4"}));
  s.counts.NNODE = 11;
  s.counts.NGRP4 = 3;
  const std::vector<std::int32_t> list = {12, 7, 7, 30, 0, -4, 50, 31};  // rows 7, 8: beyond
  for (std::size_t r = 0; r < list.size(); ++r)
    s.scratch.MPC(static_cast<long long>(r) + 1, 3) = list[r];
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"NODE          11",
                  node_line("7", kAtOrigin, "13"),
                  node_line("12", kAtOrigin, "13"),
                  node_line("7", "       1.0000000       1.0000000", "13"),
                  node_line("8", kAtOrigin, "0"),
                  node_line("50", kAtOrigin, "0"),
                  node_line("0", kAtOrigin, "13"),
                  node_line("-4", kAtOrigin, "13"),
                  node_line("30", kAtOrigin, "13"),
                  node_line("31", kAtOrigin, "0"),
                  node_line("100000", kAtOrigin, "0"),
                  node_line("12", kAtOrigin, "13")}));
}

// The node numbers that the fourth-group lookup and the tie pairs collect: the numbers of
// the node range and those beyond it at either end are held alike.
TEST(NodeNumberSet, HoldsNumbersInsideAndBeyondTheNodeRange) {
  conv::NodeNumberSet set;
  const std::vector<std::int32_t> members = {0, 1, conv::kMaxItems, conv::kMaxItems + 1, -1,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t number : members) set.insert(number);
  for (std::int32_t number : members) EXPECT_TRUE(set.contains(number)) << number;
  for (std::int32_t number : {2, conv::kMaxItems - 1, conv::kMaxItems + 2, -2}) {
    EXPECT_FALSE(set.contains(number)) << number;
  }
}

// The spring lengths take the coordinates of a node number from the last node card of that
// number, (0, 0) when no card carries it; a node card numbered outside 1 to 99999 stands for
// no node and ends nothing.
TEST_F(NodeSections, SpringLengthsTakeTheLastNodeCardOfEachNumber) {
  MainModelState& s = open(deck({"5 100.0 100.0", "2 3.0 4.0", "0 7.0 7.0", "5 6.0 8.0",
                                 "100000 1.0 1.0"}));
  s.counts.NNODE = 5;
  s.counts.NSPRG = 3;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;
  // Spring 1: node 5 (6, 8) to node 2 (3, 4), 5.0 long. Spring 2: node 2 to node 1, which
  // no card carries (the first card's place holds node 5): 5.0 long. Spring 3: node 5 to
  // node 3, which no card carries (the third card is node 0): 10.0 long.
  const std::vector<std::vector<std::int32_t>> nodes = {{5, 2}, {2, 1}, {5, 3}};
  for (std::int32_t k = 1; k <= 3; ++k) {
    s.springs.SPMAT(k, 2) = 10.0;
    s.springs.SPMAT(k, 3) = 20.0;
    s.springs.SPMAT(k, 5) = 1.0;
    s.springs.MSP(k, 1) = nodes[static_cast<std::size_t>(k - 1)][0];
    s.springs.MSP(k, 2) = nodes[static_cast<std::size_t>(k - 1)][1];
  }
  conv::convert_nodes_and_masses(s);
  conv::write_spring_material_table(s);
  const std::vector<double> lengths = {5.0, 5.0, 10.0};
  for (std::int32_t k = 1; k <= 3; ++k) {
    const double length = lengths[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(s.springs.SPMAT(k, 2), 10.0 / length) << k;
    EXPECT_EQ(s.springs.SPMAT(k, 3), 20.0 / length) << k;
  }
  EXPECT_EQ(s.nodes.NODECARD(5), 4);
  EXPECT_EQ(s.nodes.NODECARD(2), 2);
  EXPECT_EQ(s.nodes.NODECARD(1), 0);
}

TEST_F(NodeSections, OnlyCodesAboveHundredMarkTheInputPoint) {
  MainModelState& s = open(deck({"11 0 0 101", "12 0 0 100", "13 0 0 -101"}));
  s.counts.NNODE = 3;
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(s.nodes.IPN, 11);
}

TEST_F(NodeSections, MissingNodeCardEndsTheRunAfterTheLinesBeforeIt) {
  MainModelState& s = open(deck({"1 1.0 2.0 0 0.5"}));
  s.counts.NNODE = 2;
  s.unit_system.UNITW = 1.0;
  const conv::FatalError error = caught([&] { conv::convert_nodes_and_masses(s); });
  EXPECT_EQ(error.number, conv::kErrEndOfFile);
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"NODAL POINT", "    1    1.0000    2.0000    0 5.000E-01"}));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"NODE           2", "       1       1.0000000       2.0000000       0       0"}));
}

// WV holds 17000 masses: the card of the 17001st ends the run after its V5 line.
TEST_F(NodeSections, MassBeyondTheWaveTableEndsTheRunNamingIt) {
  std::vector<std::string> cards;
  for (int i = 1; i <= 17001; ++i) cards.push_back(std::to_string(i) + " 0 0 0 1.0");
  MainModelState& s = open(deck(cards));
  s.counts.NNODE = 17001;
  s.unit_system.UNITW = 1.0;
  const conv::FatalError error = caught([&] { conv::convert_nodes_and_masses(s); });
  EXPECT_EQ(error.number, conv::kErrBounds);
  EXPECT_NE(error.text.find("table WV has value 17001"), std::string::npos) << error.text;
  const std::string v5 = finished_file("m.v5tqin");
  EXPECT_TRUE(v5.ends_with("\r\n17001    0.0000    0.0000    0 1.000E+00\r\n"));
  const std::string v6 = finished_file("m.v6tqin");
  EXPECT_TRUE(v6.ends_with("\r\n   17000       0.0000000       0.0000000       0       0\r\n"));
}

// XORD holds 99999 coordinates: a 100000th node card ends the run naming it.
TEST_F(NodeSections, NodeCardBeyondTheCoordinateTableEndsTheRunNamingIt) {
  std::string cards;
  for (int i = 1; i <= 100000; ++i) cards += "1 0 0\n";
  MainModelState& s = open(cards);
  s.counts.NNODE = 100000;
  const conv::FatalError error = caught([&] { conv::convert_nodes_and_masses(s); });
  EXPECT_EQ(error.number, conv::kErrBounds);
  EXPECT_NE(error.text.find("table XORD has value 100000"), std::string::npos) << error.text;
}

// ---------------------------------------------------------------------------------------
// Spring material table

TEST_F(NodeSections, SpringTableFollowsTheWorkedExample) {
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NMAT = 1;
  s.unit_system.UNITW = 1.0;
  put_material_image(51, 6, {0.0, 2.0, 10.0, 20.0, 0.5, 2.0, 0.0, 0.0});
  // Node 1 has no node card: (0, 0). Node 2 stands on the first node card.
  s.springs.MSP(1, 1) = 1;
  s.springs.MSP(1, 2) = 2;
  s.springs.MSP(1, 3) = 6;
  put_node(s, 1, 2, 3.0, 4.0);
  conv::write_spring_material_table(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                  "       1       1   4.0000000E+00   4.0000000E+00   0.0000000E+00   8.0000000E+00"
                  "   0.0000000E+00",
                  kPlus32 + "       0.5000000       0.0000000       0.5000000       0.0000000"}));
}

// Feet system with a MATERIAL section. Rows 51 and 54 both carry material 5, and the later
// one counts; material 9 stands only in row 90, which is never consulted.
TEST_F(NodeSections, SpringTableTakesTheMaterialImagesByNumber) {
  MainModelState& s = open("");
  s.counts.NSPRG = 3;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 5;
  s.unit_system.UNITW = 1000.0;
  put_material_image(51, 5, {9.0, 2.0, 10.0, 20.0, 0.5, 2.0, 0.0, 0.0});
  put_material_image(53, 7, {0.0, 1.5, 3.0, 4.0, 0.25, 0.0, 0.0, 0.0});
  put_material_image(54, 5, {0.0, 3.0, 10.0, 20.0, 0.75, 4.0, 0.0, 0.0});
  put_material_image(90, 9, {0.0, 8.0, 8.0, 8.0, 8.0, 8.0, 0.0, 0.0});
  // Spring 1 from node 4, (3, 4) on the seventh node card, to node 50, which no node card
  // carries: length 5.
  s.springs.MSP(1, 1) = 4;
  s.springs.MSP(1, 2) = 50;
  s.springs.MSP(1, 3) = 5;
  put_node(s, 7, 4, 3.0, 4.0);
  // Spring 2 is not scaled, so its node numbers of 0 are never looked up.
  s.springs.MSP(2, 3) = 7;
  s.springs.MSP(3, 1) = 1;
  s.springs.MSP(3, 2) = 2;
  s.springs.MSP(3, 3) = 9;
  // The fourth-group element takes material 5 too, but is neither scaled nor marked.
  s.springs.MSP(4, 3) = 5;
  conv::write_spring_material_table(s);

  EXPECT_EQ(s.springs.SPMAT(1, 1), 12.0);     // 3.0 x 4.0
  EXPECT_EQ(s.springs.SPMAT(1, 2), 8000.0);   // 10000 x 4 / 5
  EXPECT_EQ(s.springs.SPMAT(1, 3), 16000.0);  // 20000 x 4 / 5
  EXPECT_EQ(s.springs.SPMAT(1, 4), 0.75);
  EXPECT_EQ(s.springs.SPMAT(1, 5), 4.0);
  EXPECT_EQ(s.springs.SPMAT(4, 1), 3.0);
  EXPECT_EQ(s.springs.SPMAT(4, 2), 10000.0);
  EXPECT_EQ(s.springs.SPMAT(4, 5), 4.0);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          4", kMsprgRuler1, kMsprgRuler2,
                  "       1       1   1.2000000E+01   8.0000000E+03   0.0000000E+00   1.6000000E+04"
                  "   0.0000000E+00",
                  kPlus32 + "       0.7500000       0.0000000       0.7500000       0.0000000",
                  "       2       0   1.5000000E+00   3.0000000E+03   0.0000000E+00   4.0000000E+03"
                  "   0.0000000E+00",
                  kPlus32 + "       0.2500000       0.0000000       0.2500000       0.0000000",
                  "       3       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00"
                  "   0.0000000E+00",
                  kPlus32 + "       0.0000000       0.0000000       0.0000000       0.0000000",
                  "       4       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00"
                  "   1.0000000E+04",
                  kPlus32 + "       0.0000000       0.0000000       0.0000000       0.7500000"}));
}

// A blank row among the images is passed over: read, it would give material 0 zeros.
TEST_F(NodeSections, SpringTablePassesOverBlankMaterialRows) {
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NMAT = 2;
  s.unit_system.UNITW = 1.0;
  put_material_image(51, 0, {0.0, 1.5, 3.0, 4.0, 0.25, 0.0, 0.0, 0.0});
  put_material_image(53, 2, {0.0, 9.0, 9.0, 9.0, 9.0, 0.0, 0.0, 0.0});
  conv::write_spring_material_table(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                  "       1       0   1.5000000E+00   3.0000000E+00   0.0000000E+00   4.0000000E+00"
                  "   0.0000000E+00",
                  kPlus32 + "       0.2500000       0.0000000       0.2500000       0.0000000"}));
}

// Without a MATERIAL section the values the spring cards left in SPMAT are scaled; the
// card images in the table are not looked at, though one carries the spring's number.
TEST_F(NodeSections, SpringTableWithoutMaterialSectionWorksOnTheCardValues) {
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;
  put_material_image(51, 1, {0.0, 7.0, 7.0, 7.0, 7.0, 7.0, 0.0, 0.0});
  const std::vector<double> spring = {2.0, 10.0, 20.0, 0.5, 2.0};
  const std::vector<double> fourth = {1.0, 2.0, 3.0, 4.0, 0.0};
  for (int c = 1; c <= 5; ++c) {
    s.springs.SPMAT(1, c) = spring[c - 1];
    s.springs.SPMAT(2, c) = fourth[c - 1];
  }
  s.springs.MSP(1, 1) = 2;
  s.springs.MSP(1, 2) = 1;
  s.springs.MSP(1, 3) = 1;
  s.springs.MSP(2, 3) = 2;
  put_node(s, 1, 1, 0.0, 0.0);
  put_node(s, 2, 2, 3.0, 4.0);
  conv::write_spring_material_table(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          2", kMsprgRuler1, kMsprgRuler2,
                  "       1       1   4.0000000E+00   4.0000000E+00   0.0000000E+00   8.0000000E+00"
                  "   0.0000000E+00",
                  kPlus32 + "       0.5000000       0.0000000       0.5000000       0.0000000",
                  "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00"
                  "   2.0000000E+00",
                  kPlus32 + "       0.0000000       0.0000000       0.0000000       4.0000000"}));
}

// No springs and no fourth group: nothing is written, and the card images are not read
// (the first would end the run: its material number does not fit three columns).
TEST_F(NodeSections, SpringTableWithoutEntriesWritesNothing) {
  MainModelState& s = open("");
  s.counts.NMAT = 1;
  put_material_image(51, 1000, {0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0});
  conv::write_spring_material_table(s);
  EXPECT_EQ(finished_file("m.v6tqin"), "");
}

// The box after the "MSPRG" block of a scaled spring of length 0.0, as the console and the
// listing show it.
std::string zero_length_box(const std::string& k) { return crlf(mm_test::zero_length_spring_box(k)); }

// Both nodes at the same place: length 0.0; 10.0 x 2 / 0 is infinite, 0.0 x 2 / 0 is NaN.
// The values stay so, and the box follows the block, on the console and in the listing.
TEST_F(NodeSections, SpringOfLengthZeroGivesInfinityAndNaNAndTheBox) {
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NMAT = 0;
  const std::vector<double> spring = {1.0, 10.0, 0.0, 0.5, 2.0};
  for (int c = 1; c <= 5; ++c) s.springs.SPMAT(1, c) = spring[c - 1];
  s.springs.MSP(1, 1) = 3;
  s.springs.MSP(1, 2) = 3;
  testing::internal::CaptureStdout();
  conv::write_spring_material_table(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), zero_length_box("1"));
  EXPECT_EQ(finished_file("m.lst"), zero_length_box("1"));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                  "       1       1   2.0000000E+00        Infinity   0.0000000E+00             NaN"
                  "   0.0000000E+00",
                  kPlus32 + "       0.5000000       0.0000000       0.5000000       0.0000000"}));
}

struct ZeroLengthCase {
  const char* name;
  std::vector<double> factors;  // column 5 of springs 1, 2, 3 (fourth-group entry 4: 1.0)
  std::vector<std::vector<std::int32_t>> nodes;  // the two nodes of springs 1, 2, 3
  std::string box;              // what the console and the listing show
};

void PrintTo(const ZeroLengthCase& c, std::ostream* os) { *os << c.name; }

class ZeroLengthSprings : public NodeSections, public testing::WithParamInterface<ZeroLengthCase> {};

// Nodes 1 (0, 0), 2 (3, 4) and 3 (3, 4): springs between 2 and 3 have length 0.0. The box
// names the first spring of the spring group that is scaled and has length 0.0, once.
TEST_P(ZeroLengthSprings, NameTheFirstScaledSpringOfLengthZero) {
  const ZeroLengthCase& c = GetParam();
  MainModelState& s = open("");
  s.counts.NSPRG = 3;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 0;
  put_node(s, 1, 1, 0.0, 0.0);
  put_node(s, 2, 2, 3.0, 4.0);
  put_node(s, 3, 3, 3.0, 4.0);
  for (std::int32_t k = 1; k <= 3; ++k) {
    s.springs.SPMAT(k, 2) = 10.0;
    s.springs.SPMAT(k, 5) = c.factors[static_cast<std::size_t>(k - 1)];
    s.springs.MSP(k, 1) = c.nodes[static_cast<std::size_t>(k - 1)][0];
    s.springs.MSP(k, 2) = c.nodes[static_cast<std::size_t>(k - 1)][1];
  }
  // The fourth group is never scaled: its nodes do not count.
  s.springs.SPMAT(4, 5) = 1.0;
  testing::internal::CaptureStdout();
  conv::write_spring_material_table(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.box);
  EXPECT_EQ(finished_file("m.lst"), c.box);
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, ZeroLengthSprings,
    testing::Values(
        ZeroLengthCase{"SecondAndThirdOfLengthZero", {1.0, 1.0, 2.0}, {{1, 2}, {2, 3}, {3, 2}},
                       zero_length_box("2")},
        // Spring 2 has length 0.0 but is not scaled: its values stay finite.
        ZeroLengthCase{"UnscaledSpringOfLengthZero", {1.0, 0.0, 1.0}, {{1, 2}, {2, 3}, {3, 2}},
                       zero_length_box("3")},
        ZeroLengthCase{"NoneScaledOfLengthZero", {1.0, -1.0, 0.0}, {{1, 2}, {2, 3}, {3, 3}}, ""},
        ZeroLengthCase{"AllOfPositiveLength", {1.0, 1.0, 1.0}, {{1, 2}, {2, 1}, {1, 3}}, ""}),
    conv_test::CaseName());

struct SpringErrorCase {
  const char* name;
  std::int32_t first_node;
  std::int32_t second_node;
  const char* message;
};

void PrintTo(const SpringErrorCase& c, std::ostream* os) { *os << c.name; }

class SpringNodePositions : public NodeSections, public testing::WithParamInterface<SpringErrorCase> {};

TEST_P(SpringNodePositions, OutsideTheCoordinateTableEndTheRun) {
  const SpringErrorCase& c = GetParam();
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.springs.SPMAT(1, 5) = 1.0;
  s.springs.MSP(1, 1) = c.first_node;
  s.springs.MSP(1, 2) = c.second_node;
  const conv::FatalError error = caught([&] { conv::write_spring_material_table(s); });
  EXPECT_EQ(error.number, conv::kErrBounds);
  EXPECT_NE(error.text.find(c.message), std::string::npos) << error.text;
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, SpringNodePositions,
    testing::Values(SpringErrorCase{"FirstNodeZero", 0, 1, "table XORD has value 0"},
                    SpringErrorCase{"SecondNodeAboveTheTable", 1, 100000,
                                    "table XORD has value 100000"}),
    conv_test::CaseName());

TEST_F(NodeSections, UnreadableMaterialImageEndsTheRun) {
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NMAT = 1;
  put_material_image(52, 1000, {0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0});
  const conv::FatalError error = caught([&] { conv::write_spring_material_table(s); });
  EXPECT_EQ(error.number, conv::kErrConversion);
}

TEST_F(NodeSections, MoreSpringsThanTheTableHoldsEndTheRunNamingIt) {
  MainModelState& s = open("");
  s.counts.NSPRG = 99999;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 1;
  put_material_image(51, 1, {0.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0});
  const conv::FatalError error = caught([&] { conv::write_spring_material_table(s); });
  EXPECT_EQ(error.number, conv::kErrBounds);
  EXPECT_NE(error.text.find("table MSP has value 100000"), std::string::npos) << error.text;
}

// ---------------------------------------------------------------------------------------
// Beam-node ties and input point

struct TieCase {
  const char* name;
  std::int32_t beams;
  std::vector<std::vector<std::int32_t>> pairs;  // MPC columns 1 and 2, from row 1
  std::vector<std::string> v6;
  std::int32_t ties_kept;
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class BeamNodeTies : public NodeSections, public testing::WithParamInterface<TieCase> {};

TEST_P(BeamNodeTies, TieKeptPairsInThreeFreedoms) {
  const TieCase& c = GetParam();
  MainModelState& s = open("");
  s.counts.NBEAM = c.beams;
  for (std::size_t r = 0; r < c.pairs.size(); ++r) {
    s.scratch.MPC(static_cast<long long>(r) + 1, 1) = c.pairs[r][0];
    s.scratch.MPC(static_cast<long long>(r) + 1, 2) = c.pairs[r][1];
  }
  conv::write_ties_and_input_point(s);
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
  if (c.beams >= 1) {
    // The count of the "MPC" block: three ties for each kept pair.
    const std::string ties = std::to_string(3 * c.ties_kept);
    EXPECT_EQ(c.v6.front(), "MPC     " + std::string(8 - ties.size(), ' ') + ties);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, BeamNodeTies,
    testing::Values(
        TieCase{"NoBeams", 0, {{10, 110}, {20, 120}}, {}, 0},
        TieCase{"OneBeam",
                1,
                {{10, 110}, {20, 120}},
                {"MPC            6",
                 "     110       1      10       1",
                 "     110       2      10       2",
                 "     110       3      10       3",
                 "     120       1      20       1",
                 "     120       2      20       2",
                 "     120       3      20       3"},
                2},
        // The second beam's first pair repeats first node 7: dropped, whatever its second node.
        TieCase{"RepeatedFirstNodeIsDropped",
                2,
                {{7, 107}, {8, 108}, {7, 117}, {9, 109}},
                {"MPC            9",
                 "     107       1       7       1",
                 "     107       2       7       2",
                 "     107       3       7       3",
                 "     108       1       8       1",
                 "     108       2       8       2",
                 "     108       3       8       3",
                 "     109       1       9       1",
                 "     109       2       9       2",
                 "     109       3       9       3"},
                3},
        // Row 2 is dropped and its first node becomes 0; row 3, first node 0, then matches it
        // and is dropped as well.
        TieCase{"DroppedPairsCountAsFirstNodeZero",
                2,
                {{5, 15}, {5, 25}, {0, 35}, {6, 16}},
                {"MPC            6",
                 "      15       1       5       1",
                 "      15       2       5       2",
                 "      15       3       5       3",
                 "      16       1       6       1",
                 "      16       2       6       2",
                 "      16       3       6       3"},
                2},
        // A first node of 0 as read gives no ties and is not counted: the count matches the
        // tie lines.
        TieCase{"FirstNodeZeroIsNotCounted",
                1,
                {{0, 30}, {4, 14}},
                {"MPC            3",
                 "      14       1       4       1",
                 "      14       2       4       2",
                 "      14       3       4       3"},
                1},
        // Beam 2's first pair repeats first node 0 and is dropped; its second pair repeats
        // beam 1's first node 3 and is dropped too.
        TieCase{"RepeatedFirstNodeZeroAndOtherDropsAreNotCounted",
                2,
                {{3, 13}, {0, 40}, {0, 50}, {3, 60}},
                {"MPC            3",
                 "      13       1       3       1",
                 "      13       2       3       2",
                 "      13       3       3       3"},
                1},
        TieCase{"AllFirstNodesZero",
                2,
                {{0, 10}, {0, 20}, {0, 30}, {0, 40}},
                {"MPC            0"},
                0}),
    conv_test::CaseName());

TEST_F(NodeSections, DroppedPairsLoseTheirFirstNode) {
  MainModelState& s = open("");
  s.counts.NBEAM = 2;
  const std::vector<std::int32_t> first = {7, 8, 7, 8};
  for (int r = 1; r <= 4; ++r) {
    s.scratch.MPC(r, 1) = first[r - 1];
    s.scratch.MPC(r, 2) = 100 + r;
  }
  conv::write_ties_and_input_point(s);
  EXPECT_EQ(s.scratch.MPC(1, 1), 7);
  EXPECT_EQ(s.scratch.MPC(2, 1), 8);
  EXPECT_EQ(s.scratch.MPC(3, 1), 0);
  EXPECT_EQ(s.scratch.MPC(4, 1), 0);
  EXPECT_EQ(s.scratch.MPC(3, 2), 103);
}

struct InputPointCase {
  const char* name;
  std::int32_t ipn;
  double rflag;
  double x9;
  std::vector<std::string> v6;
};

void PrintTo(const InputPointCase& c, std::ostream* os) { *os << c.name; }

class InputPoint : public NodeSections, public testing::WithParamInterface<InputPointCase> {};

TEST_P(InputPoint, TakesItsKindFromRflagAndX9) {
  const InputPointCase& c = GetParam();
  MainModelState& s = open("");
  s.nodes.IPN = c.ipn;
  s.wave_card.RFLAG = c.rflag;
  s.wave_card.X9 = c.x9;
  conv::write_ties_and_input_point(s);
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(c.v6));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, InputPoint,
    testing::Values(
        InputPointCase{"NoInputPoint", 0, 1.0, 1.0, {}},
        InputPointCase{"NegativeNodeIsNoInputPoint", -5, 1.0, 1.0, {}},
        InputPointCase{"FlagGivesKind1", 42, 1.0, 0.5, {"IPPONT         1", "       1      42       1"}},
        InputPointCase{"X9OfOneGivesKind3", 42, 0.0, 1.0, {"IPPONT         1", "       1      42       3"}},
        // Both: from a free-field deck, whose wave card gives the flag and X9 apart.
        InputPointCase{"BothGiveBothLinesInThisOrder",
                       42,
                       1.0,
                       1.0,
                       {"IPPONT         1", "       1      42       1", "       1      42       3"}},
        // Neither: the keyword line alone.
        InputPointCase{"NeitherGivesTheKeywordLineAlone", 42, 0.0, 0.95, {"IPPONT         1"}},
        InputPointCase{"X9JustAboveOneIsNotOne", 42, 0.0, 1.0000001, {"IPPONT         1"}}),
    conv_test::CaseName());

// ---------------------------------------------------------------------------------------
// The three sections in their order: the node cards give the spring length and the input
// point; the beam-node ties come before the input point.

TEST_F(NodeSections, NodesFeedTheSpringLengthAndTheInputPoint) {
  MainModelState& s = open(deck({"1 0.0 0.0 0", "2 6.0 8.0 101"}));
  s.counts.NNODE = 2;
  s.counts.NSPRG = 1;
  s.counts.NBEAM = 1;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;
  s.wave_card.RFLAG = 1.0;
  s.wave_card.X9 = 0.5;
  const std::vector<double> spring = {1.0, 30.0, 50.0, 0.1, 1.0};
  for (int c = 1; c <= 5; ++c) s.springs.SPMAT(1, c) = spring[c - 1];
  s.springs.MSP(1, 1) = 1;
  s.springs.MSP(1, 2) = 2;
  s.scratch.MPC(1, 1) = 1;
  s.scratch.MPC(1, 2) = 11;
  s.scratch.MPC(2, 1) = 2;
  s.scratch.MPC(2, 2) = 12;
  conv::convert_nodes_and_masses(s);
  conv::write_spring_material_table(s);
  conv::write_ties_and_input_point(s);
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"NODAL POINT",
                  "    1    0.0000    0.0000    0    0.0000",
                  "    2    6.0000    8.0000  101    0.0000"}));
  // Length 10: AKX 30 x 1 / 10, AKZ 50 x 1 / 10.
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"NODE           2",
                  "       1       0.0000000       0.0000000       0       0",
                  "       2       6.0000000       8.0000000       1       0",
                  "MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                  "       1       1   1.0000000E+00   3.0000000E+00   0.0000000E+00   5.0000000E+00"
                  "   0.0000000E+00",
                  kPlus32 + "       0.1000000       0.0000000       0.1000000       0.0000000",
                  "MPC            6",
                  "      11       1       1       1",
                  "      11       2       1       2",
                  "      11       3       1       3",
                  "      12       1       2       1",
                  "      12       2       2       2",
                  "      12       3       2       3",
                  "IPPONT         1",
                  "       1       2       1"}));
}

struct MassCase {
  const char* name;
  std::string mass;  // the fifth value of node card 5
  std::string v5_line;
  Lines cmass;  // the "CMASS" block, none when the mass counts as 0.0
};

void PrintTo(const MassCase& c, std::ostream* os) { *os << c.name; }

class NodeMass : public NodeSections, public testing::WithParamInterface<MassCase> {};

// Feet: the "CMASS" lines show the mass times 1000.
TEST_P(NodeMass, ChoosesTheV5FormAndTheMassEntry) {
  const MassCase& c = GetParam();
  MainModelState& s = open(deck({"5 1.0 2.0 1 " + c.mass}));
  s.counts.NNODE = 1;
  s.unit_system.UNITW = 1000.0;
  conv::convert_nodes_and_masses(s);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"NODAL POINT", c.v5_line}));
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf(concat({{"NODE           1", "       5       1.0000000       2.0000000       1       0"},
                         c.cmass})));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, NodeMass,
    testing::Values(
        // A negative zero equals 0.0: the fixed form, without a sign, and no entry.
        MassCase{"NegativeZeroIsNoMass", "-0.0", "    5    1.0000    2.0000    1    0.0000", {}},
        MassCase{"NegativeMass", "-2.5", "    5    1.0000    2.0000    1-2.500E+00",
                 {"CMASS          1", "       5   -2500.0000000       0.0000000   -2500.0000000"}},
        // Too small for three decimals of F10.4, yet not 0.0: an entry all the same.
        MassCase{"TinyMass", "1.0E-6", "    5    1.0000    2.0000    1 1.000E-06",
                 {"CMASS          1", "       5       0.0010000       0.0000000       0.0010000"}}),
    conv_test::CaseName());

struct ScalingCase {
  const char* name;
  double factor;  // column 5 of the spring's row
  std::string property_row;
};

void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

class SpringScaling : public NodeSections, public testing::WithParamInterface<ScalingCase> {};

// Spring from node 1 (no node card: 0, 0) to node 2 (3, 4), 5.0 long, with the values 2.0,
// 10.0, 20.0, 0.5 in columns 1 to 4: only a positive column 5 scales and marks the row.
TEST_P(SpringScaling, NeedsAPositiveLengthFactor) {
  const ScalingCase& c = GetParam();
  MainModelState& s = open("");
  s.counts.NSPRG = 1;
  s.counts.NMAT = 0;
  const std::vector<double> values = {2.0, 10.0, 20.0, 0.5, c.factor};
  for (int col = 1; col <= 5; ++col) s.springs.SPMAT(1, col) = values[col - 1];
  s.springs.MSP(1, 1) = 1;
  s.springs.MSP(1, 2) = 2;
  s.nodes.XORD(1) = 3.0;
  s.nodes.YORD(1) = 4.0;
  s.nodes.NODECARD(2) = 1;
  conv::write_spring_material_table(s);
  EXPECT_EQ(finished_file("m.v6tqin"),
            crlf({"MSPRG          1", kMsprgRuler1, kMsprgRuler2, c.property_row,
                  "+" + blanks(31) + "       0.5000000       0.0000000       0.5000000       0.0000000"}));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, SpringScaling,
    testing::Values(
        ScalingCase{"NegativeFactorLeavesTheRow", -2.0,
                    "       1       0   2.0000000E+00   1.0000000E+01   0.0000000E+00"
                    "   2.0000000E+01   0.0000000E+00"},
        // 2.0 x 0.5 = 1.0; 10 x 0.5 / 5 = 1.0; 20 x 0.5 / 5 = 2.0.
        ScalingCase{"FactorBelowOneStillScales", 0.5,
                    "       1       1   1.0000000E+00   1.0000000E+00   0.0000000E+00"
                    "   2.0000000E+00   0.0000000E+00"}),
    conv_test::CaseName());

}  // namespace
