// The entry, header-card and count-card sections of the main-model conversion run on their
// own against a deck file, for the values they leave that no output of the control part
// shows directly (TITLE72, FMT, the wave-file name, the derived switches), and the
// continuation block of the V6 deck with its step back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/keyword_lines.hpp"
#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using mm_test::deck;
using mm_test::kV6Unit;

namespace {

// The conversion's units opened on files of a fresh folder, and the driver's items.
class MainModelSections : public mm_test::SectionFixture {};

// A main-model deck of ten header cards, the interval line and the two count cards.
const std::vector<std::string> kBaseDeck = {
    "1",                           // 0: card 1
    "'TQRCBASE TITLE'",            // 1: card 2
    "'BASE TEXT'",                 // 2: card 3
    "1 2.0",                       // 3: card 4
    "10 20 30 40 0.5 1.5 2.5 7",   // 4: card 5
    "EART",                        // 5: card 6
    "BASE.DAT",                    // 6: card 7
    "(8F9.3)",                     // 7: card 8
    "0.5",                         // 8: card 9
    "2.5 1",                       // 9: card 10
    "1.5 6",                       // 10: interval line
    "1 2 3 4 5 10 0 8 1 1 2 0 0 5 0 9",  // 11: count card A
    "3 0 0 0.5 0.25 1 0.7 0 0",          // 12: count card B
    "NEXT LINE"};                        // 13: the line after the count cards

// The base deck with some of its lines replaced.
std::string base_deck_with(const std::map<int, std::string>& replacements) {
  // Each case starts from a fresh copy of kBaseDeck; the map's keys are the indexes in that list's
  // own comments, so {6, "'MY WAVE.DAT'"} replaces card 7. A text holding "\n" puts two lines in
  // one slot, as the blank-line case does to add a line before card 6.
  std::vector<std::string> lines = kBaseDeck;
  for (const auto& [index, text] : replacements) lines[static_cast<std::size_t>(index)] = text;
  return deck(lines);
}

// One header case: the lines that differ from the base deck, and a check that reads the state left
// after the header and count cards.
struct HeaderCase {
  const char* name;
  std::map<int, std::string> replacements;
  // Each check tests only the values its case changes; everything else is covered by the BaseDeck
  // case.
  std::function<void(const MainModelState&)> check;
};

// Gives the case's name when the parameter is printed.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderAndCountCards : public MainModelSections, public testing::WithParamInterface<HeaderCase> {};

// Reads the header and count cards of the altered deck through read_head, then runs the case's own
// check on the resulting state.
TEST_P(HeaderAndCountCards, LeaveTheGivenValues) {
  const HeaderCase& c = GetParam();
  c.check(read_head(base_deck_with(c.replacements)));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, HeaderAndCountCards,
    testing::Values(
        HeaderCase{"BaseDeck",
                   {},
                   [](const MainModelState& s) {
                     // KEY4 takes the first four characters of card 2's value and TITLE56 the
                     // rest: 'TQRCBASE TITLE' gives "TQRC" and "BASE TITLE".
                     EXPECT_EQ(s.title.KEY4.view(), "TQRC");
                     EXPECT_EQ(s.title.TITLE56.trimmed(), "BASE TITLE");
                     EXPECT_EQ(s.title.TITLE72.trimmed(), "BASE TEXT");
                     // Card 4's unit code 1 gives UNITSYS 2; the DeckUnitCode cases give the other
                     // codes.
                     EXPECT_EQ(s.unit_system.UNITSYS, 2);
                     EXPECT_EQ(s.counts.XMAS, 2.0);
                     EXPECT_EQ(s.wave_card.NWV, 10);
                     EXPECT_EQ(s.wave_card.MWV, 30);
                     EXPECT_EQ(s.wave_card.NDATA, 40);
                     EXPECT_EQ(s.wave_card.DTWV, 0.5);
                     EXPECT_EQ(s.wave_card.WVR1, 1.5);
                     EXPECT_EQ(s.wave_card.WVR2, 2.5);
                     EXPECT_EQ(s.wave_card.NHEAD, 7);
                     EXPECT_EQ(s.wave.AKEY.view(), "EART");
                     EXPECT_EQ(s.wave.WVN.trimmed(), "BASE.DAT");
                     EXPECT_EQ(s.wave.FMT.trimmed(), "(8F9.3)");
                     EXPECT_EQ(s.wave_card.X9, 0.5);
                     EXPECT_EQ(s.frequency.FQ, 2.5);
                     EXPECT_EQ(s.frequency.NFK, 1);
                     // NFK is 1 from card 10, so the interval line "1.5 6" fills a single pair:
                     // FRKINT(1) 1.5 and KINT(1) 6.
                     EXPECT_EQ(s.frequency.FRKINT(1), 1.5);
                     EXPECT_EQ(s.frequency.KINT(1), 6);
                     EXPECT_EQ(s.counts.NSOL, 1);
                     EXPECT_EQ(s.counts.NBEAM, 2);
                     EXPECT_EQ(s.counts.NSPRG, 3);
                     EXPECT_EQ(s.counts.NGRP4, 4);
                     EXPECT_EQ(s.counts.NVOID, 5);
                     EXPECT_EQ(s.counts.NNODE, 10);
                     EXPECT_EQ(s.counts.NA8, 8);
                     // Count card A "1 2 3 4 5 10 0 8 1 1 2 0 0 5 0 9": value 11 is 2 and value 14
                     // is 5, which land in IBND1(3) and IBND2(3).
                     EXPECT_EQ(s.counts.IBND1(3), 2);
                     EXPECT_EQ(s.counts.IBND2(3), 5);
                     EXPECT_EQ(s.counts.NMAT, 9);
                     // The 5 is subtracted only because value 11 is 2; with value 11 at 1,
                     // NodeCountWithoutBaseCode gets 10 + 1 = 11.
                     EXPECT_EQ(s.counts.NODEB, 6);  // 10 + 1 - 5
                     EXPECT_EQ(s.counts.NPROP, 3);
                     EXPECT_EQ(s.counts.QB4, 0.5);
                     EXPECT_EQ(s.counts.QB5, 0.25);
                     EXPECT_EQ(s.counts.KB6, 1);
                     EXPECT_EQ(s.counts.RB7, 0.7);
                     // Values 7 and 15 are both 0, so the side stays "LEFT " with its blank
                     // padding it to five characters.
                     EXPECT_EQ(s.counts.SIDE5.view(), "LEFT ");
                     // RCFLAG is 1 for the upper-case key "TQRC"; the lower-case case gives 0.
                     EXPECT_EQ(s.wave_card.RCFLAG, 1);
                     // X9 of 0.5 sets RFLAG; 0.9 does not, while 0.89999 does, so the bound is 0.9
                     // as a single-precision value.
                     EXPECT_EQ(s.wave_card.RFLAG, 1.0);
                     // 32.2 kept in single precision and widened to double; UNITSYS 1 gives 9.8
                     // the same way, and UNITSYS 3 gives 1.0.
                     EXPECT_EQ(s.unit_system.GRAV, 32.20000076293945);
                     // BQ3 is 1 because card B's fourth value, 0.5, is above zero; 0.0 and -0.5
                     // both give 0.
                     EXPECT_EQ(s.counts.BQ3, 1);
                   }},
        HeaderCase{"TwoUnquotedWordsGiveOnlyTheFirst",
                   {{1, "DYNAMIC ANALYSIS"}},
                   [](const MainModelState& s) {
                     // The unquoted value ends at the blank, so only "DYNAMIC" is read: "DYNA" as
                     // the key and "MIC" as the title.
                     EXPECT_EQ(s.title.KEY4.view(), "DYNA");
                     EXPECT_EQ(s.title.TITLE56.trimmed(), "MIC");
                   }},
        HeaderCase{"SlashOnCard3KeepsCard2InTheBuffer",
                   {{2, "/"}},
                   [](const MainModelState& s) {
                     // The slash ends card 3's read before anything is assigned, so TITLE72 takes
                     // the whole of card 2's value, key included.
                     EXPECT_EQ(s.title.TITLE72.trimmed(), "TQRCBASE TITLE");
                   }},
        // A blank line among the direct cards stands for no card.
        HeaderCase{"BlankLineBeforeCard6IsPassedOver",
                   {{5, "\nEART"}},
                   [](const MainModelState& s) {
                     // NMAT 9 shows the blank line shifts no later card: count card A is still
                     // read from its own line.
                     EXPECT_EQ(s.wave.AKEY.view(), "EART");
                     EXPECT_EQ(s.wave.WVN.trimmed(), "BASE.DAT");
                     EXPECT_EQ(s.counts.NMAT, 9);
                   }},
        HeaderCase{"QuotedWaveNameIsCutAtItsBlank",
                   {{6, "'MY WAVE.DAT'"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave.WVN.trimmed(), "MY"); }},
        // Quoted twice, the name keeps its blank through both parses.
        HeaderCase{"DoublyQuotedWaveNameKeepsItsBlank",
                   {{6, "'\"MY WAVE.DAT\"'"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave.WVN.trimmed(), "MY WAVE.DAT"); }},
        // An empty first value assigns nothing: the buffer still holds card 2's value.
        HeaderCase{"EmptyFirstValueOnCard3KeepsCard2InTheBuffer",
                   {{2, ",'NOT TAKEN'"}},
                   [](const MainModelState& s) {
                     // XMAS 2.0 shows card 4 is still read from its own line after the empty
                     // value.
                     EXPECT_EQ(s.title.TITLE72.trimmed(), "TQRCBASE TITLE");
                     EXPECT_EQ(s.counts.XMAS, 2.0);
                   }},
        // The buffer holds the whole of card 5, a whole-line read, when card 6 gives nothing.
        HeaderCase{"SlashOnCard6TakesTheKeyFromTheWaveCardLine",
                   {{5, "/"}},
                   [](const MainModelState& s) {
                     // The key is the first four columns of card 5's line "10 20 30 ...".
                     EXPECT_EQ(s.wave.AKEY.view(), "10 2");
                     EXPECT_EQ(s.wave.WVN.trimmed(), "BASE.DAT");
                   }},
        HeaderCase{"WaveFormatIsCutAtItsComma",
                   {{7, "(8F9.0,1X)"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave.FMT.trimmed(), "(8F9.0"); }},
        HeaderCase{"BlankQuotedWaveFormatLeavesTheFormat",
                   {{7, "'   '"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave.FMT.trimmed(), "(8F9.0)"); }},
        HeaderCase{"SlashOnCard8TakesCard7AsTheFormat",
                   {{7, "/"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave.FMT.trimmed(), "BASE.DAT"); }},
        HeaderCase{"WaveCardOfTwoValuesGivesValue2",
                   {{4, "10 20"}},
                   [](const MainModelState& s) {
                     EXPECT_EQ(s.wave_card.NWV, 10);
                     EXPECT_EQ(s.wave_card.MWV, 20);
                     // A third value card 5 does not give is 0, not a value left over from before.
                     EXPECT_EQ(s.wave_card.NDATA, 0);
                   }},
        HeaderCase{"X9OfNineTenthsGivesNoFlag",
                   {{8, "0.9"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave_card.RFLAG, 0.0); }},
        HeaderCase{"X9JustBelowSinglePrecisionNineTenthsGivesTheFlag",
                   {{8, "0.89999"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave_card.RFLAG, 1.0); }},
        HeaderCase{"LowerCaseKeyGivesNoRcFlag",
                   {{1, "'tqrcBASE TITLE'"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.wave_card.RCFLAG, 0); }},
        HeaderCase{"MetricCodeWithoutFreeFieldDataStaysFeet",
                   {{3, "0 2.0"}},
                   [](const MainModelState& s) {
                     // Code 0 still gives UNITSYS 2 here because row 5 holds no layer counts; with
                     // free-field data and a blank title unit field, code 0 gives 1 (see
                     // DeckUnitCode).
                     EXPECT_EQ(s.unit_system.UNITSYS, 2);
                     EXPECT_EQ(s.unit_system.GRAV, 32.20000076293945);
                   }},
        HeaderCase{"ZeroDefaults",
                   {{3, "1 0.0"}, {12, "3 0 0 0.0 0.25 5 0.0 0 0"}},
                   [](const MainModelState& s) {
                     // Zero values take defaults: XMAS 0.5 and RB7 0.65 in single precision; a
                     // sixth value of 5 still leaves KB6 1.
                     EXPECT_EQ(s.counts.XMAS, 0.5);
                     EXPECT_EQ(s.counts.RB7, 0.6499999761581421);
                     EXPECT_EQ(s.counts.BQ3, 0);
                     EXPECT_EQ(s.counts.KB6, 1);
                   }},
        HeaderCase{"NegativeSwitches",
                   {{12, "3 0 0 -0.5 0.25 -3 0.7 0 0"}},
                   [](const MainModelState& s) {
                     // A negative fourth value gives BQ3 0, but a negative sixth value passes into
                     // KB6 as it stands.
                     EXPECT_EQ(s.counts.BQ3, 0);
                     EXPECT_EQ(s.counts.KB6, -3);
                   }},
        HeaderCase{"SideSwitchFromValue7OfAShortCountCard",
                   {{11, "1 2 3 4 5 10 2"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.counts.SIDE5.view(), "RIGHT"); }},
        // Decision: with fewer than 7 values the side stays left, intervals or not.
        HeaderCase{"CountCardOfSixValuesKeepsTheLeftSide",
                   {{11, "1 2 3 4 5 10"}},
                   [](const MainModelState& s) {
                     EXPECT_EQ(s.counts.SIDE5.view(), "LEFT ");
                     // NNODE 10 shows the six given values are still read.
                     EXPECT_EQ(s.counts.NNODE, 10);
                   }},
        HeaderCase{"Value15ReplacesValue7",
                   {{11, "1 2 3 4 5 10 2 8 1 1 2 0 0 5 1 9"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.counts.SIDE5.view(), "LEFT "); }},
        HeaderCase{"NodeCountWithoutBaseCode",
                   {{11, "1 2 3 4 5 10 0 8 1 1 1 0 0 5 0 9"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.counts.NODEB, 11); }},
        // Integers are 32-bit: the node count of the control card wraps as they do.
        HeaderCase{"NodeCountAtTheTopOfTheRangeWraps",
                   {{11, "1 2 3 4 5 2147483647 0 8 1 1 1 0 0 5 0 9"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.counts.NODEB, -2147483647 - 1); }},
        HeaderCase{"BaseListLengthAtTheBottomOfTheRangeWraps",
                   {{11, "1 2 3 4 5 10 0 8 1 1 2 0 0 -2147483648 0 9"}},
                   [](const MainModelState& s) { EXPECT_EQ(s.counts.NODEB, -2147483637); }},
        HeaderCase{"NoIntervalStillReadsTheIntervalLine",
                   {{9, "2.5 0"}},
                   [](const MainModelState& s) {
                     // NSOL 1 shows the interval line "1.5 6" is still passed over, so count card
                     // A is read from its own line.
                     EXPECT_EQ(s.frequency.NFK, 0);
                     EXPECT_EQ(s.counts.NSOL, 1);
                   }},
        // A card cut at column 180: "0.5" begins in column 179, so X9 reads "0.".
        HeaderCase{"LineLongerThan180Columns",
                   {{8, std::string(178, ' ') + "0.5"}},
                   [](const MainModelState& s) {
                     EXPECT_EQ(s.wave_card.X9, 0.0);
                     // FQ 2.5 shows card 10 is read from its own line after the cut card.
                     EXPECT_EQ(s.frequency.FQ, 2.5);
                   }}),
    conv_test::CaseName());

// A skip count of 2 still skips one line.
TEST_F(MainModelSections, OneLineIsSkippedAfterTheCountCardsWhenAsked) {
  // Count card B's ninth value is the skip count; with 2 only "NEXT LINE" is skipped, so the next
  // whole-line read gets "LINE AFTER".
  std::vector<std::string> lines = kBaseDeck;
  lines[12] = "3 0 0 0.5 0.25 1 0.7 0 2";
  lines.push_back("LINE AFTER");
  MainModelState& s = read_head(deck(lines));
  conv::read_whole_line(s);
  EXPECT_EQ(s.CARD.trimmed(), "LINE AFTER");
}

// Card 10 asks for three intervals but the interval line gives one pair, so rows 10 to 12 of LINE
// hold one row each and row 13 stays empty.
TEST_F(MainModelSections, IntervalRowsMissingFromTheLineHoldZeros) {
  read_head(base_deck_with({{9, "2.5 3"}, {10, "1.5 2"}}));
  EXPECT_EQ(row(9), "    2.5000    3    1");
  EXPECT_EQ(row(10), "    1.5000    2");
  EXPECT_EQ(row(11), "    0.0000    0");
  EXPECT_EQ(row(12), "    0.0000    0");
  EXPECT_EQ(row(13), "");
}

// WVN starts as 180 X's; after the read, "BASE.DAT" plus 172 blanks fill all 180 columns, so none
// of the earlier text is left.
TEST_F(MainModelSections, TheWholeWaveNameIsBlankedAtEntry) {
  WVN = std::string(180, 'X');
  MainModelState& s = read_head(base_deck_with({}));
  EXPECT_EQ(s.wave.WVN.view(), "BASE.DAT" + std::string(172, ' '));
}

// Only the entry values are taken, with row 5 of LINE blank: no layers, XFF 5.0 and UNITSYS 2 hold
// before any card is read.
TEST_F(MainModelSections, BlankRow5GivesNoLayersAndAHalfWidthOfFive) {
  MainModelState& s = open(deck(kBaseDeck));
  conv::take_entry_values(s);
  EXPECT_EQ(s.free_field.LAY(1), 0);
  EXPECT_EQ(s.free_field.LAY(2), 0);
  EXPECT_EQ(s.free_field.LAY(3), 0);
  EXPECT_EQ(s.free_field.XFF, 5.0);
  EXPECT_EQ(s.unit_system.UNITSYS, 2);
  EXPECT_EQ(s.companions.RESPNAME(2).view(), "VELOCITY    ");
  // 24 is also the unit the request tests open the ".MMO" on.
  EXPECT_EQ(s.companions.OO(4), 24);
}

// Row 5's first layer count of 1 gives free-field data; row 1 puts the key in columns 1 to 4 and
// the unit code 1 in columns 61 to 65 (14 + 46 columns before it).
TEST_F(MainModelSections, FreeFieldTitleCardStandsAndCard2IsNotUsed) {
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)", {1, 0, 0, 2, 0, 0.0, 0});
  conv::set_row(*LINE, 1, "FFKYFREE FIELD" + std::string(46, ' ') + "    1");
  MainModelState& s = read_head(deck(kBaseDeck));
  // The non-blank key makes row 1 the title, and card 2's "TQRC..." is never taken.
  EXPECT_EQ(s.title.KEY4.view(), "FFKY");
  EXPECT_EQ(s.title.TITLE56.trimmed(), "FREE FIELD");
  EXPECT_EQ(s.unit_system.UNITSYS, 1);
  EXPECT_EQ(s.unit_system.GRAV, 9.800000190734863);
  // FFOPT is row 5's fourth value; RCFLAG is 0 because the key is "FFKY".
  EXPECT_EQ(s.free_field.FFOPT, 2);
  EXPECT_EQ(s.wave_card.RCFLAG, 0);
}

// With a blank key, card 2 gives the key and title, yet the unit field 3 of row 1 still sets
// UNITSYS 3 and GRAV 1.0.
TEST_F(MainModelSections, FreeFieldTitleWithBlankKeyLetsCard2In) {
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)", {1, 0, 0, 2, 0, 0.0, 0});
  conv::set_row(*LINE, 1, "    FREE FIELD" + std::string(46, ' ') + "    3");
  MainModelState& s = read_head(deck(kBaseDeck));
  EXPECT_EQ(s.title.KEY4.view(), "TQRC");
  EXPECT_EQ(s.title.TITLE56.trimmed(), "BASE TITLE");
  EXPECT_EQ(s.unit_system.UNITSYS, 3);
  EXPECT_EQ(s.unit_system.GRAV, 1.0);
}

// A title card whose unit field is blank leaves UNITSYS 0, and only then does the deck's
// own unit code count.
struct UnitCodeCase {
  std::string code;      // the deck's unit code on header card 3
  std::int32_t UNITSYS;  // the unit system it gives
};

void PrintTo(const UnitCodeCase& c, std::ostream* os) { *os << "code " << c.code << " gives " << c.UNITSYS; }

class DeckUnitCode : public MainModelSections, public testing::WithParamInterface<UnitCodeCase> {};

// Row 1 is only 14 columns long, so its unit field is blank and UNITSYS stays 0 until card 4's
// code is read.
TEST_P(DeckUnitCode, CountsWhenTheTitleCardGivesNone) {
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)", {2, 0, 0, 0, 0, 0.0, 0});
  conv::set_row(*LINE, 1, "FFKYFREE FIELD");
  MainModelState& s = read_head(base_deck_with({{3, GetParam().code + " 2.0"}}));
  EXPECT_EQ(s.unit_system.UNITSYS, GetParam().UNITSYS);
}

// Traced from the table: -1 gives 3 - (-1) = 4, 1 gives 2 and 2 gives 1; 0 gives 1, while 3 and 7
// pass unchanged.
INSTANTIATE_TEST_SUITE_P(MainModel, DeckUnitCode,
                         testing::Values(UnitCodeCase{"0", 1}, UnitCodeCase{"1", 2}, UnitCodeCase{"2", 1},
                                         UnitCodeCase{"-1", 4}, UnitCodeCase{"3", 3}, UnitCodeCase{"7", 7},
                                         // 3 - v wraps as a 32-bit integer does
                                         UnitCodeCase{"-2147483648", -2147483645}),
                         conv_test::PrintedName());

// Two blanks and 65 plus signs, the border lines of the warning box.
const std::string kPlusLine = "  " + std::string(65, '+');

// Count card B's third value 2 with NBEAM 2 writes a box to the listing: a blank line, a border,
// the message, a border.
TEST_F(MainModelSections, StrainDependentBeamMaterialsWithBeamsWriteTheWarningBox) {
  read_head(base_deck_with({{12, "3 0 2 0.5 0.25 1 0.7 0 0"}}));
  EXPECT_EQ(finished_file("m.lst"),
            conv_test::crlf({" ", kPlusLine,
                             "    WARNING... The STRAIN-DEPENDENT MATERIALS OF BEAM WAS IGNORED. ",
                             kPlusLine}));
}

// Value 2 of count card A set to 0 leaves no beams, so the same third value writes nothing.
TEST_F(MainModelSections, StrainDependentBeamMaterialsWithoutBeamsWriteNothing) {
  read_head(base_deck_with({{11, "1 0 3 4 5 10 0 8 1 1 2 0 0 5 0 9"},
                            {12, "3 0 2 0.5 0.25 1 0.7 0 0"}}));
  EXPECT_EQ(finished_file("m.lst"), "");
}

// A negative count beside zeros leaves the largest count 0: no free-field data at all.
TEST_F(MainModelSections, NegativeLayerCountBesideZerosIsNoFreeFieldData) {
  // Row 5 holds -1, 0, 0: the largest count is 0, so the wave card comes from the deck and row 1
  // is built from card 2 with the unit field 2.
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)", {-1, 0, 0, 0, 0, 2.5, 0});
  MainModelState& s = read_head(deck(kBaseDeck));
  conv::build_control_card_images(s);
  EXPECT_EQ(s.wave_card.NWV, 10);
  EXPECT_EQ(row(1), "TQRCBASE TITLE" + std::string(46, ' ') + "    2");
  EXPECT_EQ(row(7), "   10 0.5000000    0    1    0");
}

// A largest layer count below 0 counts as free-field data for the wave and frequency cards
// but not for the title card: rows 1, 7 and 8 stay blank and read back as zeros.
TEST_F(MainModelSections, NegativeLayerCountsReadBackBlankWaveCards) {
  // The largest of -1, -2 and -1 is -1: NWV, MWV and X9 read back as 0 from blank rows, while FQ
  // takes row 5's 2.50.
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)", {-1, -2, -1, 0, 0, 2.5, 0});
  MainModelState& s = read_head(deck(kBaseDeck));
  conv::build_control_card_images(s);
  conv::write_v5_head(s);
  EXPECT_EQ(s.wave_card.NWV, 0);
  EXPECT_EQ(s.wave_card.MWV, 0);
  EXPECT_EQ(s.wave_card.X9, 0.0);
  EXPECT_EQ(s.frequency.FQ, 2.5);
  EXPECT_EQ(s.frequency.NFK, 1);
  // Row 5 is echoed as read, negative counts included, and the rows for the wave cards are written
  // blank.
  EXPECT_EQ(finished_file("m.v5tqin"),
            conv_test::crlf({"C convert Dravokline -> Tessaquint(V5.**)",
                             "CONTROL     YES  YES  YES  YES   NO",
                             "    1         1                             0",
                             "",
                             "    1    2    3    4    0    0    0    0    5    0    9",
                             "   10    6    1    1    2    0    0    5",
                             "    3    0    8    0.5000    0.2500    0.0000    0.0000    2.0000    0.7000",
                             "   -1   -2   -1    0    0      2.50    0",
                             "",
                             "",
                             ""}));
}

// Value 10 set to 3 and value 15 set to 2 put the side word "RIGHT" in row 6.
TEST_F(MainModelSections, SideWordGoesToRow6WhenTheRightBoundaryAsksForIt) {
  MainModelState& s = read_head(base_deck_with({{11, "1 2 3 4 5 10 0 8 1 3 2 0 0 5 2 9"}}));
  conv::build_control_card_images(s);
  EXPECT_EQ(row(6), "RIGHT");
}

// The layer counts as the free-field columns see them: a side value of 0 in row 5 means one
// deck for both sides, so both columns take the first count and the side becomes 1, even in
// a model whose left and right decks hold the counts.
struct SideCase {
  const char* name;
  std::vector<int> row5;  // LAY(1), LAY(2), LAY(3), FFOPT, FFSIDE
  // Expected FFN(1) to FFN(3) and FFSIDE after the head is written.
  std::vector<int> ffn;
  int ffside;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class LayerCountsOfTheColumns : public MainModelSections, public testing::WithParamInterface<SideCase> {};

TEST_P(LayerCountsOfTheColumns, FollowTheSideValue) {
  const SideCase& c = GetParam();
  // The fifth entry of row5 is the side value; 2.5 and 0 fill the real and the last integer
  // fields.
  conv::write_row(*LINE, 5, "(5I5,F10.2,I5)",
                  {c.row5[0], c.row5[1], c.row5[2], c.row5[3], c.row5[4], 2.5, 0});
  MainModelState& s = read_head(deck(kBaseDeck));
  conv::build_control_card_images(s);
  conv::write_v5_head(s);
  EXPECT_EQ((std::vector<int>{s.free_field.FFN(1), s.free_field.FFN(2), s.free_field.FFN(3)}),
            c.ffn);
  EXPECT_EQ(s.free_field.FFSIDE, c.ffside);
  // Row 5 keeps the side value it was read with.
  EXPECT_EQ(row(5).substr(20, 5), "    " + std::to_string(c.row5[4]));
}

// Side 0 with a first count of 3 gives 3 in every column; side 0 with a first count of 0 gives
// zeros though LAY(2) and LAY(3) hold 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    MainModel, LayerCountsOfTheColumns,
    testing::Values(SideCase{"OneDeckForBothSides", {3, 0, 0, 1, 0}, {3, 3, 3}, 1},
                    SideCase{"LeftAndRightDecksWithoutSide", {0, 2, 1, 1, 0}, {0, 0, 0}, 1},
                    SideCase{"LeftSide", {0, 2, 1, 1, 1}, {0, 2, 1}, 1},
                    SideCase{"RightSide", {0, 2, 1, 1, 2}, {0, 2, 1}, 2}),
    conv_test::CaseName());

// The V6 continuation block: 11 values to a line, and no line holding only "+" left behind
// when the count is a multiple of 11.
struct ContinuationCase {
  int count;  // values 1 to count
  std::vector<std::string> lines;
};

void PrintTo(const ContinuationCase& c, std::ostream* os) { *os << c.count << " values"; }

class ContinuationBlock : public MainModelSections, public testing::WithParamInterface<ContinuationCase> {};

// The block holds values 1 to count; the "NEXT" line written after it would show any left-over
// line holding only "+" before it.
TEST_P(ContinuationBlock, LeavesNoLineOfOnlyAPlus) {
  open(deck(kBaseDeck));
  std::vector<std::int32_t> values;
  for (int v = 1; v <= GetParam().count; ++v) values.push_back(v);
  conv::write_continuation_block(kV6Unit, values);
  conv::write_layout(kV6Unit, "(A)", {"NEXT"});
  std::vector<std::string> expected = GetParam().lines;
  expected.push_back("NEXT");
  EXPECT_EQ(finished_file("m.v6tqin"), conv_test::crlf(expected));
}

// A "+" in the first eight-column field, then eleven values each right-justified in eight columns:
// 96 columns in all.
const std::string kEleven =
    "+              1       2       3       4       5       6       7       8       9      10      11";

// 11 and 22 fill exactly one and two lines; 12 puts its twelfth value alone on a second line.
INSTANTIATE_TEST_SUITE_P(
    MainModel, ContinuationBlock,
    testing::Values(
        ContinuationCase{3, {"+              1       2       3"}}, ContinuationCase{11, {kEleven}},
        ContinuationCase{12, {kEleven, "+             12"}},
        ContinuationCase{
            22,
            {kEleven,
             "+             12      13      14      15      16      17      18      19      20      21      22"}}),
    conv_test::PrintedName());

}  // namespace
