// The element sections in whole runs: solids, beams, springs, fourth-group and void elements
// of small decks and of the two example models, with the V6 material tables that follow
// them; and the working values that pass from one element section to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/model_line_reads.hpp"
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

namespace {



// A free-field deck without layers: the model stays in the feet system (unit factor 1000).
const std::vector<std::string> kFfaWithoutLayers = {
    "'TQRCFF TITLE'", "'FF SECOND'", "1", "0 3 0 7.5 0 0 0 0 0 0", "10 20 30 40 0.01 0 0 0",
    "EART", "FFWAVE.DAT", "(8F9.0)", "0.5 1.0 0", "1.0 1"};

// Header cards of a main-model deck with a sine motion, and its interval line.
const std::vector<std::string> kHeaderCards = {
    "1", "'TQRCTITLE'", "'TEXT'", "0 0", "1 1 1 1 0.01 0 0 0", "SINE", "W.DAT", "(8F9.0)", "1.0",
    "2.5 1", "1.5 6"};

// The lines of a file written in records that end with CR LF.
std::vector<std::string> records_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", at)) {
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// `count` records of a file, from the first record that begins with `first` on; fewer when
// the file ends before, none when no record begins so.
std::vector<std::string> records_from(const std::string& bytes, const std::string& first,
                                      std::size_t count) {
  const std::vector<std::string> lines = records_of(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(first, 0) != 0) continue;
    const std::size_t end = std::min(lines.size(), i + count);
    return std::vector<std::string>(lines.begin() + static_cast<long>(i),
                                    lines.begin() + static_cast<long>(end));
  }
  return {};
}

// A run of the converter on a main-model deck beside the free-field deck without layers.
struct WholeRun {
  TempDir dir;
  conv_test::RunResult result;

  explicit WholeRun(const std::vector<std::string>& main_deck_lines) {
    dir.write("m.FFA", deck(kFfaWithoutLayers));
    dir.write("m.MMA", deck(main_deck_lines));
    result = run_converter(dir.path(), "m.MMA\n");
  }
};

void expect_normal_end(const conv_test::RunResult& r) {
  EXPECT_TRUE(mm_test::ran_normally(r));
}

// ---------------------------------------------------------------- whole runs of own decks

// Without material cards every element carries its own values: the solids and beams are read
// twice, the springs keep theirs for the spring material table, and the feet system
// multiplies the stiffnesses by 1000. The first solid card is short: on its first reading its
// last two reals are the zeros of the run's start, on its second those of the last solid.
TEST(ElementsInAWholeRun, WithoutMaterialCardsEveryElementCarriesItsOwnValues) {
  WholeRun run(concat({kHeaderCards, {
      // NSOL 2, NBEAM 2, NSPRG 1, NGRP4 1, NVOID 2, NNODE 8, no lists, NMAT 0
      "2 2 1 1 2 8 0 0 0 0 0 0 0 0 0 0",
      // QB4 1.0: the voids also reach the V6 deck
      "0 0 0 1.0 0 0 0 0 0",
      "0",  // property control
      "1 1 2 4 3 0 2 0.45 1.9 5.8E5",
      "2 3 4 6 5 0 -1 0.48 1.7 9.9E5 4.0E4 0.03",
      "3 5 7 6 8 0 0.2 2.4 77 2.5E4 0.05 0.6 0.018 0.83",
      "4 6 8 5 7 0 0.25 2.5 88 3.0E4 0.04 1.5 0.25 1.25",
      "5 7 0 8 0 0.5 2.0 10.0 20.0 0.02 0.0",
      "6 0 5 0 6 0.1 0.2 50.0 3.0 0.05",
      "7 1 2 4 3 0",
      "8 3 4 6 5 9",
      // Code 4 marks a node of a fourth-group element (5 and 6), not node 7.
      "1 1.0 0.0 0 0.0", "2 2.0 0.0 0 0.0", "3 3.0 0.0 0 0.0", "4 4.0 0.0 0 0.0",
      "5 5.0 0.0 4 0.0", "6 6.0 0.0 4 0.0", "7 7.0 0.0 4 0.0", "8 8.0 0.0 0 0.0"}}));

  expect_normal_end(run.result);
  const std::vector<std::string> v5 = {
      "ELEMENT",
      "    1    1    2    4    3 0  2     0.4501.9000E+005.8000E+050.0000E+00 0.0000",
      "    2    3    4    6    5 0 -1     0.4801.7000E+009.9000E+054.0000E+04 0.0300",
      // A beam shows its fourth value twice and its third not at all.
      "    3    5    7    6    8   -2     0.2002.4000E+002.5000E+042.5000E+04 0.0500",
      " 6.000E-01 1.800E-02 8.300E-01",
      "    4    6    8    5    7   -2     0.2502.5000E+003.0000E+043.0000E+04 0.0400",
      " 1.500E+00 2.500E-01 1.250E+00",
      "    5    7         8        -3     0.5002.0000E+001.0000E+012.0000E+01 0.0200",
      " 0.000E+00",
      "    6         5         6   -4     0.100" + blanks(10) + "5.0000E+01" + blanks(11) + "0.0500",
      "    7    1    2    4    3    0",
      "    8    3    4    6    5    9",
      "NODAL POINT"};
  EXPECT_EQ(records_from(run.dir.read("m.v5tqin"), "ELEMENT", v5.size()), v5);
  const std::vector<std::string> v6 = {
      "SOLID          2",
      "       1       1       2       4       3       1       2       2       0       0       0",
      "       2       3       4       6       5       2       0       0       0       0       1",
      "MSOLID         2",
      kMsolidRuler,
      "       1       0.4500000       1.9000000   5.8000000E+08   4.0000000E+07         0.03000       0",
      "       2       0.4800000       1.7000000   9.9000000E+08   4.0000000E+07         0.03000       0",
      "BEAM           2",
      "       3       7       8       1       0       0",
      "       4       8       7       2       0       0",
      "MBEAM          2",
      kMbeamRuler1,
      kMbeamRuler2,
      "       1       0.2000000       2.4000000" + blanks(19) + "2.5000000E+07         0.05000",
      "+              0.6000000   1.8000000E-02         0.83000         0.83000",
      "       2       0.2500000       2.5000000" + blanks(19) + "3.0000000E+07         0.04000",
      "+              1.5000000   2.5000000E-01         1.25000         1.25000",
      "SPRING         2",
      "       5       7       8       1",
      "       6       5       6       2",
      "VOID           2",
      "       7       1       2       4       3",
      "       8       3       4       6       5",
      "NODE           8",
      "       1       1.0000000       0.0000000       0       0",
      "       2       2.0000000       0.0000000       0       0",
      "       3       3.0000000       0.0000000       0       0",
      "       4       4.0000000       0.0000000       0       0",
      "       5       5.0000000       0.0000000      13       0",
      "       6       6.0000000       0.0000000      13       0",
      "       7       7.0000000       0.0000000       0       0",
      "       8       8.0000000       0.0000000       0       0",
      // The spring's own values 2 to 6 (no length factor, so no scaling); the fourth-group
      // element's value 3 under AKRY and value 5 under XLMRY.
      "MSPRG          2",
      kMsprgRuler1,
      kMsprgRuler2,
      "       1       0   2.0000000E+00   1.0000000E+04   0.0000000E+00   2.0000000E+04   0.0000000E+00",
      "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000",
      "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   5.0000000E+04",
      "+" + blanks(31) + "       0.0000000       0.0000000       0.0000000       0.0500000"};
  EXPECT_EQ(records_from(run.dir.read("m.v6tqin"), "SOLID   ", v6.size()), v6);
}

// With material cards the elements name their materials; the tables list the card images of
// the materials in use in card order: a material without a card image counts without a row,
// a material with two card images gets two rows, and a negative number takes no part.
TEST(ElementsInAWholeRun, WithMaterialCardsTheTablesFollowTheCardImages) {
  WholeRun run(concat({kHeaderCards, {
      // NSOL 5, NBEAM 2, NSPRG 1, NGRP4 1, NVOID 1, NNODE 0, no lists, NMAT 4
      "5 2 1 1 1 0 0 0 0 0 0 0 0 0 0 4",
      // QB4 0: the void reaches the V5 deck only
      "0 0 0 0 0 0 0 0 0",
      "0",
      "2 0.30 2.0 1.0E3 2.0E2 0.01 0.5 0.1 1.5",
      "3 0.35 1.8 2.0E3 3.0E2 0.02 0.6 0.2 2.5",
      "1 0.40 1.7 3.0E3 4.0E2 0.03 0.7 0.3 3.5",
      "3 0.45 1.6 4.0E3 5.0E2 0.04 0.8 0.4 4.5",
      "1 1 2 4 3 0 1 3 0 0 0 0",
      "2 3 4 6 5 0 1 1 0 0 0 0",
      "3 5 6 8 7 0 0 3.9 0 0 0 0",
      "4 7 8 10 9 0 0 -2.7 0 0 0 0",
      "5 9 10 12 11 0 0 7 0 0 0 0",
      "6 11 13 12 14 0 1 0 0 0 0 0 0 0",
      "7 12 14 11 13 0 2.9 0 0 0 0 0 0 0",
      "8 13 0 14 0 2.6 0 0 0 0 0",
      "9 0 11 0 12 1 0 0 0 0",
      "10 1 2 3 4 0"}}));

  // The deck has no node cards: the spring's nodes 13 and 14 both stand at (0, 0), and its
  // material's length factor 0.5 scales it by a length of 0.0, which the box reports.
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(run.result.out,
            crlf(concat({{" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)"},
                         mm_test::zero_length_spring_box("1"),
                         {" Normal End --- CONV-DRAVOKLINE"}})));
  const std::vector<std::string> v5 = {
      "ELEMENT",
      "    1    1    2    4    3 0  1         3",
      "    2    3    4    6    5 0  1         1",
      "    3    5    6    8    7 0  0         3",
      "    4    7    8   10    9 0  0        -2",
      "    5    9   10   12   11 0  0         7",
      "    6   11   13   12   14   -2         1",
      "    7   12   14   11   13   -2         2",
      "    8   13        14        -3         2",
      "    9        11        12   -4         1",
      "   10    1    2    3    4    0",
      "NODAL POINT"};
  EXPECT_EQ(records_from(run.dir.read("m.v5tqin"), "ELEMENT", v5.size()), v5);
  const std::vector<std::string> v6 = {
      "SOLID          5",
      "       1       1       2       4       3       3       1       1       0       0       0",
      "       2       3       4       6       5       1       1       1       0       0       0",
      "       3       5       6       8       7       3       0       0       0       0       0",
      "       4       7       8      10       9      -2       0       0       0       0       0",
      "       5       9      10      12      11       7       0       0       0       0       0",
      "MSOLID         3",
      kMsolidRuler,
      "       3       0.3500000       1.8000000   2.0000000E+06   3.0000000E+05         0.02000       0",
      "       1       0.4000000       1.7000000   3.0000000E+06   4.0000000E+05         0.03000       0",
      "       3       0.4500000       1.6000000   4.0000000E+06   5.0000000E+05         0.04000       0",
      "BEAM           2",
      "       6      13      14       1       0       0",
      "       7      14      13       2       0       0",
      "MBEAM          2",
      kMbeamRuler1,
      kMbeamRuler2,
      "       2       0.3000000       2.0000000" + blanks(19) + "2.0000000E+05         0.01000",
      "+              0.5000000   1.0000000E-01         1.50000         1.50000",
      "       1       0.4000000       1.7000000" + blanks(19) + "4.0000000E+05         0.03000",
      "+              0.7000000   3.0000000E-01         3.50000         3.50000",
      "SPRING         2",
      "       8      13      14       1",
      "       9      11      12       2",
      "NODE           0"};
  EXPECT_EQ(records_from(run.dir.read("m.v6tqin"), "SOLID   ", v6.size()), v6);
}

// ---------------------------------------------------------------- the example models

// The element blocks of the example models, worked out from their decks: the balance model in
// metric units (unit factor 1), the unbalance model in feet (unit factor 1000, and a void
// that reaches the V6 deck since its QB4 is 1.0).
struct ExampleElementsCase {
  const char* folder;
  std::string base;
  std::vector<std::string> v5;  // from "ELEMENT" to the first property row
  std::vector<std::string> v6;  // from "SOLID" to "NODE"
};

void PrintTo(const ExampleElementsCase& c, std::ostream* os) { *os << c.folder; }

const ExampleElementsCase kExampleElementsCases[] = {
    {"balance",
     "bal",
     {"ELEMENT",
      "    1    1    2    6    5 0  2         2",
      "    2    2    3    7    6 0  2         2",
      "    3    3    4    8    7 0  2         2",
      "    4    5    6   10    9 0  1         1",
      "    5    7    8   12   11 0  1         1",
      "    6   10   13    6   14   -2         3",
      "    7   11   15    7   16   -2         3",
      "    8    6   14    7   16   -2         3",
      "    9   13        15        -3         4",
      "   10         6        14   -4         5",
      "   11    6    7   11   10    0",
      "PROPERTY"},
     {"SOLID          5",
      "       1       1       2       6       5       2       2       2       0       0       0",
      "       2       2       3       7       6       2       2       2       0       0       0",
      "       3       3       4       8       7       2       2       2       0       0       0",
      "       4       5       6      10       9       1       1       1       0       0       0",
      "       5       7       8      12      11       1       1       1       0       0       0",
      "MSOLID         2",
      kMsolidRuler,
      "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
      "       2       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0",
      "BEAM           3",
      "       6      13      14       3       0       0",
      "       7      15      16       3       0       0",
      "       8      14      16       3       0       0",
      "MBEAM          1",
      kMbeamRuler1,
      kMbeamRuler2,
      "       3       0.2000000       2.4000000" + blanks(19) + "2.5000000E+07         0.05000",
      "+              0.6000000   1.8000000E-02         0.83000         0.83000",
      "SPRING         2",
      "       9      13      15       1",
      "      10       6      14       2",
      "NODE          16"}},
    {"unbalance",
     "unb",
     {"ELEMENT",
      "    1    1    2    5    4 0  2         2",
      "    2    2    3    6    5 0  2         2",
      "    3    4    5    8    7 0  1         1",
      "    4    8   10    5   11   -2         3",
      "    5   10         4        -3         4",
      "    6         5        11   -4         5",
      "    7    5    6    9    8    0",
      "PROPERTY"},
     {"SOLID          3",
      "       1       1       2       5       4       2       2       2       0       0       0",
      "       2       2       3       6       5       2       2       2       0       0       0",
      "       3       4       5       8       7       1       1       1       0       0       0",
      "MSOLID         2",
      kMsolidRuler,
      "       1       0.4000000       0.0037000   7.0000000E+06   1.5000000E+06         0.02000       0",
      "       2       0.4500000       0.0035000   7.7000000E+06   8.0000000E+05         0.03000       0",
      "BEAM           1",
      "       4      10      11       3       0       0",
      "MBEAM          1",
      kMbeamRuler1,
      kMbeamRuler2,
      "       3       0.2000000       0.0047000" + blanks(19) + "5.2000000E+08         0.05000",
      "+              2.0000000   6.6700000E-01         0.83000         0.83000",
      "SPRING         2",
      "       5      10       4       1",
      "       6       5      11       2",
      "VOID           1",
      "       7       5       6       9       8",
      "NODE          11"}},
};

class ExampleElements : public testing::TestWithParam<ExampleElementsCase> {};

TEST_P(ExampleElements, ShowTheElementsOfTheirDecks) {
  const ExampleElementsCase& c = GetParam();
  TempDir dir;
  const conv_test::RunResult r = conv_test::run_example(dir, c.folder, c.base);

  expect_normal_end(r);
  EXPECT_EQ(records_from(dir.read(c.base + ".v5tqin"), "ELEMENT", c.v5.size()), c.v5);
  EXPECT_EQ(records_from(dir.read(c.base + ".v6tqin"), "SOLID   ", c.v6.size()), c.v6);
}

INSTANTIATE_TEST_SUITE_P(MainModel, ExampleElements, testing::ValuesIn(kExampleElementsCases),
                         [](const testing::TestParamInfo<ExampleElementsCase>& info) {
                           return std::string(info.param.folder);
                         });

// ---------------------------------------------------------------- values passed on

class ElementValuesPassedOn : public mm_test::SectionFixture {
 protected:
  std::string next_deck_line(MainModelState& s) {
    conv::read_whole_line(s);
    return std::string(s.CARD.trimmed());
  }
};

// The solid table reads every card image that is in use into the shared reals, so a beam card
// that ends after its integers takes its material number from the last card image read.
TEST_F(ElementValuesPassedOn, AShortBeamCardTakesTheLastCardImageTheSolidTableRead) {
  MainModelState& s = open(deck({"1 1 2 3 4 0 0 1 0 0 0 0", "7 12 14 11 13 0", "NEXT"}));
  s.counts.NSOL = 1;
  s.counts.NBEAM = 1;
  s.counts.NMAT = 2;
  s.unit_system.UNITW = 1.0;
  conv::set_row(*LINE, 51, "  2 5.0000000E-01 2.0000000E+00 3.0000000E+00 4.0000000E+00 5.0000000E+00"
                           " 6.0000000E+00 7.0000000E+00 8.00");
  conv::set_row(*LINE, 52, "  1 2.0000000E+00 2.0000000E+00 3.0000000E+00 4.0000000E+00 5.0000000E+00"
                           " 6.0000000E+00 7.0000000E+00 8.00");

  conv::convert_solids(s);
  conv::convert_beams(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  EXPECT_EQ(finished_file("m.v5tqin"), crlf({"    1    1    2    3    4 0  0         1",
                                             "    7   12   14   11   13   -2         2"}));
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"SOLID          1",
                  "       1       1       2       3       4       1       0       0       0       0       0",
                  "MSOLID         1",
                  kMsolidRuler,
                  "       1       2.0000000       2.0000000   3.0000000E+00   4.0000000E+00         5.00000       0",
                  "BEAM           1",
                  "       7      14      13       2       0       0",
                  "MBEAM          1",
                  kMbeamRuler1,
                  kMbeamRuler2,
                  "       2       0.5000000       2.0000000" + blanks(19) + "4.0000000E+00         5.00000",
                  "+              6.0000000   7.0000000E+00         8.00000         8.00000"}));
}

// The second reading of the solid cards steps back over whole records: a card with CR LF line
// ends and one longer than 180 characters, whose last real lies beyond column 180 and so keeps
// the value of the card before, read the same at both readings.
TEST_F(ElementValuesPassedOn, TheSecondReadingTakesTheSameRecordsAsTheFirst) {
  const std::string long_card = "2 2 3 6 5 0 -1 0.48 1.7 9.9E5 7.0E4";
  MainModelState& s = open("1 1 2 5 4 0 2 0.45 1.9 5.8E5 4.0E4 0.03\r\n" + long_card +
                           blanks(181 - static_cast<int>(long_card.size())) + "0.09\r\nNEXT\r\n");
  s.counts.NSOL = 2;
  s.counts.NMAT = 0;
  s.unit_system.UNITW = 1.0;

  conv::convert_solids(s);

  EXPECT_EQ(next_deck_line(s), "NEXT");
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf({"    1    1    2    5    4 0  2     0.4501.9000E+005.8000E+054.0000E+04 0.0300",
                  "    2    2    3    6    5 0 -1     0.4801.7000E+009.9000E+057.0000E+04 0.0300"}));
  EXPECT_EQ(dir.read("m.v6tqin"),
            crlf({"SOLID          2",
                  "       1       1       2       5       4       1       2       2       0       0       0",
                  "       2       2       3       6       5       2       0       0       0       0       1",
                  "MSOLID         2",
                  kMsolidRuler,
                  "       1       0.4500000       1.9000000   5.8000000E+05   4.0000000E+04         0.03000       0",
                  "       2       0.4800000       1.7000000   9.9000000E+05   7.0000000E+04         0.03000       0"}));
}

}  // namespace
