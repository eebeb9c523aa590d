// The element sections of the main-model conversion run on their own: solids with the
// "MSOLID" table, beams with the "MBEAM" table and the beam-node pairs, springs and
// fourth-group elements with the tables the spring material table takes over, and voids.
// The material card images are set into rows 51 to 89 by hand, as the material cards leave
// them: "(I3,1P,7E14.7,0P,F5.2)".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using mm_test::kMsolidRuler;
using mm_test::kMbeamRuler1;
using mm_test::kMbeamRuler2;
using conv_test::blanks;
using conv_test::caught;

namespace {


// Eight material values as a card image holds them after its material number: 1.0 to 7.0
// and 8.00.
const std::string kImageValues =
    " 1.0000000E+00 2.0000000E+00 3.0000000E+00 4.0000000E+00 5.0000000E+00 6.0000000E+00"
    " 7.0000000E+00 8.00";


// A table head: the keyword field and the count in eight columns.
std::string table_head(const std::string& keyword, int count) {
  const std::string number = std::to_string(count);
  // The count ends in column 16: for "MSOLID" and 2 the blanks number 16 - (6 + 1) = 9, giving
  // "MSOLID         2" as the sections write it.
  return keyword + blanks(16 - static_cast<int>(keyword.size() + number.size())) + number;
}

// How many records a file holds.
int record_count(const std::string& bytes) {
  // Counts CRLF pairs, so an empty file gives 0 and a last record without CRLF is not counted;
  // each search resumes two bytes past the previous match.
  int count = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
    ++count;
  }
  return count;
}

// A deck of `count` lines that each hold `line`.
std::string repeated_deck(int count, const std::string& line) {
  // Lines end in a bare "\n", unlike the CRLF of the expected decks; the reserve sizes the text
  // for count lines of line.size() + 1 bytes each.
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (line.size() + 1));
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

class ElementSections : public mm_test::SectionFixture {
 protected:
  // The text goes into the card-table row exactly as given, so callers pass images already laid
  // out in the material-card format, with the material number in the first three columns.
  void set_image(int row, const std::string& text) { conv::set_row(*LINE, row, text); }

  // The next deck line, to show where a section left the deck.
  std::string next_deck_line(MainModelState& s) {
    // Reads one more deck line into CARD after a section returns, so comparing it with the first
    // line past the section's cards shows the section read exactly its count of cards, or none
    // when the count is 0.
    conv::read_whole_line(s);
    return std::string(s.CARD.trimmed());
  }
};

// ---------------------------------------------------------------- solids

TEST_F(ElementSections, SolidsWithMaterialCardsTakeTheTableFromTheCardImages) {
  // The material is the eighth value and 3.7 is cut to 3, so the three solids name materials 3, 1
  // and 3.
  MainModelState& s = open(deck({"1 1 2 6 5 0 1 3.7 0 0 0 0",  //
                                 "2 2 3 7 6 0 -5 1 0 0 0 0",   //
                                 "3 3 4 8 7 12 4 3 0 0 0 0",   //
                                 "NEXT"}));
  s.counts.NSOL = 3;
  // A nonzero NMAT selects the material-card path; the material-table cases below use 1 with the
  // same effect.
  s.counts.NMAT = 3;
  // UNITW 1000 scales the fourth and fifth values of each MSOLID row: 5.8E+02 becomes
  // 5.8000000E+05 and 6.0E+01 becomes 6.0000000E+04.
  s.unit_system.UNITW = 1000.0;
  set_image(51, "  3 4.5000000E-01 1.9000000E+00 5.8000000E+02 6.0000000E+01 2.0000000E-02"
                " 0.0000000E+00 0.0000000E+00 0.00");
  // Row 52 holds material 2, which no solid names, so it gives no MSOLID row and the head counts
  // 2.
  set_image(52, "  2" + kImageValues);
  set_image(53, "  1 4.8000000E-01 1.7000000E+00 9.9000000E+02 4.0000000E+01 3.0000000E-02"
                " 0.0000000E+00 0.0000000E+00 0.00");

  conv::convert_solids(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  // MMA2 ends up holding the named materials 3 and 1, each once, with its third slot still 0; MMAT
  // reads 0 in the slots checked.
  EXPECT_EQ(s.materials.MMA2(1), 3);
  EXPECT_EQ(s.materials.MMA2(2), 1);
  EXPECT_EQ(s.materials.MMA2(3), 0);
  EXPECT_EQ(s.materials.MMAT(1), 0);
  EXPECT_EQ(s.materials.MMAT(3), 0);
  // The V5 line keeps the node and flag fields and writes the material as an integer in its last
  // field.
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"    1    1    2    6    5 0  1         3",
                                             "    2    2    3    7    6 0 -5         1",
                                             "    3    3    4    8    712  4         3"}));
  // The seventh integer: twice when positive, a mark in the last field when negative. The
  // feet system multiplies S3MV and GMV by 1000.
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"SOLID          3",
                  "       1       1       2       6       5       3       1       1       0       0       0",
                  "       2       2       3       7       6       1       0       0       0       0       1",
                  "       3       3       4       8       7       3       4       4       0       0       0",
                  "MSOLID         2",
                  kMsolidRuler,
                  "       3       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
                  "       1       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0"}));
}

// Without material cards the V6 lines number the solids' materials 1 and 2 by position, and each
// MSOLID row takes its values from a second reading of the deck.
TEST_F(ElementSections, SolidsWithoutMaterialCardsAreReadAgainForTheirOwnValues) {
  // The first card is short: on its first reading its last two reals are those left by the
  // reads before it, on its second reading those of the last solid card.
  MainModelState& s = open(deck({"1 1 2 5 4 0 2 0.45 1.9 5.8E5",                //
                                 "2 2 3 6 5 0 -1 0.48 1.7 9.9E5 4.0E4 0.03",  //
                                 "NEXT"}));
  s.counts.NSOL = 2;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;
  // With these set, the short first card's V5 line shows 7.0000E+00 and 0.5000 in its last two
  // fields, while its MSOLID row shows 4.0000000E+04 and 0.03000 from the second card; UNITW 1
  // leaves them unscaled.
  s.scratch.RV(4) = 7.0;
  s.scratch.RV(5) = 0.5;

  conv::convert_solids(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"    1    1    2    5    4 0  2     0.4501.9000E+005.8000E+057.0000E+00 0.5000",
                  "    2    2    3    6    5 0 -1     0.4801.7000E+009.9000E+054.0000E+04 0.0300"}));
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"SOLID          2",
                  "       1       1       2       5       4       1       2       2       0       0       0",
                  "       2       2       3       6       5       2       0       0       0       0       1",
                  "MSOLID         2",
                  kMsolidRuler,
                  "       1       0.4500000       1.9000000   5.8000000E+05   4.0000000E+04         0.03000       0",
                  "       2       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0"}));
}

// A solid count of 0 reads no card and leaves MMAT and MMA2 as they were, unlike the beam section;
// both decks stay empty.
TEST_F(ElementSections, NoSolidCardsLeaveTheDeckAndTheTablesAlone) {
  MainModelState& s = open(deck({"FIRST"}));
  s.counts.NSOL = 0;
  s.counts.NMAT = 1;
  s.materials.MMAT(1) = 7;
  s.materials.MMA2(1) = 7;

  conv::convert_solids(s);

  EXPECT_EQ(next_deck_line(s), "FIRST");
  EXPECT_EQ(s.materials.MMAT(1), 7);
  EXPECT_EQ(s.materials.MMA2(1), 7);
  EXPECT_EQ(finished_file("m.v5tqin"), "");
  EXPECT_EQ(dir.read("m.v6tqin"), "");
}

// ---------------------------------------------------------------- beams

TEST_F(ElementSections, BeamsWithMaterialCardsTakeThePairsFromTheCardImages) {
  // Fields two to five are the nodes and the seventh is the material: beam 6 gives the pairs (10,
  // 13) and (6, 14), and beam 8's 3.9 is cut to 3.
  MainModelState& s = open(deck({"6 10 13 6 14 0 3 0 0 0 0 0 0 0",  //
                                 "7 11 15 7 16 0 1 0 0 0 0 0 0 0",  //
                                 "8 6 14 7 16 0 3.9 0 0 0 0 0 0 0",  //
                                 "NEXT"}));
  s.counts.NBEAM = 3;
  s.counts.NMAT = 2;
  s.unit_system.UNITW = 1000.0;
  s.scratch.MPC(7, 1) = 99;  // the section clears the whole table first
  s.scratch.MPC(1, 4) = 99;
  // Material 1 stands before material 3 in the card table; value 3 never shows.
  set_image(51, "  1 2.0000000E-01 2.4000000E+00 9.9000000E+01 2.5000000E+04 5.0000000E-02"
                " 6.0000000E-01 1.8000000E-02 0.83");
  set_image(52, "  3 2.5000000E-01 2.5000000E+00 9.9000000E+01 3.0000000E+04 4.0000000E-02"
                " 1.5000000E+00 2.5000000E-01 1.25");

  conv::convert_beams(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  // Rows 1 to 6 of MPC hold two pairs per beam in card order, the first from nodes one and two,
  // the second from nodes three and four, so beam 8 repeats (6, 14) and (7, 16).
  const std::vector<std::pair<int, int>> pairs = {{10, 13}, {6, 14}, {11, 15}, {7, 16}, {6, 14}, {7, 16}};
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(s.scratch.MPC(row, 1), pairs[static_cast<std::size_t>(row - 1)].first)
        << "row " << row;
    EXPECT_EQ(s.scratch.MPC(row, 2), pairs[static_cast<std::size_t>(row - 1)].second)
        << "row " << row;
  }
  // Row 7 and column 4 read 0, so the 99s set above were cleared and nothing was written past the
  // six rows or the two columns.
  EXPECT_EQ(s.scratch.MPC(7, 1), 0);
  EXPECT_EQ(s.scratch.MPC(1, 4), 0);
  EXPECT_EQ(s.materials.MMAT(1), 0);
  EXPECT_EQ(s.materials.MMA2(1), 0);
  // Where a solid line has its flag, the beam's V5 line writes -2 and then the material as an
  // integer; the V6 BEAM line keeps only the second and fourth nodes and the material.
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"    6   10   13    6   14   -2         3",
                                             "    7   11   15    7   16   -2         1",
                                             "    8    6   14    7   16   -2         3"}));
  // Value 4 is scaled by UNITW, 2.5E+04 becoming 2.5000000E+07, and 19 blank columns stand where
  // value 3 would go; the continuation line carries values 6 and 7 and then value 8 twice.
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"BEAM           3",
                  "       6      13      14       3       0       0",
                  "       7      15      16       1       0       0",
                  "       8      14      16       3       0       0",
                  "MBEAM          2",
                  kMbeamRuler1,
                  kMbeamRuler2,
                  "       1       0.2000000       2.4000000" + blanks(19) + "2.5000000E+07         0.05000",
                  "+              0.6000000   1.8000000E-02         0.83000         0.83000",
                  "       3       0.2500000       2.5000000" + blanks(19) + "3.0000000E+07         0.04000",
                  "+              1.5000000   2.5000000E-01         1.25000         1.25000"}));
}

// With no material cards the eight values follow the sixth field directly and no material number
// is given; the V6 lines number the beams' materials 1 and 2.
TEST_F(ElementSections, BeamsWithoutMaterialCardsAreReadAgainForTheirOwnValues) {
  MainModelState& s = open(deck({"1 1 2 3 4 0 0.2 2.4 77 2.5E4 0.05 0.6 0.018 0.83",   //
                                 "2 5 6 7 8 0 0.25 2.5 88 3.0E4 0.04 1.5 0.25 1.25",  //
                                 "NEXT"}));
  s.counts.NBEAM = 2;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;

  conv::convert_beams(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  // Beam 2's pairs (5, 6) and (7, 8) land in rows 3 and 4, right after beam 1's two rows.
  EXPECT_EQ(s.scratch.MPC(3, 1), 5);
  EXPECT_EQ(s.scratch.MPC(4, 2), 8);
  // The fourth value stands twice, the third not at all; values 6 to 8 on a second line.
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"    1    1    2    3    4   -2     0.2002.4000E+002.5000E+042.5000E+04 0.0500",
                  " 6.000E-01 1.800E-02 8.300E-01",
                  "    2    5    6    7    8   -2     0.2502.5000E+003.0000E+043.0000E+04 0.0400",
                  " 1.500E+00 2.500E-01 1.250E+00"}));
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"BEAM           2",
                  "       1       2       4       1       0       0",
                  "       2       6       8       2       0       0",
                  "MBEAM          2",
                  kMbeamRuler1,
                  kMbeamRuler2,
                  "       1       0.2000000       2.4000000" + blanks(19) + "2.5000000E+04         0.05000",
                  "+              0.6000000   1.8000000E-02         0.83000         0.83000",
                  "       2       0.2500000       2.5000000" + blanks(19) + "3.0000000E+04         0.04000",
                  "+              1.5000000   2.5000000E-01         1.25000         1.25000"}));
}

// MPC down to row 99999 and across to column 5, as well as the MMAT and MMA2 slots, is cleared
// even though no beam card is read.
TEST_F(ElementSections, NoBeamCardsStillClearTheTies) {
  MainModelState& s = open(deck({"FIRST"}));
  s.counts.NBEAM = 0;
  s.counts.NMAT = 1;
  s.scratch.MPC(1, 1) = 5;
  s.scratch.MPC(3, 3) = 9;
  s.scratch.MPC(99999, 5) = 2;
  s.materials.MMAT(4) = 3;
  s.materials.MMA2(1) = 3;

  conv::convert_beams(s);

  EXPECT_EQ(next_deck_line(s), "FIRST");
  EXPECT_EQ(s.scratch.MPC(1, 1), 0);
  EXPECT_EQ(s.scratch.MPC(3, 3), 0);
  EXPECT_EQ(s.scratch.MPC(99999, 5), 0);
  EXPECT_EQ(s.materials.MMAT(4), 0);
  EXPECT_EQ(s.materials.MMA2(1), 0);
  EXPECT_EQ(finished_file("m.v5tqin"), "");
  EXPECT_EQ(dir.read("m.v6tqin"), "");
}

// ---------------------------------------------------------------- the material tables

// Which materials the solids or beams of a deck with material cards name, which card images
// stand in which rows, and what the table then shows: its count and the material numbers of
// its rows, in order.
struct MaterialTableCase {
  const char* name;
  std::vector<std::string> materials_on_cards;
  std::vector<std::pair<int, std::string>> image_rows;  // row, material field (3 columns)
  // The count the table head must show, which counts a named material once whether it has no card
  // image or two.
  int count;
  std::vector<int> materials_of_rows;
};

// Lets gtest print the case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const MaterialTableCase& c, std::ostream* os) { *os << c.name; }

const MaterialTableCase kMaterialTableCases[] = {
    {"RowsInCardTableOrderEachMaterialCountedOnce",
     {"3", "1", "3"},
     {{51, "  1"}, {52, "  3"}, {53, "  0"}, {54, "  2"}},
     2,
     {1, 3}},
    {"MaterialNumbersTruncatedTowardZero", {"2.7", "-2.7"}, {{51, " -2"}, {52, "  2"}}, 1, {2}},
    {"NoPositiveMaterialGivesAnEmptyTable", {"0", "-4"}, {{51, "  0"}, {52, " -4"}, {53, "  4"}}, 0, {}},
    {"MaterialWithoutCardImageCountsWithoutARow", {"5", "9"}, {{51, "  5"}}, 2, {5}},
    {"TwoCardImagesOfOneMaterialGiveTwoRows", {"5"}, {{51, "  5"}, {60, "  5"}}, 1, {5, 5}},
    {"OnlyRows51To89AreSearched", {"5"}, {{50, "  5"}, {89, "  5"}, {90, "  5"}}, 1, {5}},
};

class MaterialTables : public ElementSections, public testing::WithParamInterface<MaterialTableCase> {
 protected:
  void set_case_images(const MaterialTableCase& c) {
    // Every image row gets the same eight values, so only its three-column material field tells
    // the rows apart.
    for (const auto& [row, material] : c.image_rows) set_image(row, material + kImageValues);
  }

  // The material numbers of the table rows: columns 1 to 8 of every line after the head
  // that is neither a ruler nor a continuation line.
  static std::vector<int> materials_of_rows(const std::string& v6, const std::string& head) {
    std::vector<int> materials;
    std::size_t at = v6.find(head);
    // Returns {-999} when the head is absent, a list no case expects, so the comparison fails.
    if (at == std::string::npos) return {-999};
    // Starts on the line after the head and examines every later line up to the end of the deck.
    at = v6.find("\r\n", at) + 2;
    while (at < v6.size()) {
      const std::size_t end = v6.find("\r\n", at);
      const std::string line = v6.substr(at, end - at);
      // Columns 1 to 8 hold the right-justified material number, so "       3" reads as 3; lines
      // starting with '#' or '+' are passed over.
      if (line[0] != '#' && line[0] != '+') materials.push_back(std::stoi(line.substr(0, 8)));
      at = end + 2;
    }
    return materials;
  }
};

TEST_P(MaterialTables, OfSolids) {
  const MaterialTableCase& c = GetParam();
  std::vector<std::string> cards;
  // Seventh value 1 and the case's material as the eighth, as in the solid cards above; NMAT 1
  // selects the material-card path.
  for (const auto& material : c.materials_on_cards) cards.push_back("1 1 2 3 4 0 1 " + material + " 0 0 0 0");
  MainModelState& s = open(deck(cards));
  s.counts.NSOL = static_cast<int>(cards.size());
  s.counts.NMAT = 1;
  s.unit_system.UNITW = 1.0;
  set_case_images(c);

  conv::convert_solids(s);

  const std::string v6 = finished_file("m.v6tqin");
  // The head must be followed at once by the ruler, so a head count of 0 still writes both lines.
  EXPECT_NE(v6.find(table_head("MSOLID", c.count) + "\r\n" + kMsolidRuler + "\r\n"), std::string::npos) << v6;
  EXPECT_EQ(materials_of_rows(v6, "MSOLID"), c.materials_of_rows);
}

TEST_P(MaterialTables, OfBeams) {
  const MaterialTableCase& c = GetParam();
  std::vector<std::string> cards;
  // For beams the material is the seventh value, followed by seven zeros.
  for (const auto& material : c.materials_on_cards) cards.push_back("1 1 2 3 4 0 " + material + " 0 0 0 0 0 0 0");
  MainModelState& s = open(deck(cards));
  s.counts.NBEAM = static_cast<int>(cards.size());
  s.counts.NMAT = 1;
  s.unit_system.UNITW = 1.0;
  set_case_images(c);

  conv::convert_beams(s);

  const std::string v6 = finished_file("m.v6tqin");
  EXPECT_NE(v6.find(table_head("MBEAM", c.count) + "\r\n" + kMbeamRuler1 + "\r\n" + kMbeamRuler2 + "\r\n"),
            std::string::npos)
      << v6;
  EXPECT_EQ(materials_of_rows(v6, "MBEAM"), c.materials_of_rows);
}

INSTANTIATE_TEST_SUITE_P(MainModel, MaterialTables, testing::ValuesIn(kMaterialTableCases),
                         conv_test::CaseName());

// ---------------------------------------------------------------- springs and fourth group

TEST_F(ElementSections, SpringsAndFourthGroupWithMaterialCardsShareTheRunningNumbers) {
  // Spring cards take their nodes from fields two and four and fourth-group cards from fields
  // three and five; the material is the sixth field, so 4.9 is cut to 4.
  MainModelState& s = open(deck({"9 13 0 15 0 4 0 0 0 0 0",   //
                                 "10 20 1 21 2 4.9 1 2 3 4 5",  //
                                 "11 0 6 0 14 5 0 0 0 0",      //
                                 "NEXT"}));
  s.counts.NSPRG = 2;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 5;
  s.unit_system.UNITW = 1000.0;
  // MPC column 3 receives the fourth-group nodes, while this column-1 pair, as the beams leave it,
  // is not cleared.
  s.scratch.MPC(1, 1) = 10;  // a beam-node pair stays
  s.springs.SPMAT(1, 1) = 9.5;

  conv::convert_springs_and_fourth_group(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  EXPECT_EQ(s.springs.MSP(1, 1), 13);
  EXPECT_EQ(s.springs.MSP(1, 2), 15);
  EXPECT_EQ(s.springs.MSP(1, 3), 4);
  EXPECT_EQ(s.springs.MSP(2, 1), 20);
  EXPECT_EQ(s.springs.MSP(2, 2), 21);
  EXPECT_EQ(s.springs.MSP(2, 3), 4);
  EXPECT_EQ(s.springs.MSP(3, 1), 0);
  EXPECT_EQ(s.springs.MSP(3, 2), 0);
  EXPECT_EQ(s.springs.MSP(3, 3), 5);
  // The fourth-group card's two nodes fill MPC column 3 in rows 1 and 2; row 3 stays 0.
  EXPECT_EQ(s.scratch.MPC(1, 3), 6);
  EXPECT_EQ(s.scratch.MPC(2, 3), 14);
  EXPECT_EQ(s.scratch.MPC(3, 3), 0);
  EXPECT_EQ(s.scratch.MPC(1, 1), 10);
  EXPECT_EQ(s.springs.SPMAT(1, 1), 9.5);  // the spring material table fills it from the card images
  // V5 marks springs with -3 and fourth-group elements with -4, leaves blanks for the zero node
  // fields and writes the material last as an integer.
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"    9   13        15        -3         4",
                                             "   10   20        21        -3         4",
                                             "   11         6        14   -4         5"}));
  // The SPRING block counts both groups and gives the running numbers 1 to 3 where the material
  // would go, spring cards first.
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({"SPRING         3",
                                        "       9      13      15       1",
                                        "      10      20      21       2",
                                        "      11       6      14       3"}));
}

// Without material cards the values start at the sixth field; each SPMAT row takes values 2 to 6,
// and MSP column 3 gets the running numbers 1 and 2.
TEST_F(ElementSections, SpringsAndFourthGroupWithoutMaterialCardsKeepTheirOwnValues) {
  MainModelState& s = open(deck({"9 13 0 15 0 0.5 2.0 10.0 20.0 0.02 1.0",  //
                                 "10 0 6 0 14 0.1 0.2 50.0 3.0 0.05",       //
                                 "NEXT"}));
  s.counts.NSPRG = 1;
  s.counts.NGRP4 = 1;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1000.0;

  conv::convert_springs_and_fourth_group(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  EXPECT_EQ(s.springs.MSP(1, 1), 13);
  EXPECT_EQ(s.springs.MSP(1, 2), 15);
  EXPECT_EQ(s.springs.MSP(1, 3), 1);
  EXPECT_EQ(s.springs.MSP(2, 3), 2);
  // Values 3 and 4 in the deck's unit.
  const double spring_row[] = {2.0, 10000.0, 20000.0, 0.02, 1.0};
  const double fourth_group_row[] = {0.2, 50000.0, 3000.0, 0.05, 0.0};
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(s.springs.SPMAT(1, c), spring_row[c - 1]) << "column " << c;
    EXPECT_EQ(s.springs.SPMAT(2, c), fourth_group_row[c - 1]) << "column " << c;
  }
  EXPECT_EQ(s.scratch.MPC(1, 3), 6);
  EXPECT_EQ(s.scratch.MPC(2, 3), 14);
  // A spring's sixth value alone on a 10-column line; a fourth-group line shows values 1, 3, 5.
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"    9   13        15        -3     0.5002.0000E+001.0000E+012.0000E+01 0.0200",
                  " 1.000E+00",
                  "   10         6        14   -4     0.100" + blanks(10) + "5.0000E+01" + blanks(11) + "0.0500"}));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({"SPRING         2",
                                        "       9      13      15       1",
                                        "      10       6      14       2"}));
}

// MSP column 3 holds the cards' own materials 5 and 6, while the SPRING block numbers the two
// elements 1 and 2, as no spring comes first.
TEST_F(ElementSections, FourthGroupWithoutSpringsNumbersFromOne) {
  MainModelState& s = open(deck({"21 0 6 0 14 5 0 0 0 0", "22 0 7 0 15 6 0 0 0 0"}));
  s.counts.NSPRG = 0;
  s.counts.NGRP4 = 2;
  s.counts.NMAT = 1;

  conv::convert_springs_and_fourth_group(s);

  EXPECT_EQ(s.springs.MSP(1, 3), 5);
  EXPECT_EQ(s.springs.MSP(2, 3), 6);
  // The two cards fill rows 1 to 4 of MPC column 3 in card order, and row 5 stays 0.
  const int node_list[] = {6, 14, 7, 15, 0};
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(s.scratch.MPC(row, 3), node_list[row - 1]) << "row " << row;
  EXPECT_EQ(finished_file("m.v6tqin"), crlf({"SPRING         2",
                                             "      21       6      14       1",
                                             "      22       7      15       2"}));
}

// With both counts 0 no card is read and neither deck gets a SPRING head.
TEST_F(ElementSections, NoSpringsNorFourthGroupWriteNothing) {
  MainModelState& s = open(deck({"FIRST"}));
  s.counts.NSPRG = 0;
  s.counts.NGRP4 = 0;

  conv::convert_springs_and_fourth_group(s);

  EXPECT_EQ(next_deck_line(s), "FIRST");
  EXPECT_EQ(finished_file("m.v5tqin"), "");
  EXPECT_EQ(dir.read("m.v6tqin"), "");
}

// ---------------------------------------------------------------- voids

struct VoidCase {
  const char* name;
  // How many void cards the section reads.
  int NVOID;
  // A nonzero BQ3 adds the V6 VOID block; 0 leaves the V6 deck empty.
  int BQ3;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const VoidCase& c, std::ostream* os) { *os << c.name; }

// The third card is short: it keeps the last four integers of the second.
const std::vector<std::string> kVoidV5 = {"   11    6    7   11   10    0",
                                          "   12    1    2    3    4    5",
                                          "   13    8    2    3    4    5"};

// The V6 VOID lines keep each card's number and four nodes and drop its sixth integer; with NVOID
// 0 no card is read even when BQ3 is 1.
const VoidCase kVoidCases[] = {
    {"OnlyTheV5DeckWithoutBq3", 3, 0, kVoidV5, {}},
    {"BothDecksWithBq3",
     3,
     1,
     kVoidV5,
     {"VOID           3",
      "      11       6       7      11      10",
      "      12       1       2       3       4",
      "      13       8       2       3       4"}},
    {"NoVoidCardsNoVoidBlock", 0, 1, {}, {}},
};

class Voids : public ElementSections, public testing::WithParamInterface<VoidCase> {};

TEST_P(Voids, ReachTheDecksTheirSwitchAsks) {
  const VoidCase& c = GetParam();
  MainModelState& s = open(deck({"11 6 7 11 10 0", "12 1 2 3 4 5", "13 8", "NEXT"}));
  s.counts.NVOID = c.NVOID;
  s.counts.BQ3 = c.BQ3;

  conv::convert_voids(s);

  // Three counted void cards take up the whole void part of the deck; a count of 0 leaves the
  // first void card unread.
  EXPECT_EQ(next_deck_line(s), c.NVOID == 3 ? "NEXT" : "11 6 7 11 10 0");
  EXPECT_EQ(finished_file("m.v5tqin"), c.v5.empty() ? "" : crlf(c.v5));
  EXPECT_EQ(dir.read("m.v6tqin"), c.v6.empty() ? "" : crlf(c.v6));
}

INSTANTIATE_TEST_SUITE_P(MainModel, Voids, testing::ValuesIn(kVoidCases),
                         conv_test::CaseName());

// ---------------------------------------------------------------- fatal errors

// A section that ends the run: its error number, a piece of the message, and how many lines
// the two decks hold by then.
struct ElementErrorCase {
  const char* name;
  // A function, so each case builds its deck, which can run to 100000 lines, inside its own test.
  std::function<std::string()> deck_text;
  // Also receives the card table, so a case can set a bad card image before the section runs.
  std::function<void(MainModelState&, conv::CardTable&)> prepare;
  std::function<void(MainModelState&)> section;
  int number;
  std::string message_piece;
  // The CRLF-ended records each deck holds when the error ends the run.
  int v5_records;
  int v6_records;
};

void PrintTo(const ElementErrorCase& c, std::ostream* os) { *os << c.name; }

const std::string kEndOfDeck = "end-of-file during read, unit 14";
const std::string kUnreadableImage = "input conversion error";

// In the missing-card cases the one card is written before the second read fails: one V5 record,
// and the V6 head plus one line.
const ElementErrorCase kElementErrorCases[] = {
    {"SolidCardMissing", [] { return deck({"1 1 2 3 4 0 1 1"}); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NSOL = 2;
       s.counts.NMAT = 1;
     },
     conv::convert_solids, conv::kErrEndOfFile, kEndOfDeck, 1, 2},
    {"BeamCardMissing", [] { return deck({"1 1 2 3 4 0 1"}); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NBEAM = 2;
       s.counts.NMAT = 1;
     },
     conv::convert_beams, conv::kErrEndOfFile, kEndOfDeck, 1, 2},
    {"SpringCardMissing", [] { return deck({"1 1 0 2 0 1"}); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NSPRG = 2;
       s.counts.NMAT = 1;
     },
     conv::convert_springs_and_fourth_group, conv::kErrEndOfFile, kEndOfDeck, 1, 2},
    {"FourthGroupCardMissing", [] { return deck({"1 1 0 2 0 1"}); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NSPRG = 1;
       s.counts.NGRP4 = 1;
       s.counts.NMAT = 1;
     },
     conv::convert_springs_and_fourth_group, conv::kErrEndOfFile, kEndOfDeck, 1, 2},
    {"VoidCardMissing", [] { return deck({"1 2 3 4 5 0"}); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NVOID = 2;
       s.counts.BQ3 = 1;
     },
     conv::convert_voids, conv::kErrEndOfFile, kEndOfDeck, 1, 2},
    // A material number the card image could not hold fills its field with asterisks.
    {"SolidTableMeetsAnUnreadableCardImage", [] { return deck({"1 1 2 3 4 0 1 1"}); },
     [](MainModelState& s, conv::CardTable& LINE) {
       s.counts.NSOL = 1;
       s.counts.NMAT = 1;
       // "***" fills the three-column material field, so the table read fails after the SOLID
       // head, the solid line, the MSOLID head and the ruler: 4 records.
       conv::set_row(LINE, 52, "***" + kImageValues);
     },
     conv::convert_solids, conv::kErrConversion, kUnreadableImage, 1, 4},
    {"BeamTableMeetsAnUnreadableCardImage", [] { return deck({"1 1 2 3 4 0 1"}); },
     [](MainModelState& s, conv::CardTable& LINE) {
       s.counts.NBEAM = 1;
       s.counts.NMAT = 1;
       // 3 + 14 columns and then 84 blanks reach column 101 = 3 + 7 × 14, so "**.**" fills the
       // final F5.2 field; the 5 V6 records are the BEAM head, the beam line, the MBEAM head and
       // both rulers.
       conv::set_row(LINE, 52, "  1 1.0000000E+00" + std::string(84, ' ') + "**.**");
     },
     conv::convert_beams, conv::kErrConversion, kUnreadableImage, 1, 5},
    // Without material cards every solid is a material of its own.
    {"ThousandSolidMaterials", [] { return repeated_deck(1000, "1 1 2 3 4 0 1 0.3"); },
     [](MainModelState& s, conv::CardTable&) {
       // Only after all 1000 solid lines are written do the 1000 separate materials run past
       // MMA2's bound of 999: 1000 V5 records and 1001 V6 records.
       s.counts.NSOL = 1000;
       s.counts.NMAT = 0;
     },
     conv::convert_solids, conv::kErrBounds,
     "table MMA2 has value 1000, above its upper bound 999", 1000, 1001},
    {"ThousandBeamMaterials", [] { return repeated_deck(1000, "1 1 2 3 4 0 0.3"); },
     [](MainModelState& s, conv::CardTable&) {
       // Each beam without material cards writes two V5 lines, so 1000 beams give 2000 V5 records
       // before MMA2 overflows.
       s.counts.NBEAM = 1000;
       s.counts.NMAT = 0;
     },
     conv::convert_beams, conv::kErrBounds,
     "table MMA2 has value 1000, above its upper bound 999", 2000, 1001},
    {"SolidCardBeyondTheMaterialTable", [] { return repeated_deck(100000, "1"); },
     [](MainModelState& s, conv::CardTable&) {
       // Card 100000 runs past MMAT's bound of 99999 before its own line is written, leaving 99999
       // V5 lines and the head plus 99999 V6 lines.
       s.counts.NSOL = 100000;
       s.counts.NMAT = 1;
     },
     conv::convert_solids, conv::kErrBounds,
     "table MMAT has value 100000, above its upper bound 99999", 99999, 100000},
    // Beam 50000's second pair would fill row 100000, after its lines are written.
    {"BeamPairsBeyondTheTieTable", [] { return repeated_deck(50000, "1"); },
     [](MainModelState& s, conv::CardTable&) {
       s.counts.NBEAM = 50000;
       s.counts.NMAT = 1;
     },
     conv::convert_beams, conv::kErrBounds,
     "index 1 of table MPC has value 100000, above its upper bound 99999",
     50000, 50001},
    {"FourthGroupNodesBeyondTheNodeList", [] { return repeated_deck(50000, "1"); },
     [](MainModelState& s, conv::CardTable&) {
       // Each fourth-group card fills two rows of MPC column 3, so card 50000's second node would
       // need row 100000.
       s.counts.NGRP4 = 50000;
       s.counts.NMAT = 1;
     },
     conv::convert_springs_and_fourth_group, conv::kErrBounds,
     "index 1 of table MPC has value 100000, above its upper bound 99999",
     50000, 50001},
    {"RunningNumberBeyondTheSpringTable", [] { return repeated_deck(100000, "1"); },
     [](MainModelState& s, conv::CardTable&) {
       // Springs and the fourth-group element share the running numbers, so that element gets
       // 100000, past MSP's bound of 99999, after all 100000 lines are written.
       s.counts.NSPRG = 99999;
       s.counts.NGRP4 = 1;
       s.counts.NMAT = 1;
     },
     conv::convert_springs_and_fourth_group, conv::kErrBounds,
     "index 1 of table MSP has value 100000, above its upper bound 99999",
     100000, 100001},
};

class ElementErrors : public ElementSections, public testing::WithParamInterface<ElementErrorCase> {};

TEST_P(ElementErrors, EndTheRun) {
  const ElementErrorCase& c = GetParam();
  MainModelState& s = open(c.deck_text());
  // Set before the case's own preparation, so a case could still change it.
  s.unit_system.UNITW = 1.0;
  c.prepare(s, *LINE);

  // The FatalError that ends the section is kept and checked for its number, a piece of its text
  // and how far each deck got.
  const conv::FatalError error = caught([&] { c.section(s); });

  EXPECT_EQ(error.number, c.number);
  EXPECT_NE(error.text.find(c.message_piece), std::string::npos) << error.text;
  EXPECT_EQ(record_count(finished_file("m.v5tqin")), c.v5_records);
  EXPECT_EQ(record_count(dir.read("m.v6tqin")), c.v6_records);
}

INSTANTIATE_TEST_SUITE_P(MainModel, ElementErrors, testing::ValuesIn(kElementErrorCases),
                         conv_test::CaseName());

}  // namespace
