// The boundary node lists of the main-model deck run on their own: which deck lines each list
// reads and passes over, the "(16I5)" lines of the V5 deck, the "BD..." blocks of the V6 deck
// with their "+" lines, the cards that pass on what the card before them left, and the ends
// of the run at the end of the deck and beyond 990 nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/fatal.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using mm_test::deck;
using mm_test::kRuler;
using conv_test::card_of;
using conv_test::caught;

namespace {

class BoundaryLists : public mm_test::SectionFixture {
 protected:
  // Opens the deck, takes the entry values (the column ruler among them), sets the three
  // list lengths and converts the lists.
  MainModelState& convert(const std::array<int, 3>& lengths, std::vector<std::string> lines) {
    lines.push_back("NEXT LINE");
    MainModelState& s = open(deck(lines));
    conv::take_entry_values(s);
    for (int o = 1; o <= 3; ++o) s.counts.IBND2(o) = lengths[static_cast<std::size_t>(o - 1)];
    conv::write_boundary_lists(s);
    return s;
  }
};

struct ListCase {
  const char* name;
  std::array<int, 3> lengths;
  std::vector<std::string> deck_lines;  // the cards of the lists and their copies
  std::vector<std::string> v5;
  std::vector<std::string> v6;  // before the column ruler
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListConversion : public BoundaryLists, public testing::WithParamInterface<ListCase> {};

TEST_P(ListConversion, ReadsJustTheListsForBothDecks) {
  const ListCase& c = GetParam();
  MainModelState& s = convert(c.lengths, c.deck_lines);

  // The deck stands at the line after the lists.
  conv::read_whole_line(s);
  EXPECT_EQ(s.CARD.trimmed(), "NEXT LINE");

  std::vector<std::string> v6 = c.v6;
  v6.push_back(kRuler);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(c.v5));
  EXPECT_EQ(finished_file("m.v6tqin"), crlf(v6));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, ListConversion,
    testing::Values(
        // The second copies of lists 1 and 2 are passed over: the numbers 1 to n stand in
        // their place.
        ListCase{"ThreeListsInDeckOrder",
                 {3, 3, 4},
                 {"9 5 1", "91 92 93", "12 8 4", "94 95 96", "1 2 3 4"},
                 {"    9    5    1",
                  "    1    2    3",
                  "   12    8    4",
                  "    1    2    3",
                  "    1    2    3    4"},
                 {"BDFEML  " "       9" "       5" "       1",
                  "BDFFL   " "       1" "       2" "       3",
                  "BDFEMR  " "      12" "       8" "       4",
                  "BDFFR   " "       1" "       2" "       3",
                  "BDBASE  " "       1" "       2" "       3" "       4"}},
        ListCase{"EmptyRightListReadsAndWritesNothing",
                 {2, 0, 2},
                 {"7 4", "1 2", "1 3"},
                 {"    7    4", "    1    2", "    1    3"},
                 {"BDFEML  " "       7" "       4",
                  "BDFFL   " "       1" "       2",
                  "BDBASE  " "       1" "       3"}},
        ListCase{"NoListsGiveOnlyTheRuler", {0, 0, 0}, {}, {}, {}},
        // A negative length reads no line; each of its V5 lines is empty and its V6
        // keyword lines stand without values.
        ListCase{"NegativeLengthsReadNoLine",
                 {-5, 2, -40},
                 {"6 3", "1 2"},
                 {"", "", "    6    3", "    1    2", ""},
                 {"BDFEML  ",
                  "BDFFL   ",
                  "BDFEMR  " "       6" "       3",
                  "BDFFR   " "       1" "       2",
                  "BDBASE  "}},
        ListCase{"ThirtyBaseNodesOnOneCard",
                 {0, 0, 30},
                 {card_of(101, 130)},
                 {"  101  102  103  104  105  106  107  108  109  110  111  112  113  114  115  116",
                  "  117  118  119  120  121  122  123  124  125  126  127  128  129  130"},
                 {"BDBASE  " "     101" "     102" "     103" "     104" "     105" "     106"
                  "     107" "     108" "     109" "     110" "     111",
                  "+       " "     112" "     113" "     114" "     115" "     116" "     117"
                  "     118" "     119" "     120" "     121" "     122",
                  "+       " "     123" "     124" "     125" "     126" "     127" "     128"
                  "     129" "     130"}},
        ListCase{"ElevenNodesStayOnTheKeywordLine",
                 {11, 0, 0},
                 {card_of(21, 31), "copy"},
                 {"   21   22   23   24   25   26   27   28   29   30   31",
                  "    1    2    3    4    5    6    7    8    9   10   11"},
                 {"BDFEML  " "      21" "      22" "      23" "      24" "      25" "      26"
                  "      27" "      28" "      29" "      30" "      31",
                  "BDFFL   " "       1" "       2" "       3" "       4" "       5" "       6"
                  "       7" "       8" "       9" "      10" "      11"}},
        // 22 nodes fill the "+" line exactly: no line of only "+" is left before the next
        // keyword line nor before the ruler.
        ListCase{"TwentyTwoRightNodesLeaveNoLineOfOnlyAPlus",
                 {0, 22, 0},
                 {card_of(21, 42), "copy"},
                 {"   21   22   23   24   25   26   27   28   29   30   31   32   33   34   35   36",
                  "   37   38   39   40   41   42",
                  "    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16",
                  "   17   18   19   20   21   22"},
                 {"BDFEMR  " "      21" "      22" "      23" "      24" "      25" "      26"
                  "      27" "      28" "      29" "      30" "      31",
                  "+       " "      32" "      33" "      34" "      35" "      36" "      37"
                  "      38" "      39" "      40" "      41" "      42",
                  "BDFFR   " "       1" "       2" "       3" "       4" "       5" "       6"
                  "       7" "       8" "       9" "      10" "      11",
                  "+       " "      12" "      13" "      14" "      15" "      16" "      17"
                  "      18" "      19" "      20" "      21" "      22"}},
        ListCase{"TwelfthNodeStandsAloneOnAPlusLine",
                 {0, 0, 12},
                 {card_of(51, 62)},
                 {"   51   52   53   54   55   56   57   58   59   60   61   62"},
                 {"BDBASE  " "      51" "      52" "      53" "      54" "      55" "      56"
                  "      57" "      58" "      59" "      60" "      61",
                  "+       " "      62"}},
        // 35 nodes take two cards, and two copy lines are passed over.
        ListCase{"ListOfTwoCards",
                 {35, 0, 0},
                 {card_of(1, 30), "31 32 33 34 35", "copy 1", "copy 2"},
                 {"    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16",
                  "   17   18   19   20   21   22   23   24   25   26   27   28   29   30   31   32",
                  "   33   34   35",
                  "    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16",
                  "   17   18   19   20   21   22   23   24   25   26   27   28   29   30   31   32",
                  "   33   34   35"},
                 {"BDFEML  " "       1" "       2" "       3" "       4" "       5" "       6"
                  "       7" "       8" "       9" "      10" "      11",
                  "+       " "      12" "      13" "      14" "      15" "      16" "      17"
                  "      18" "      19" "      20" "      21" "      22",
                  "+       " "      23" "      24" "      25" "      26" "      27" "      28"
                  "      29" "      30" "      31" "      32" "      33",
                  "+       " "      34" "      35",
                  "BDFFL   " "       1" "       2" "       3" "       4" "       5" "       6"
                  "       7" "       8" "       9" "      10" "      11",
                  "+       " "      12" "      13" "      14" "      15" "      16" "      17"
                  "      18" "      19" "      20" "      21" "      22",
                  "+       " "      23" "      24" "      25" "      26" "      27" "      28"
                  "      29" "      30" "      31" "      32" "      33",
                  "+       " "      34" "      35"}},
        // The first card of the run that is short leaves zeros behind it.
        ListCase{"FirstShortCardOfTheRunGivesZeros",
                 {0, 0, 4},
                 {"3 7"},
                 {"    3    7    0    0"},
                 {"BDBASE  " "       3" "       7" "       0" "       0"}},
        // A card that is short, or that stops at a bad value, passes on the nodes that the
        // card before it (of another list) left at those places.
        ListCase{"ShortOrBadCardsPassOnWhatTheCardBeforeLeft",
                 {3, 0, 5},
                 {"9 5 1 6 8", "copy", "21 22 X 40"},
                 {"    9    5    1", "    1    2    3", "   21   22    1    6    8"},
                 {"BDFEML  " "       9" "       5" "       1",
                  "BDFFL   " "       1" "       2" "       3",
                  "BDBASE  " "      21" "      22" "       1" "       6" "       8"}}),
    conv_test::CaseName());

// 990 nodes, 33 cards, convert; 990 is a multiple of 11, so the last "+" line is followed
// directly by the ruler.
TEST_F(BoundaryLists, NineHundredNinetyNodesConvert) {
  std::vector<std::string> cards;
  for (int k = 1; k <= 33; ++k) cards.push_back(card_of(30 * k - 29, 30 * k));
  convert({0, 0, 990}, cards);

  const std::string v5 = finished_file("m.v5tqin");
  const std::string v6 = finished_file("m.v6tqin");
  // 61 lines of 16 and one of 14 nodes.
  EXPECT_NE(v5.find(crlf({"  961  962  963  964  965  966  967  968  969  970  971  972  973  974  975  976",
                          "  977  978  979  980  981  982  983  984  985  986  987  988  989  990"})),
            std::string::npos);
  EXPECT_EQ(std::count(v5.begin(), v5.end(), '\n'), 62);
  // The keyword line and 89 "+" lines of 11 nodes, then the ruler.
  EXPECT_EQ(std::count(v6.begin(), v6.end(), '\n'), 91);
  const std::string tail = crlf({"+       " "     980" "     981" "     982" "     983" "     984" "     985"
                                 "     986" "     987" "     988" "     989" "     990",
                                 kRuler});
  EXPECT_EQ(v6.substr(v6.size() - tail.size()), tail);
}

TEST_F(BoundaryLists, NineHundredNinetyOneNodesEndTheRunOnIB) {
  std::vector<std::string> cards;
  for (int k = 1; k <= 34; ++k) cards.push_back(card_of(30 * k - 29, 30 * k));
  const conv::FatalError error = caught([&] { convert({0, 0, 991}, cards); });
  EXPECT_EQ(error.number, 408);
  EXPECT_NE(error.text.find("table IB has value 1000"), std::string::npos) << error.text;
}

struct EndCase {
  const char* name;
  std::array<int, 3> lengths;
  std::vector<std::string> deck_lines;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DeckEndsInsideTheLists : public BoundaryLists, public testing::WithParamInterface<EndCase> {};

TEST_P(DeckEndsInsideTheLists, EndsTheRunWithEndOfFile) {
  const EndCase& c = GetParam();
  const conv::FatalError error = caught([&] {
    MainModelState& s = open(deck(c.deck_lines));
    conv::take_entry_values(s);
    for (int o = 1; o <= 3; ++o) s.counts.IBND2(o) = c.lengths[static_cast<std::size_t>(o - 1)];
    conv::write_boundary_lists(s);
  });
  EXPECT_EQ(error.number, 24);
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, DeckEndsInsideTheLists,
    testing::Values(EndCase{"AtACard", {3, 0, 2}, {"9 5 1", "1 2 3"}},
                    EndCase{"AtTheSecondCardOfAList", {0, 0, 31}, {card_of(1, 30)}},
                    EndCase{"AtACopyLine", {3, 0, 0}, {"9 5 1"}}),
    conv_test::CaseName());

}  // namespace
