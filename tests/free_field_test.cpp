// The free-field conversion on small decks: the card-table rows it leaves, compared byte
// for byte with rows worked out by hand from the layouts and values of each deck.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/run_items.hpp"
#include "e2e.hpp"
#include "helpers.hpp"
#include "free_field/read_ff.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/units.hpp"

namespace {

using conv_test::crlf;
using conv_test::repeated;
using conv_test::padded;

// The ten header cards of a free-field deck and the lines after them. The control card
// holds LAY, FFOPT, NPSET, XFF, four unused values, NTAB and FFSIDE.
struct Deck {
  // Every default card is a value the conversion accepts. With the control card's counts all zero
  // and card 10 empty, lines() gives exactly ten lines, and each test adds in body the sets,
  // records and layers that its own control card announces.
  std::string title = "'TQRCTITLE'";
  std::string text = "TEXT";
  std::string units = "0";
  // LAY, FFOPT and NPSET are the first three values, XFF the fourth, NTAB the ninth and FFSIDE the
  // tenth. With LAY 0 no header row other than row 5 is written, as
  // DeckWithoutLayersWritesOnlyRow5AmongTheHeaderRows shows.
  std::string control = "0 0 0 0.0 0 0.0 0.0 0.0 0 0";
  // Value 1 shows first in row 7 and value 5 (DTWV) second. Values 2 and 3 both set MWV, so the
  // later one is the first field of row 8. Value 4 (NDATA) is the second field of row 8.
  std::string wave = "1 2 3 4 0.5 0.0 0.0 0";
  std::string key = "EART";
  std::string wave_file = "W.DAT";
  std::string wave_format = "(8F9.0)";
  // Value 1 (X9) is the last field of row 8, and whether it lies below 0.9 chooses 1.0 or 0.0 in
  // the field before it. Value 2 opens row 9. Value 3 is NFK, the number of interval pairs and
  // interval rows.
  std::string frequency = "0.5 1.0 0";
  // Card 10 is read in every deck, even with NFK 0, so an empty line must hold its place or the
  // first body line would be taken as the interval card.
  std::string intervals = "";
  std::vector<std::string> body = {};

  // Property sets come first in body, then material records, then layers: the order in which the
  // conversion reads them after card 10.
  std::vector<std::string> lines() const {
    std::vector<std::string> all = {title, text,      units,       control,   wave,
                                    key,   wave_file, wave_format, frequency, intervals};
    all.insert(all.end(), body.begin(), body.end());
    return all;
  }
};

// Each test gets a fresh fixture and with it fresh RunItems. A table-driven test calls SetUp
// itself between cases, so only the wave items and unit files may carry over from one case to the
// next.
class FreeFieldTest : public ::testing::Test {
 protected:
  // Also run again by table-driven tests before each case: a fresh start of the run for the
  // free-field conversion (the wave items stay as they are).
  void SetUp() override {
    // Closing every unit lets the next case open the same unit number on a new file without a
    // clash with the one left open.
    conv::close_all_units();
    // The lasting free-field values go back to their start. Interval pairs that a deck does not
    // give are then 0.0 and 0, as the interval-card test expects.
    run->free_field = conv::FreeFieldLastingValues{};
    // Blank rows make row_in_use false, so tests can tell rows the conversion wrote from rows it
    // left alone.
    conv::blank_all_rows(LINE);
  }
  // A conversion that ends in a fatal error can leave its unit open; closing all units here keeps
  // that from reaching the next test.
  void TearDown() override { conv::close_all_units(); }

  // Writes the deck, opens it on `unit` and converts it.
  void convert(int unit, const std::string& name, const std::vector<std::string>& lines) {
    // Decks are written with CR LF line ends, so every read of these tests meets the carriage
    // return before the line feed.
    dir.write(name, crlf(lines));
    conv::open_for_reading(unit, (dir / name).string());
    // The unit number tells READ_FF which deck it converts. 11 is a lone deck (rows 100/500), 12
    // the left deck of a pair (also 100/500), and 13 the right deck (rows 300/700). Unit 14 names
    // no deck and ends the run naming LAY.
    conv::READ_FF(unit, LINE, run->wave, run->free_field);
  }

  // The fatal error that converting the deck ends with (none is a test failure).
  conv::FatalError fatal_error_of(int unit, const std::string& name,
                                  const std::vector<std::string>& lines) {
    return conv_test::caught([&] { convert(unit, name, lines); });
  }

  // The row is copied into a std::string, so comparisons with padded text and substr calls work on
  // it directly.
  std::string row(int r) const { return std::string(conv::row_text(LINE, r)); }

  conv_test::TempDir dir;
  std::unique_ptr<conv::RunItems> run = std::make_unique<conv::RunItems>();
  // The run's items by their names.
  conv::CardTable& LINE = run->LINE;
  conv::FixedText<180>& WVN = run->wave.WVN;
  // FMT is fixed at 24 characters, so a short layout compares equal to its text padded with blanks
  // and cut at 24.
  conv::FixedText<24>& FMT = run->wave.FMT;
  conv::FixedText<4>& AKEY = run->wave.AKEY;
};

// ---------------------------------------------------------------------------------------
// Whole decks

TEST_F(FreeFieldTest, BalanceDeckFillsEveryRowGroup) {
  // Control card: LAY 3, FFOPT 3, NPSET 1, XFF 12.5, NTAB 2, FFSIDE 0. The body therefore holds
  // one name line and two curve lines, then two material records, then three layers.
  convert(11, "M.FFA",
          {"'TQRCSAMPLE TITLE'",
           "SECOND-CARD",
           "0",
           "3 3 1 12.5 7 1.0 2.0 3.0 2 0",
           "10 20 30 40 0.01 0.0 0.0 0",
           "EART",
           "WAVE.DAT",
           "(8F9.3)",
           "0.5 2.5 3",
           "1.5 1 2.25 2 3.125 3",
           // one property set
           "1 'SOFT CLAY'",
           "1.0 0.9 0.5 0.25 0.1 0.05 0.02 0.01 0.005 0.002 0.001",
           "0.5 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0",
           // two material records
           "1 1.5 2.0E5 3.0E3 0.25 18.0",
           "2 2.25 123456.0 0.5 1.0 19.5",
           // three layers: its own values, a reference to record 2, a short record
           "1 1 2.0 0.5 100.0 200.0 300.0 17.0",
           "2 1 3.5 2.3 0 0 0 0",
           "3 2"});

  // Row 1 keeps the title's first four characters and puts the rest, cut to 56 columns, after
  // them. It ends with the unit-system code in five columns: card 3's 0 is written as 1.
  EXPECT_EQ(row(1), padded("TQRC" + padded("SAMPLE TITLE").substr(0, 56) + "    1"));
  // For unit 11, LAY 3 goes to the first field; the second and third fields are the left and right
  // deck counts. Then come FFOPT 3, FFSIDE 0, XFF as F10.2 and a closing 0.
  EXPECT_EQ(row(5), padded("    3    0    0    3    0     12.50    0"));
  // The fourth field is RCFLAG: 1 here because the title begins with "TQRC" in upper case.
  EXPECT_EQ(row(7), padded("   10 0.0100000    0    1    0"));
  // MWV is 30 because value 3 replaced value 2. NDATA is 40, 1.0 follows because X9 0.5 lies below
  // 0.9, and then comes X9 itself.
  EXPECT_EQ(row(8), padded("   30   40       1.0       0.5"));
  // The second card-9 value (2.5) as F10.4, then NFK 3, then 1.
  EXPECT_EQ(row(9), padded("    2.5000    3    1"));
  // Each interval pair gets a row of its own from row 10 on: the frequency as F10.4 and the count
  // as I5.
  EXPECT_EQ(row(10), padded("    1.5000    1"));
  EXPECT_EQ(row(11), padded("    2.2500    2"));
  EXPECT_EQ(row(12), padded("    3.1250    3"));
  // NFK 3 fills rows 10 to 12 only.
  EXPECT_FALSE(conv::row_in_use(LINE, 13));

  // Each property set takes three rows after the "PROPERTY" row 25: its number and name, then one
  // row for each of its two curve lines.
  EXPECT_EQ(row(25), padded("PROPERTY"));
  EXPECT_EQ(row(26), padded("    1SOFT CLAY"));
  // The curve values go in five-column fields, four decimals when below 1.0 and three otherwise,
  // so 0.9 shows as ".9000" and 1.0 as "1.000".
  EXPECT_EQ(row(27), padded("1.000.9000.5000.2500.1000.0500.0200.0100.0050.0020.0010"));
  // The second curve line uses five-column fields with two decimals, so 10.0 fills its field
  // ("10.00") and runs on from 9.00 with no blank.
  EXPECT_EQ(row(28), padded(" 0.50 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.00"));
  EXPECT_FALSE(conv::row_in_use(LINE, 29));

  // Layers follow the marker row 100 one row each. The 10-column row is I5, I5, F10.4, F10.4,
  // three E10.4 fields and F10.4.
  EXPECT_EQ(row(100), padded("FREEFIELD"));
  // Layer 1's fourth value 0.5 lies below 0.999, so it is no material reference and the layer
  // keeps its own values.
  EXPECT_EQ(row(101), padded("    1    1    2.0000    0.5000"
                             "1.0000E+022.0000E+023.0000E+02   17.0000"));
  // Record 2 as the 10-column table row holds it: 123456.0 was kept as 1.2346E+05.
  EXPECT_EQ(row(102), padded("    2    1    3.5000    2.2500"
                             "1.2346E+055.0000E-011.0000E+00   19.5000"));
  // The short record keeps layer 2's values as its 16-column read left them; its first
  // value 2.25 refers to record 2 once more.
  EXPECT_EQ(row(103), padded("    3    2    3.5000    2.2500"
                             "1.2346E+055.0000E-011.0000E+00   19.5000"));
  EXPECT_FALSE(conv::row_in_use(LINE, 104));

  // The 16-column block gets no marker row, so row 500 stays unused while rows 501 on hold the
  // layers.
  EXPECT_FALSE(conv::row_in_use(LINE, 500));
  // The same layer in the 16-column row, written with the layout (2I8,1P,6E16.7): each real keeps
  // eight significant digits.
  EXPECT_EQ(row(501), "       1       1   2.0000000E+00   5.0000000E-01"
                      "   1.0000000E+02   2.0000000E+02   3.0000000E+02   1.7000000E+01");
  // Record 2 as the 16-column table row holds it: 123456.0 whole.
  EXPECT_EQ(row(502), "       2       1   3.5000000E+00   2.2500000E+00"
                      "   1.2345600E+05   5.0000000E-01   1.0000000E+00   1.9500000E+01");
  EXPECT_EQ(row(503), "       3       2   3.5000000E+00   2.2500000E+00"
                      "   1.2345600E+05   5.0000000E-01   1.0000000E+00   1.9500000E+01");
  EXPECT_FALSE(conv::row_in_use(LINE, 504));

  // The material table is gone again.
  for (int r : {60, 61, 62, 960, 961, 962}) EXPECT_FALSE(conv::row_in_use(LINE, r)) << r;

  // WVN holds card 7's name, FMT card 8's layout padded to 24 columns, and AKEY the four-character
  // key of card 6.
  EXPECT_EQ(WVN.trimmed(), "WAVE.DAT");
  EXPECT_EQ(FMT.view(), padded("(8F9.3)").substr(0, 24));
  EXPECT_EQ(AKEY.view(), "EART");
}

// The left deck on unit 12 writes into rows 100/500. The right deck on unit 13 then writes rows
// 300/700 and row 5, leaving the left deck's layer rows as they were.
TEST_F(FreeFieldTest, UnbalancePairBuildsOnWhatTheLeftDeckLeft) {
  convert(12, "M.FLA",
          {"'LEFTLEFT TITLE'", "TEXT", "1",
           "2 3 0 1.25 0 0.0 0.0 0.0 0 1",  // LAY 2, FFOPT 3, XFF 1.25, FFSIDE 1 (left)
           "5 6 7 8 0.02 0.0 0.0 0", "SINE", "LEFT.DAT", "(8F9.3)", "0.95 1.5 3",
           "1.0 11 2.0 12 3.0 13",
           "1 1 1.0 0.1 1.0 2.0 3.0 4.0",
           "2 1 2.0 0.2 1.0 2.0 3.0 4.0"});

  // For unit 12, LAY 2 goes into the second field. FFSIDE 1 is the left side, so FFOPT 3 and
  // FFSIDE 1 are written as the deck gives them.
  EXPECT_EQ(row(5), padded("    0    2    0    3    1      1.25    0"));
  // Card 3's 1 is written as 2, and the title again splits after its fourth character.
  EXPECT_EQ(row(1), padded("LEFT" + padded("LEFT TITLE").substr(0, 56) + "    2"));
  EXPECT_EQ(FMT.trimmed(), "(8F9.3)");
  EXPECT_EQ(AKEY.view(), "SINE");

  convert(13, "M.FRA",
          {"'TQRCRIGHT TITLE'", "TEXT", "2",
           "1 7 0 0.0 0 0.0 0.0 0.0 0 0",  // LAY 1, FFOPT 7, XFF 0, FFSIDE 0 (not right)
           "9 9 10 11 0.03 0.0 0.0 0", "EART", "RIGHT.DAT", "''", "0.5 4.5 1", "5.0 15",
           "1 2 3.0 0.3 5.0 6.0 7.0 8.0"});

  // Counts 0, 2, 1; the left deck's FFOPT and FFSIDE; the right deck's XFF.
  EXPECT_EQ(row(5), padded("    0    2    1    3    1      0.00    0"));
  // The right deck writes row 1 again, with its own title and card 3's 2 written as 1.
  EXPECT_EQ(row(1), padded("TQRC" + padded("RIGHT TITLE").substr(0, 56) + "    1"));
  EXPECT_EQ(row(7), padded("    9 0.0300000    0    1    0"));
  EXPECT_EQ(row(8), padded("   10   11       1.0       0.5"));
  EXPECT_EQ(row(9), padded("    4.5000    1    1"));
  EXPECT_EQ(row(10), padded("    5.0000   15"));
  // Interval rows beyond the right deck's NFK still hold the left deck's pairs.
  EXPECT_EQ(row(11), padded("    2.0000   12"));
  EXPECT_EQ(row(12), padded("    3.0000   13"));

  // Rows from the left deck's call survive the right deck's call, since the right deck writes only
  // its own block and the header rows.
  EXPECT_EQ(row(100), padded("FREEFIELD"));
  EXPECT_EQ(row(101), padded("    1    1    1.0000    0.1000"
                             "1.0000E+002.0000E+003.0000E+00    4.0000"));
  EXPECT_EQ(row(102), padded("    2    1    2.0000    0.2000"
                             "1.0000E+002.0000E+003.0000E+00    4.0000"));
  EXPECT_EQ(row(501), "       1       1   1.0000000E+00   1.0000000E-01"
                      "   1.0000000E+00   2.0000000E+00   3.0000000E+00   4.0000000E+00");
  EXPECT_EQ(row(502), "       2       1   2.0000000E+00   2.0000000E-01"
                      "   1.0000000E+00   2.0000000E+00   3.0000000E+00   4.0000000E+00");
  EXPECT_EQ(row(300), padded("FREEFIELD"));
  EXPECT_EQ(row(301), padded("    1    2    3.0000    0.3000"
                             "5.0000E+006.0000E+007.0000E+00    8.0000"));
  EXPECT_FALSE(conv::row_in_use(LINE, 302));
  EXPECT_FALSE(conv::row_in_use(LINE, 700));
  EXPECT_EQ(row(701), "       1       2   3.0000000E+00   3.0000000E-01"
                      "   5.0000000E+00   6.0000000E+00   7.0000000E+00   8.0000000E+00");
  EXPECT_FALSE(conv::row_in_use(LINE, 702));

  // Every call starts FMT again from (8F9.0); an empty quoted card 8 leaves it so.
  EXPECT_EQ(FMT.view(), padded("(8F9.0)").substr(0, 24));
  EXPECT_EQ(AKEY.view(), "EART");
  EXPECT_EQ(WVN.trimmed(), "RIGHT.DAT");
}

// The left deck declares no layers, so it writes none of rows 1 and 7 to 12. Its interval pairs
// and the line buffer still outlast the call.
TEST_F(FreeFieldTest, LineBufferAndIntervalsLastFromTheLeftDeckIntoTheRight) {
  // The left deck has no layers: it writes no interval rows but keeps its pairs.
  convert(12, "M.FLA", Deck{.frequency = "0.5 1.0 3", .intervals = "1.0 11 2.0 12 3.0 13"}.lines());
  EXPECT_FALSE(conv::row_in_use(LINE, 10));
  EXPECT_FALSE(conv::row_in_use(LINE, 1));

  // The right deck's title line gives no value: CARD still holds the left deck's card 10.
  // Its card 10 gives one pair of three; pairs 2 and 3 are the left deck's.
  convert(13, "M.FRA",
          Deck{.title = "/",
               .control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0",
               .frequency = "0.5 1.0 3",
               .intervals = "5.0 15",
               .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  // Row 1 is card 10's text from the left deck, cut to 60 columns, followed by unit code 1 (card
  // 3's 0).
  EXPECT_EQ(row(1), padded(padded("1.0 11 2.0 12 3.0 13").substr(0, 60) + "    1"));
  // RCFLAG is 0 here, because the title came from card 10's text, which does not begin with
  // "TQRC".
  EXPECT_EQ(row(7), padded("    1 0.5000000    0    0    0"));
  EXPECT_EQ(row(10), padded("    5.0000   15"));
  EXPECT_EQ(row(11), padded("    2.0000   12"));
  EXPECT_EQ(row(12), padded("    3.0000   13"));
}

// ---------------------------------------------------------------------------------------
// Header cards

struct SideCase {
  int unit;
  const char* deck_name;
  const char* control;      // the deck's header card 4
  const char* row5_before;  // row 5 as an earlier call left it
  const char* row5_after;
};

TEST_F(FreeFieldTest, SideRuleTakesFfoptAndFfsideFromRow5UnlessTheDeckDeclaresItsOwnSide) {
  // Row 5 as the left deck of UnbalancePairBuildsOnWhatTheLeftDeckLeft leaves it: left count 2,
  // FFOPT 3, FFSIDE 1, XFF 1.25.
  const char* left_call = "    0    2    0    3    1      1.25    0";
  // The deck's own side is 0 for unit 11, 1 for unit 12 and 2 for unit 13. A FFSIDE equal to it
  // keeps the deck's FFOPT and FFSIDE. Otherwise units 11 and 12 write 0 and 0, and unit 13 takes
  // them from row 5 as the left deck left them (3 and 1). XFF is always the deck's own.
  const SideCase cases[] = {
      {11, "M.FFA", "4 5 0 2.0 0 0.0 0.0 0.0 0 0", "", "    4    0    0    5    0      2.00    0"},
      {11, "M.FFA", "4 5 0 2.0 0 0.0 0.0 0.0 0 1", "", "    4    0    0    0    0      2.00    0"},
      {12, "M.FLA", "4 5 0 2.0 0 0.0 0.0 0.0 0 1", "", "    0    4    0    5    1      2.00    0"},
      {12, "M.FLA", "4 5 0 2.0 0 0.0 0.0 0.0 0 2", "", "    0    4    0    0    0      2.00    0"},
      {13, "M.FRA", "4 5 0 2.0 0 0.0 0.0 0.0 0 2", left_call, "    0    2    4    5    2      2.00    0"},
      {13, "M.FRA", "4 5 0 2.0 0 0.0 0.0 0.0 0 0", left_call, "    0    2    4    3    1      2.00    0"},
      {13, "M.FRA", "4 5 0 2.0 0 0.0 0.0 0.0 0 1", left_call, "    0    2    4    3    1      2.00    0"},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(std::string(c.deck_name) + " with card 4: " + c.control);
    // SetUp blanks every row, so row 5 is preset after it. An empty row5_before leaves row 5
    // blank.
    SetUp();
    conv::set_row(LINE, 5, c.row5_before);
    // Four layer lines answer LAY 4 on each control card.
    std::vector<std::string> layers(4, "1 1 1.0 0.5 1.0 1.0 1.0 1.0");
    convert(c.unit, c.deck_name, Deck{.control = c.control, .body = layers}.lines());
    EXPECT_EQ(row(5), padded(c.row5_after));
  }
}

TEST_F(FreeFieldTest, UnitSystemCodeIsRemapped) {
  // Codes 0 and 2 become 1, 1 becomes 2, -1 becomes 4 and -2 becomes 5. Codes 3 and 7 are written
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "    1"}, {"1", "    2"}, {"2", "    1"}, {"-1", "    4"},
      {"-2", "    5"}, {"3", "    3"}, {"7", "    7"}};
  for (const auto& [code, written] : cases) {
    SCOPED_TRACE(std::string("card 3: ") + code);
    SetUp();
    convert(11, "M.FFA",
            Deck{.units = code,
                 .control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0",
                 .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
                .lines());
    // Columns 61 to 65 of row 1 hold the written unit-system code.
    EXPECT_EQ(row(1).substr(60, 5), written);
  }
}

struct WaveCase {
  const char* title;
  const char* wave;
  const char* frequency;
  const char* row7;
  const char* row8;
};

TEST_F(FreeFieldTest, WaveCardsCarryTheFlagsAndTheWaveValues) {
  const WaveCase cases[] = {
      // X9 of 0.9 is not below 0.9 in single precision; 0.8999 is.
      {"'TQRCT'", "1 2 3 4 0.5", "0.9 1.0 0", "    1 0.5000000    0    1    0",
       "    3    4       0.0       0.9"},
      {"'TQRCT'", "1 2 3 4 0.5", "0.8999 1.0 0", "    1 0.5000000    0    1    0",
       "    3    4       1.0       0.9"},
      // 0.89999999 lies above 0.9 in single precision, though below it in double.
      {"'TQRCT'", "1 2 3 4 0.5", "0.89999999 1.0 0", "    1 0.5000000    0    1    0",
       "    3    4       0.0       0.9"},
      // Only "TQRC" in upper case sets RCFLAG.
      {"'tqrcT'", "1 2 3 4 0.5", "0.5 1.0 0", "    1 0.5000000    0    0    0",
       "    3    4       1.0       0.5"},
      // Values 2 and 3 both go to MWV.
      {"'TQRCT'", "10 20 30 40 0.01", "0.5 1.0 0", "   10 0.0100000    0    1    0",
       "   30   40       1.0       0.5"},
      // A short card: MWV keeps value 2, NDATA and DTWV get nothing.
      {"'TQRCT'", "10 20", "0.5 1.0 0", "   10 0.0000000    0    1    0",
       "   20    0       1.0       0.5"},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.wave + " / " + c.frequency);
    SetUp();
    convert(11, "M.FFA",
            Deck{.title = c.title,
                 .control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0",
                 .wave = c.wave,
                 .frequency = c.frequency,
                 .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
                .lines());
    EXPECT_EQ(row(7), padded(c.row7));
    EXPECT_EQ(row(8), padded(c.row8));
  }
}

TEST_F(FreeFieldTest, ControlCardStopsAtAValueItsTargetCannotTake) {
  // The word in place of value 5 stops the parse: NTAB (3) and FFSIDE (1) get nothing, so
  // the next line is a layer record and not a material record.
  convert(11, "M.FFA",
          Deck{.control = "1 2 0 1.5 WORD 0.0 0.0 0.0 3 1",
               .body = {"1 1 2.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  // Row 5 still gets LAY 1, FFOPT 2 and XFF 1.5 from the values before the word.
  EXPECT_EQ(row(5), padded("    1    0    0    2    0      1.50    0"));
  EXPECT_EQ(row(101), padded("    1    1    2.0000    0.5000"
                             "1.0000E+001.0000E+001.0000E+00    1.0000"));
}

TEST_F(FreeFieldTest, DeckWithoutLayersWritesOnlyRow5AmongTheHeaderRows) {
  // These rows are marked beforehand to show that a deck with LAY 0 leaves them as they were.
  for (int r : {1, 7, 8, 9, 10}) conv::set_row(LINE, r, "EARLIER");
  convert(11, "M.FFA",
          Deck{.control = "0 2 0 1.5 0 0.0 0.0 0.0 0 0", .frequency = "0.5 1.0 1",
               .intervals = "7.0 7"}
              .lines());
  EXPECT_EQ(row(5), padded("    0    0    0    2    0      1.50    0"));
  for (int r : {1, 7, 8, 9, 10}) EXPECT_EQ(row(r), padded("EARLIER")) << r;
  // No layer, so no "FREEFIELD" marker row either.
  EXPECT_FALSE(conv::row_in_use(LINE, 100));
  // No property sets: no "PROPERTY" row.
  EXPECT_FALSE(conv::row_in_use(LINE, 25));
}

struct DirectReadCase {
  const char* what;
  std::vector<std::string> lines;
  std::string row1;
  const char* wave_file;
  const char* wave_format;
  const char* wave_key;
};

TEST_F(FreeFieldTest, DirectlyReadCardsTakeTheFirstValueOfTheirLine) {
  const std::string layer = "1 1 1.0 0.5 1.0 1.0 1.0 1.0";
  const std::string control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0";
  // The row 1 that the default title gives, with card 3's 0 written as unit code 1.
  const std::string plain_row1 = padded("TQRCTITLE").substr(0, 60) + "    1";
  const DirectReadCase cases[] = {
      {"blank lines before cards 1, 2, 6, 7 and 8 are passed over",
       {"", "'TQRCTITLE'", "", "TEXT", "0", control, "1 2 3 4 0.5", "", "  ", "SINE", "",
        "W.DAT", "", "(8F9.2)", "0.5 1.0 0", "", layer},
       plain_row1, "W.DAT", "(8F9.2)", "SINE"},
      {"an unquoted title ends at its first blank",
       {"ABCD EFG", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "W.DAT", "(8F9.2)",
        "0.5 1.0 0", "", layer},
       padded("ABCD").substr(0, 60) + "    1", "W.DAT", "(8F9.2)", "EART"},
      {"a name and a format quoted twice pass whole",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "\"'MY WAVE.DAT'\"",
        "\"'(1X,8F9.3)'\"", "0.5 1.0 0", "", layer},
       plain_row1, "MY WAVE.DAT", "(1X,8F9.3)", "EART"},
      {"a name and a format quoted once end at a blank or a comma",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "'MY WAVE.DAT'",
        "'(1X,8F9.3)'", "0.5 1.0 0", "", layer},
       plain_row1, "MY", "(1X", "EART"},
      {"an unquoted path ends at its slash",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "DIR/W.DAT", "(8F9.2)",
        "0.5 1.0 0", "", layer},
       plain_row1, "DIR", "(8F9.2)", "EART"},
      {"an empty quoted card 8 leaves the reset format",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "W.DAT", "''",
        "0.5 1.0 0", "", layer},
       plain_row1, "W.DAT", "(8F9.0)", "EART"},
      {"a card 8 whose first value is empty parses card 7's text again",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "W.DAT", ", (8F9.2)",
        "0.5 1.0 0", "", layer},
       plain_row1, "W.DAT", "W.DAT", "EART"},
      // Card 7 reaches CARD as 'A'B; parsed again, the quoted A runs into the B, and that
      // unreadable value is passed over.
      {"a card 7 that CARD holds as an unreadable value leaves the wave-file name",
       {"'TQRCTITLE'", "TEXT", "0", control, "1 2 3 4 0.5", "EART", "\"'A'B\"", "(8F9.2)",
        "0.5 1.0 0", "", layer},
       plain_row1, "EARLIER.DAT", "(8F9.2)", "EART"},
  };
  for (const DirectReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Presetting WVN and FMT shows which cards replace them. WVN keeps its value when card 7 gives
    // none, while every call first sets FMT to (8F9.0).
    WVN = "EARLIER.DAT";
    FMT = "(5F10.0)";
    convert(11, "M.FFA", c.lines);
    EXPECT_EQ(row(1), padded(c.row1));
    EXPECT_EQ(WVN.trimmed(), c.wave_file);
    EXPECT_EQ(FMT.trimmed(), c.wave_format);
    EXPECT_EQ(AKEY.trimmed(), c.wave_key);
    // The layer line is still read as the first layer. Blank lines and odd cards therefore do not
    // shift the reads that follow.
    EXPECT_EQ(row(101).substr(0, 10), "    1    1");
  }
}

TEST_F(FreeFieldTest, IntervalCardIsReadInEveryDeckAndKeepsEarlierPairs) {
  // NFK 3 with two pairs: the third row holds the start values of the run.
  convert(11, "M.FFA",
          Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0", .frequency = "0.5 1.0 3",
               .intervals = "1.5 1 2.5 2", .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  // Row 9 holds card 9's second value 1.0, NFK 3 and 1.
  EXPECT_EQ(row(9), padded("    1.0000    3    1"));
  EXPECT_EQ(row(10), padded("    1.5000    1"));
  EXPECT_EQ(row(11), padded("    2.5000    2"));
  EXPECT_EQ(row(12), padded("    0.0000    0"));
  EXPECT_FALSE(conv::row_in_use(LINE, 13));

  // NFK 0 still reads card 10; no interval row is written.
  SetUp();
  convert(11, "M.FFA",
          Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0", .frequency = "0.5 1.0 0",
               .intervals = "", .body = {"4 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  // With NFK 0 and an empty card 10, the next line is still taken as the layer, so its number 4
  // opens row 101.
  EXPECT_EQ(row(9), padded("    1.0000    0    1"));
  EXPECT_FALSE(conv::row_in_use(LINE, 10));
  EXPECT_EQ(row(101).substr(0, 5), "    4");

  // A slash ends the pairs: the second and third keep what the first deck of the run
  // gives them, 0.0 and 0.
  SetUp();
  convert(11, "M.FFA",
          Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0", .frequency = "0.5 1.0 3",
               .intervals = "1.5 1 / 2.5 2 3.5 3", .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  EXPECT_EQ(row(10), padded("    1.5000    1"));
  EXPECT_EQ(row(11), padded("    0.0000    0"));
  EXPECT_EQ(row(12), padded("    0.0000    0"));

  // Only the first 180 columns of a card count: the second pair lies beyond them.
  SetUp();
  convert(11, "M.FFA",
          Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0", .frequency = "0.5 1.0 2",
               .intervals = padded("1.5 1") + std::string(68, ' ') + "2.5 2",
               .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
              .lines());
  EXPECT_EQ(row(10), padded("    1.5000    1"));
  EXPECT_EQ(row(11), padded("    0.0000    0"));
}

struct TooManyIntervalsCase {
  const char* what;
  const char* control;
  const char* frequency;
  std::string intervals;
  bool fails;
};

// FRKINT holds nine pairs, and the run ends with bounds error 408 naming it. With no layers it
// fails once a tenth pair is reached after nine pairs have been taken from the card, whether they
// are given, null (18*) or followed by a slash; a read that stops after three pairs passes even
// with NFK 10. With layers, NFK 12 fails when the rows are written.
TEST_F(FreeFieldTest, TenthIntervalPairEndsTheRunNamingFrkint) {
  const std::string nine_pairs = repeated("1.0 1 ", 9);
  const TooManyIntervalsCase cases[] = {
      {"ten pairs on the card", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "0.5 1.0 10",
       nine_pairs + "1.0 1", true},
      {"nine pairs read, NFK 10", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "0.5 1.0 10", nine_pairs,
       true},
      {"three pairs, NFK 12, rows written for a deck with layers",
       "1 0 0 0.0 0 0.0 0.0 0.0 0 0", "0.5 1.0 12", "1.0 1 2.0 2 3.0 3", true},
      {"three pairs, NFK 10, no layers: nothing is stored past the ninth",
       "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "0.5 1.0 10", "1.0 1 2.0 2 3.0 3", false},
      // A slash ends the list: the pairs after it are not read.
      {"one pair and a slash, NFK 10, no layers", "0 0 0 0.0 0 0.0 0.0 0.0 0 0",
       "0.5 1.0 10", "1.0 1 / 2.0 2", false},
      {"nine pairs and a slash, NFK 10", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "0.5 1.0 10",
       nine_pairs + "/", true},
      {"nine pairs given as 18 null values, NFK 10", "0 0 0 0.0 0 0.0 0.0 0.0 0 0",
       "0.5 1.0 10", "18*", true},
  };
  for (const TooManyIntervalsCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::vector<std::string> lines =
        Deck{.control = c.control, .frequency = c.frequency, .intervals = c.intervals,
             .body = {"1 1 1.0 0.5 1.0 1.0 1.0 1.0"}}
            .lines();
    if (!c.fails) {
      EXPECT_NO_THROW(convert(11, "M.FFA", lines));
      continue;
    }
    const conv::FatalError error = fatal_error_of(11, "M.FFA", lines);
    // 408 is the bounds error that the fatal diagnostics report as "index ... above its upper
    // bound".
    EXPECT_EQ(error.number, 408);
    EXPECT_NE(error.text.find("FRKINT"), std::string::npos) << error.text;
  }
}

// ---------------------------------------------------------------------------------------
// Property sets

TEST_F(FreeFieldTest, PropertySetCurvesAreEncodedFieldByField) {
  convert(11, "M.FFA",
          Deck{.control = "0 0 2 0.0 0 0.0 0.0 0.0 0 0",
               .body = {
                   // The name line gives no name: header card 2 names the set.
                   "7 /",
                   "1.5 0.99999 -0.5 0.25 1.0 0.75 0.5 0.4 0.3 0.2 0.1",
                   "2.0 100.0 0.125",
                   "8 'DENSE SAND'",
                   "0.5 0.4",
                   "",
               }}
              .lines());
  EXPECT_EQ(row(25), padded("PROPERTY"));
  // The name line gives only the number 7 before its slash, so the set is named from header card 2
  // ("TEXT").
  EXPECT_EQ(row(26), padded("    7TEXT"));
  // 1.5 leaves its field blank; 0.99999 and -0.5 do not fit five columns.
  EXPECT_EQ(row(27), padded("     **********.25001.000.7500.5000.4000.3000.2000.1000"));
  // The short second curve takes values 4 to 11 from the first curve line.
  EXPECT_EQ(row(28), padded(" 2.00***** 0.12 0.25 1.00 0.75 0.50 0.40 0.30 0.20 0.10"));
  EXPECT_EQ(row(29), padded("    8DENSE SAND"));
  // Every curve line is read into one buffer of eleven values. "0.5 0.4" sets values 1 and 2,
  // value 3 (0.125) is left from set 7's second line, and values 4 to 11 are left from its first
  // line.
  EXPECT_EQ(row(30), padded(".5000.4000.1250.25001.000.7500.5000.4000.3000.2000.1000"));
  // A blank curve line changes nothing.
  EXPECT_EQ(row(31), padded(" 0.50 0.40 0.12 0.25 1.00 0.75 0.50 0.40 0.30 0.20 0.10"));
  EXPECT_FALSE(conv::row_in_use(LINE, 32));
}

// The left deck writes sets 1 and 2 into rows 26 to 31. The right deck's single set then writes
// rows 26 to 28 again and leaves rows 29 to 31.
TEST_F(FreeFieldTest, RightDeckSetsReplaceLeftDeckSetsRowByRow) {
  convert(12, "M.FLA",
          Deck{.control = "0 0 2 0.0 0 0.0 0.0 0.0 0 1",
               .body = {"1 'A'", "1.0 0.5", "3.0 4.0", "2 'B'",
                        "0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1 0.05 0.01",
                        "1 2 3 4 5 6 7 8 9 10 11"}}
              .lines());
  // Values the lines never gave show as their start value 0, written ".0000" in the four-decimal
  // fields.
  EXPECT_EQ(row(27), padded("1.000.5000" + repeated(".0000", 9)));
  EXPECT_EQ(row(28), padded(" 3.00 4.00" + repeated(" 0.00", 9)));

  convert(13, "M.FRA",
          Deck{.control = "0 0 1 0.0 0 0.0 0.0 0.0 0 2",
               .body = {"5 'C'", "1.5 0.2", "0.25"}}
              .lines());
  EXPECT_EQ(row(25), padded("PROPERTY"));
  EXPECT_EQ(row(26), padded("    5C"));
  // The curve values after the second come from the left deck's last curve line and are
  // above 1.0, like the first: those fields keep what the left deck wrote.
  EXPECT_EQ(row(27), padded("1.000.2000" + repeated(".0000", 9)));
  EXPECT_EQ(row(28), padded(" 0.25 0.20 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.00"));
  // The left deck's second set stays.
  EXPECT_EQ(row(29), padded("    2B"));
  EXPECT_EQ(row(30), padded(".9000.8000.7000.6000.5000.4000.3000.2000.1000.0500.0100"));
  EXPECT_EQ(row(31), padded(" 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.0010.0011.00"));
}

// ---------------------------------------------------------------------------------------
// Material table and layers

struct ReferenceCase {
  const char* what;
  const char* control;
  std::vector<std::string> records;
  const char* layer;
  const char* row10;
  const char* row16;
};

TEST_F(FreeFieldTest, LayersReferToMaterialRecordsThroughTheScratchRows) {
  const ReferenceCase cases[] = {
      {"0.999 is no reference", "1 0 0 0.0 0 0.0 0.0 0.0 1 0", {"1 1.5 2.0 3.0 4.0 5.0"},
       "1 1 2.0 0.999 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    0.99906.0000E+007.0000E+008.0000E+00    9.0000",
       "       1       1   2.0000000E+00   9.9900000E-01"
       "   6.0000000E+00   7.0000000E+00   8.0000000E+00   9.0000000E+00"},
      {"0.99900001 lies below 0.999 in single precision: no reference",
       "1 0 0 0.0 0 0.0 0.0 0.0 1 0", {"1 1.5 2.0 3.0 4.0 5.0"},
       "1 1 2.0 0.99900001 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    0.99906.0000E+007.0000E+008.0000E+00    9.0000",
       "       1       1   2.0000000E+00   9.9900001E-01"
       "   6.0000000E+00   7.0000000E+00   8.0000000E+00   9.0000000E+00"},
      {"0.9991 refers to record 0, whose rows are blank", "1 0 0 0.0 0 0.0 0.0 0.0 1 0",
       {"1 1.5 2.0 3.0 4.0 5.0"}, "1 1 2.0 0.9991 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    0.00000.0000E+000.0000E+000.0000E+00    0.0000",
       "       1       1   2.0000000E+00   0.0000000E+00"
       "   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00"},
      {"2.7 refers to record 2, in each row at that row's precision",
       "1 0 0 0.0 0 0.0 0.0 0.0 3 0",
       {"11 9.0 9.0 9.0 9.0 9.0", "22 0.123456 1234.5678 0.00012345678 98765.4321 7.654321",
        "33 8.0 8.0 8.0 8.0 8.0"},
       "1 1 2.0 2.7 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    0.12351.2346E+031.2346E-049.8765E+04    7.6543",
       "       1       1   2.0000000E+00   1.2345600E-01"
       "   1.2345678E+03   1.2345678E-04   9.8765432E+04   7.6543210E+00"},
      {"a short table record keeps the rest of the record before it",
       "1 0 0 0.0 0 0.0 0.0 0.0 2 0", {"1 1.5 2.0 3.0 4.0 5.0", "2 9.5"},
       "1 1 2.0 2.0 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    9.50002.0000E+003.0000E+004.0000E+00    5.0000",
       "       1       1   2.0000000E+00   9.5000000E+00"
       "   2.0000000E+00   3.0000000E+00   4.0000000E+00   5.0000000E+00"},
      {"3.0 without a material table is a value of its own", "1 0 0 0.0 0 0.0 0.0 0.0 0 0",
       {}, "1 1 2.0 3.0 6.0 7.0 8.0 9.0",
       "    1    1    2.0000    3.00006.0000E+007.0000E+008.0000E+00    9.0000",
       "       1       1   2.0000000E+00   3.0000000E+00"
       "   6.0000000E+00   7.0000000E+00   8.0000000E+00   9.0000000E+00"},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<std::string> body = c.records;
    body.push_back(c.layer);
    // The material records come before the layer line, since the table is read before the layers.
    convert(11, "M.FFA", Deck{.control = c.control, .body = body}.lines());
    // When a reference is taken, the layer's fourth to eighth values come from the record: the
    // 10-column row shows them at its own precision and the 16-column row at eight digits.
    EXPECT_EQ(row(101), padded(c.row10));
    EXPECT_EQ(row(501), c.row16);
  }
}

struct BlankingCase {
  int NTAB;
  std::set<int> blanked;
};

// With NTAB n, rows 60 to 60+n and 960 to 960+n are blanked on return. NTAB 0 still blanks 60 and
// 960, and a negative NTAB blanks none. Rows 59, 66, 959 and 966 mark the edges: NTAB 5 blanks 60,
// 61 and 65 among the watched rows and keeps 59 and 66.
TEST_F(FreeFieldTest, ScratchRowsOfTheMaterialTableAreBlankedOnReturn) {
  const std::vector<int> watched = {59, 60, 61, 65, 66, 959, 960, 961, 965, 966};
  const BlankingCase cases[] = {
      {0, {60, 960}},
      {5, {60, 61, 65, 960, 961, 965}},
      {-1, {}},
  };
  for (const BlankingCase& c : cases) {
    SCOPED_TRACE("NTAB " + std::to_string(c.NTAB));
    SetUp();
    // The watched rows are marked after SetUp's blanking, so a blank row afterwards can only come
    // from the conversion.
    for (int r : watched) conv::set_row(LINE, r, "KEEP");
    std::vector<std::string> records;
    for (int q = 1; q <= c.NTAB; ++q) records.push_back("1 1.0 1.0 1.0 1.0 1.0");
    const std::string control = "0 0 0 0.0 0 0.0 0.0 0.0 " + std::to_string(c.NTAB) + " 0";
    convert(11, "M.FFA", Deck{.control = control, .body = records}.lines());
    for (int r : watched) {
      EXPECT_EQ(row(r), padded(c.blanked.count(r) ? "" : "KEEP")) << "row " << r;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Bad input

struct FatalCase {
  const char* what;
  int unit;
  std::vector<std::string> lines;
  int number;
  const char* named;  // what the message must name
};

TEST_F(FreeFieldTest, BadDecksEndTheRunWithTheirError) {
  const std::string layer = "1 1 1.0 0.5 1.0 1.0 1.0 1.0";
  const Deck header_only;

  // Only cards 1 and 2: the read of card 3 meets the end of the file.
  std::vector<std::string> early = {"'TQRCTITLE'", "TEXT"};
  std::vector<std::string> after_card_5 = header_only.lines();
  // Cards 6 to 8 are read directly and pass at the end of the file; card 9 is the first to fail.
  after_card_5.resize(5);
  std::vector<std::string> no_layer_line =
      Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 0 0"}.lines();
  std::vector<std::string> after_name_line =
      Deck{.control = "0 0 1 0.0 0 0.0 0.0 0.0 0 0", .body = {"1 'A'"}}.lines();
  std::vector<std::string> short_table =
      Deck{.control = "0 0 0 0.0 0 0.0 0.0 0.0 2 0", .body = {"1 1.0 1.0 1.0 1.0 1.0"}}.lines();

  // The counts below each need row 1000, one past row 999, the last row: material record 40 at row
  // 960+40, set 325 at row 28+3·324, a left deck's layer 500 at row 500+500, and a right deck's
  // layer 300 at row 700+300.
  std::vector<std::string> forty_records;
  for (int q = 1; q <= 40; ++q) forty_records.push_back("1 1.0 1.0 1.0 1.0 1.0");
  std::vector<std::string> sets_325;
  for (int p = 1; p <= 325; ++p) {
    sets_325.insert(sets_325.end(), {"1 'N'", "0.5", "0.5"});
  }
  const std::vector<std::string> layers_500(500, layer);
  const std::vector<std::string> layers_300(300, layer);

  const FatalCase cases[] = {
      {"deck ends before card 3", 11, early, 24, "end-of-file"},
      {"deck ends after card 5: direct reads pass, card 9 fails", 11, after_card_5, 24,
       "end-of-file"},
      {"deck ends before its layer", 11, no_layer_line, 24, "end-of-file"},
      {"deck ends after a name line", 11, after_name_line, 24, "end-of-file"},
      {"deck ends inside the material table", 11, short_table, 24, "end-of-file"},
      {"a 40th material record", 11,
       Deck{.control = "0 0 0 0.0 0 0.0 0.0 0.0 40 0", .body = forty_records}.lines(), 408,
       "LINE"},
      {"a 325th property set", 11,
       Deck{.control = "0 0 325 0.0 0 0.0 0.0 0.0 0 0", .body = sets_325}.lines(), 408, "LINE"},
      {"a 500th layer of a left deck", 12,
       Deck{.control = "500 0 0 0.0 0 0.0 0.0 0.0 0 0", .body = layers_500}.lines(), 408,
       "LINE"},
      {"a 300th layer of a right deck", 13,
       Deck{.control = "300 0 0 0.0 0 0.0 0.0 0.0 0 0", .body = layers_300}.lines(), 408,
       "LINE"},
      {"a material reference past the table", 11,
       Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 1 0",
            .body = {"1 1.0 1.0 1.0 1.0 1.0", "1 1 1.0 45.0 1.0 1.0 1.0 1.0"}}
           .lines(),
       408, "LINE"},
      {"a material reference too large for an integer", 11,
       Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 1 0",
            .body = {"1 1.0 1.0 1.0 1.0 1.0", "1 1 1.0 1.0E30 1.0 1.0 1.0 1.0"}}
           .lines(),
       408, "LINE"},
      {"a unit that names no free-field deck", 14, header_only.lines(), 408, "LAY"},
      // Card 8 is parsed a second time from CARD without a branch.
      {"card 8 that CARD holds as 'A'B", 11, Deck{.wave_format = "\"'A'B\""}.lines(), 59,
       "syntax error"},
      {"card 8 that CARD holds as an unclosed quote", 11, Deck{.wave_format = "\"'ABC\""}.lines(),
       24, "end-of-file"},
      // The negative second value is too wide for E10.4: row 61 holds ten asterisks, which
      // the read of the referenced row cannot convert.
      {"a reference to a record written as asterisks", 11,
       Deck{.control = "1 0 0 0.0 0 0.0 0.0 0.0 1 0",
            .body = {"7 1.5 -2.5 3.5 4.5 5.5", "1 1 1.0 1.0 0.0 0.0 0.0 0.0"}}
           .lines(),
       64, "input conversion error"},
  };
  // Every case writes its deck as M.DECK; only the unit number says which deck it is.
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const conv::FatalError error = fatal_error_of(c.unit, "M.DECK", c.lines);
    EXPECT_EQ(error.number, c.number);
    EXPECT_NE(error.text.find(c.named), std::string::npos) << error.text;
  }
}

// Row 999 is the last row that a layer may use: layer 499 of a left deck lands there in the
// 16-column block.
TEST_F(FreeFieldTest, LayersFillTheirBlockUpToTheLastRowOfTheTable) {
  // 499 layers of a left deck: rows 101 to 599 and 501 to 999.
  const std::vector<std::string> layers(499, "1 1 1.0 0.5 1.0 1.0 1.0 1.0");
  convert(12, "M.FLA",
          Deck{.control = "499 0 0 0.0 0 0.0 0.0 0.0 0 1", .body = layers}.lines());
  EXPECT_EQ(row(599), padded("    1    1    1.0000    0.5000"
                             "1.0000E+001.0000E+001.0000E+00    1.0000"));
  EXPECT_EQ(row(999), "       1       1   1.0000000E+00   5.0000000E-01"
                      "   1.0000000E+00   1.0000000E+00   1.0000000E+00   1.0000000E+00");
}

}  // namespace
