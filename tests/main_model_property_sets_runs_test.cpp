// Property sets in whole runs of the converter: the sets of the main-model deck over those
// that both free-field decks of an UNBALANCE model left in the card table, field by field,
// and a main-model deck without sets. Every expected line is worked out by hand from the
// layouts and the deck values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"

using conv_test::concat;
using conv_test::crlf;
using conv_test::lines_from;
using conv_test::repeated;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::free_field_header;
using mm_test::kFixedLine;
using mm_test::kMainHeader;
using mm_test::v6_set_line;

namespace {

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

TEST(PropertySetRuns, MainSetsGoOverBothFreeFieldDecksFieldByField) {
  TempDir dir;
  write_three_writer_model(dir, 2, {
      "1 'M ONE'", "1.0 3.0 3.0 0.25", "0.5 1.0 1.5 2.0 2.5 3.0 3.5 4.0 4.5 5.0 5.5",
      "2 'M TWO'", "0.5", "9 8"});

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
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
TEST(PropertySetRuns, NoMainSetsLeaveTheFreeFieldSetsOutOfBothDecks) {
  TempDir dir;
  write_three_writer_model(dir, 0, {});

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  EXPECT_EQ(lines_from(dir.read("m.v5tqin"), "ELEMENT", "NODAL POINT"),
            (std::vector<std::string>{"ELEMENT"}));
  const std::string v6 = dir.read("m.v6tqin");
  EXPECT_EQ(v6.find("PROPERTY"), std::string::npos) << v6;
  EXPECT_EQ(v6.find("L ONE"), std::string::npos) << v6;
}

}  // namespace
