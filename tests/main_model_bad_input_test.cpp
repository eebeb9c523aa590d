// End-to-end runs of main-model decks that end early or hold values the conversion cannot
// take: the run ends with the error the reads call for, before either output deck has a
// line; and bad values on parsed lines, which only stop that line's parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"

using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::expect_begins_with;
using conv_test::concat;
using mm_test::kRuler;
using mm_test::kV5Opening;

namespace {

const std::string kFfaWithoutLayers =
    deck({"'TQRCFF TITLE'", "'FF SECOND'", "1", "0 3 0 7.5 0 0 0 0 0 0", "10 20 30 40 0.01 0 0 0",
          "EART", "FFWAVE.DAT", "(8F9.0)", "0.5 1.0 0", "1.0 1"});

// A free-field deck with one layer and the given wave card.
std::string ffa_with_layer(const std::string& wave_card) {
  return deck({"'TQRCFF TITLE'", "'FF SECOND'", "1", "1 0 0 5.0 0 0 0 0 0 0", wave_card, "SINE",
               "FFWAVE.DAT", "(8F9.0)", "0.5 1.0 1", "1.0 1", "1 1 2.0 0.5 1.0E5 2.0E4 0.3 0.05"});
}

// The header cards of a small main-model deck, one line each, then the interval line and
// the two count cards.
const std::vector<std::string> kHeaderCards = {
    "1", "'TQRCTITLE'", "'TEXT'", "0 0", "1 1 1 1 0.01 0 0 0", "SINE", "W.DAT", "(8F9.0)", "1.0",
    "2.5 1"};
const std::string kIntervalLine = "1.5 6";
const std::string kCountCardA = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kCountCardB = "0 0 0 0 0 0 0 0 0";

std::vector<std::string> first_cards(std::size_t n) {
  return std::vector<std::string>(kHeaderCards.begin(), kHeaderCards.begin() + n);
}


// The diagnostic's second line tells where the run stood.
std::string end_of_deck(const std::string& place) {
  return "conv-dravokline: severe (24): end-of-file during read, unit 14, file m.MMA\n"
         "conv-dravokline: " + place + "\n";
}
std::string row_not_a_number(const std::string& place) {
  return "conv-dravokline: severe (64): input conversion error, unit -1, file internal\n"
         "conv-dravokline: " + place + "\n";
}
std::string frkint_bound(const std::string& place) {
  return "conv-dravokline: severe (408): (2): index 1 of table FRKINT has value 10, above its upper "
         "bound 9\nconv-dravokline: " + place + "\n";
}

struct FatalCase {
  const char* name;
  std::string free_field_deck;
  std::string main_deck;
  int status;
  std::string err;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class MainModelFatalInput : public testing::TestWithParam<FatalCase> {};

TEST_P(MainModelFatalInput, EndsTheRunBeforeTheOutputDecksHaveALine) {
  const FatalCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", c.free_field_deck);
  dir.write("m.MMA", c.main_deck);

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, mm_test::kPromptOnly);
  EXPECT_EQ(dir.read("m.v5tqin"), "");
  EXPECT_EQ(dir.read("m.v6tqin"), "");
  EXPECT_EQ(dir.read("m.lst"), crlf(mm_test::kListingUpToOutputNames));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, MainModelFatalInput,
    testing::Values(
        FatalCase{"EmptyDeck", kFfaWithoutLayers, "", 24,
                  end_of_deck("at the end of m.MMA, which has no line")},
        // Card 4 is a whole-line read.
        FatalCase{"EndAfterHeaderCard3", kFfaWithoutLayers, deck(first_cards(3)), 24,
                  end_of_deck("at the end of m.MMA, after line 3: \"'TEXT'\"")},
        // Cards 6 to 8 pass the end over; card 9 meets it.
        FatalCase{"EndAfterHeaderCard5", kFfaWithoutLayers, deck(first_cards(5)), 24,
                  end_of_deck("at the end of m.MMA, after line 5: \"1 1 1 1 0.01 0 0 0\"")},
        FatalCase{"EndBeforeTheIntervalLine", kFfaWithoutLayers, deck(first_cards(10)), 24,
                  end_of_deck("at the end of m.MMA, after line 10: \"2.5 1\"")},
        FatalCase{"EndBeforeCountCardB", kFfaWithoutLayers,
                  deck(concat({first_cards(10), {kIntervalLine, kCountCardA}})), 24,
                  end_of_deck("at the end of m.MMA, after line 12: \"" + kCountCardA + "\"")},
        FatalCase{"EndWhereTheSkippedLineShouldBe", kFfaWithoutLayers,
                  deck(concat({first_cards(10), {kIntervalLine, kCountCardA, "0 0 0 0 0 0 0 0 1"}})),
                  24, end_of_deck("at the end of m.MMA, after line 13: \"0 0 0 0 0 0 0 0 1\"")},
        FatalCase{"TenIntervals", kFfaWithoutLayers,
                  deck(concat({first_cards(9), {"2.5 10", "1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10",
                                             kCountCardA, kCountCardB, "0"}})),
                  152,
                  frkint_bound("after line 11 of m.MMA: \"1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10\"")},
        // An interval line shorter than ten pairs meets the bound when row 19 is written.
        FatalCase{"TenIntervalsOnAShortLine", kFfaWithoutLayers,
                  deck(concat({first_cards(9), {"2.5 10", "1 1 2 2", kCountCardA, kCountCardB, "0"}})),
                  152, frkint_bound("after line 11 of m.MMA: \"1 1 2 2\"")},
        // Header card 8 holds the text 'X with its apostrophe: its second parse finds a
        // quoted text that never ends.
        FatalCase{"UnendedQuoteInTheWaveFormat", kFfaWithoutLayers,
                  deck(concat({first_cards(7), {"'''X'", "1.0", "2.5 1", kIntervalLine, kCountCardA,
                                             kCountCardB, "0"}})),
                  24,
                  "conv-dravokline: severe (24): end-of-file during read, unit -1, file internal\n"
                  "conv-dravokline: after line 8 of m.MMA: \"'''X'\"\n"},
        // With free-field data row 9 is read back; 123456.0 does not fit its F10.4 field.
        FatalCase{"FrequencyTooWideForRow9", ffa_with_layer("10 20 30 40 0.01 0 0 0"),
                  deck(concat({first_cards(9), {"123456.0 1", kIntervalLine, kCountCardA,
                                             kCountCardB, "0"}})),
                  64,
                  row_not_a_number(
                      "in row 9 of the card table, written from m.MMA: \"**********    1    1\"")},
        // The free-field deck's DTWV of 100 does not fit row 7.
        FatalCase{"WaveStepTooWideForRow7", ffa_with_layer("10 20 30 40 100.0 0 0 0"),
                  deck(concat({first_cards(10), {kIntervalLine, kCountCardA, kCountCardB, "0"}})), 64,
                  row_not_a_number("in row 7 of the card table, written from m.FFA: "
                                   "\"   10**********    0    1    0\"")}),
    conv_test::CaseName());

TEST(MainModelFatalInput, AnEarlierOutputDeckKeepsItsContentWhenNothingIsWritten) {
  TempDir dir;
  dir.write("m.FFA", kFfaWithoutLayers);
  dir.write("m.MMA", deck(first_cards(4)));
  dir.write("m.v5tqin", "OLD V5\r\n");
  dir.write("m.v6tqin", "OLD V6\r\n");

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, 24);
  EXPECT_EQ(dir.read("m.v5tqin"), "OLD V5\r\n");
  EXPECT_EQ(dir.read("m.v6tqin"), "OLD V6\r\n");
}

TEST(MainModelBadValues, StopOnlyTheParseOfTheirLine) {
  TempDir dir;
  dir.write("m.FFA", kFfaWithoutLayers);
  dir.write("m.MMA", deck({
      "1",
      "'TQRCBAD VALUES'",
      "'TEXT'",
      "1 abc",             // XMAS keeps 0 and becomes 0.5
      "100 7 x 400 0.02",  // MWV keeps value 2; NDATA and DTWV stay 0
      "SINE",
      "W.DAT",
      "(8F9.0)",
      "zero",     // X9 stays 0: RFLAG 1
      "2.5 two",  // NFK stays 0
      "1.0 1",
      "0 0 0 0 0 0 0 8 2 x 1 1 1 1 1 1",  // stops at IBND1(2)
      "0 0 0 0.5 q 1 1 1 1",              // stops at QB5: KB6, RB7 and NSKIP untouched
      "0"}));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));
  expect_begins_with(dir.read("m.v5tqin"),
                     crlf(concat({kV5Opening, {
      "TQRCBAD VALUES" + std::string(46, ' ') + "    2",
      "    0    0    0    0    0    0    0    0    0    0    0",
      "    0    1    2    0    0    0    0    0",
      "    0    0    8    0.5000    0.0000    0.0000    0.0000    0.5000    0.6500",
      "    0    0    0    3    0      7.50    0",
      "LEFT",
      "  100 0.0000000    0    1    0",
      "    7    0       1.0       0.0",
      "    2.5000    0    1",
      " ",
      "    0    0    0    0    0         1",
      "    0    0    0    0    0    0    0    0    0    0    0    0",
      "    0    0    0    0"}})));
  expect_begins_with(dir.read("m.v6tqin"),
                     crlf(concat({mm_test::v6_head({
      "#   feet, tom, sec  32.20000 lb/s/s",
      "TITLE   BAD VALUES",
      "TYPE    TQRC            32.20000",
      "BOUND          2       0       0       0       0       0",
      "BOUNDQ3        1       0.0000000       0.5000000",
      "MASCTRL        0.5000000",
      "FFCTRL         0       0       3       1 7.5E+00       0      50",
      "INPWV        100       0.0000000               1       0",
      "+              7       0            1.00            0.00            0.00"}), {
      "FRQCTRL           2.5000       0       1       0",
      "RDMBASE        0",
      kRuler}})));
}

}  // namespace
