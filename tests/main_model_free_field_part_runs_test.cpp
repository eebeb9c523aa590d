// Whole runs of small models through the end of the main-model conversion: the soil columns
// that the free-field decks leave in the card table, the request blocks of the free-field
// companion files, the closing line of the V5 deck, and the listing, console, standard error
// and exit status of each run.
//
// Every model shares one main-model deck with no elements and the motion key SINE, so the
// decks' last section before the free-field part is the motion card; each deck is compared
// from that card to its end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"

using conv_test::crlf;
using conv_test::run_converter;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::kMsolidRuler;

namespace {

// Header cards (SINE, WVR1 1.0, WVR2 0.5, no intervals), zero counts and the property-control
// line: the sections between the heads and the motion write no element, node or request.
const std::vector<std::string> kMainDeck = {
    "1", "'ABCDMAIN TITLE'", "'MOTION TITLE'", "0 0.5", "1 0 2 3 0.01 1.0 0.5 0",
    "SINE", "NONE", "'(8F9.0)'", "1.0", "10.0 0", "0",
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
    "0 0 0 0.0 0.0 0 0.0 0 0",
    "0"};

// The motion cards of that deck: "(2F10.4,A4)" in the V5 deck; "(2F16.7,A4)" in the V6 deck
// with WVR1 and WVR2 times 1.0 (metric) or times 32.20000076293945 (feet, key not TQRC).
const std::string kV5Motion = "    1.0000    0.5000SINE";
const std::string kV6MotionMetric = "       1.0000000       0.5000000SINE";
const std::string kV6MotionFeet = "      32.2000008      16.1000004SINE";


// A free-field deck: title, text, unit code, control card, wave card, SINE, NONE, format,
// frequency card, interval line, then the table records and layer records given.
std::vector<std::string> free_field_deck(const std::string& unit_code, const std::string& control,
                                         const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"'ABCDSOIL TITLE'", "'TEXT'", unit_code, control,
                                    "1 0 2 3 0.01 0 0 0", "SINE", "NONE", "'(8F9.0)'",
                                    "1.0 10.0 0", "0"};
  lines.insert(lines.end(), records.begin(), records.end());
  return lines;
}

// A left deck of two layers, metric: a table record with more digits than the 10-column
// rows hold, a layer that takes it (first value 1.0) and a base layer of its own values.
// Control card: 2 layers, no property set, XFF 5.0, NTAB 1, side given by `side`.
std::vector<std::string> left_deck(const std::string& side) {
  return free_field_deck("0", "2 0 0 5.0 0 0 0 0 1 " + side,
                         {"1 0.123456789 1.23456789 2.0E4 3.0E3 0.05",
                          "1 3 2.5 1.0 0 0 0 0",
                          "2 -100 0.0 0.3 2.0 4.0E5 1.0E5 0.02"});
}

// The 10-column rows of that deck: layer 1 with table record 1 as its 10-column scratch row
// holds it (four decimals, five significant digits), layer 2 with its own values.
const std::vector<std::string> kLeftRows = {
    "FREEFIELD",
    "    1    3    2.5000    0.12351.2346E+002.0000E+043.0000E+03    0.0500",
    "    2 -100    0.0000    0.30002.0000E+004.0000E+051.0000E+05    0.0200"};

// Its V6 lines: the values of the 16-column rows (eight significant digits).
const std::vector<std::string> kLeftSoilLines = {
    "       1       0.1234568       1.2345679   2.0000000E+04   3.0000000E+03         0.05000       0",
    "       2       0.3000000       2.0000000   4.0000000E+05   1.0000000E+05         0.02000       0"};
const std::vector<std::string> kLeftLayerLines = {
    "       1       0       1       2.5000000       3       3       0       0",
    "       2    -100       2       0.0000000       0       0       0       0"};

// A right deck of one layer, metric; control card: 1 layer, NTAB 0, side given by `side`.
std::vector<std::string> right_deck(const std::string& side) {
  return free_field_deck("0", "1 0 0 5.0 0 0 0 0 0 " + side, {"1 4 1.5 0.4 1.8 1.0E5 2.0E4 0.05"});
}
const std::vector<std::string> kRightRows = {
    "FREEFIELD", "    1    4    1.5000    0.40001.8000E+001.0000E+052.0000E+04    0.0500"};
const std::string kRightSoilLine =
    "       1       0.4000000       1.8000000   1.0000000E+05   2.0000000E+04         0.05000       0";
const std::string kRightLayerLine = "       1       0       1       1.5000000       4       4       0       0";

// The listing of a run that ends normally with the key SINE, given the balance word and the
// probed names, each followed by the warning when the file is absent.
std::vector<std::string> listing(const std::string& balance,
                                 const std::vector<std::pair<std::string, bool>>& probes) {
  std::vector<std::string> lines = {"", "INPUT FILE FOR Dravokline : ( " + balance + " )", ""};
  for (const auto& [name, present] : probes) {
    lines.push_back("   " + name);
    if (!present) {
      lines.insert(lines.end(), {"", "   ++++ WARNING ++++ file is not exist !", ""});
    }
  }
  lines.insert(lines.end(), {"", "", "OUTPUT FILE FOR Tessaquint/2D :", "", "   m.v5tqin",
                             "   m.v6tqin"});
  return lines;
}

std::vector<std::string> normal_end(std::vector<std::string> lines) {
  lines.insert(lines.end(), {"", "", "WAVE FILE NAME : ( SINE )", "", "", "Normal End --- CONV-DRAVOKLINE"});
  return lines;
}

// The deck from the last line equal to `first_line` to its end.
std::string tail_from(const std::string& deck_bytes, const std::string& first_line) {
  const std::string marker = "\r\n" + first_line + "\r\n";
  const std::size_t at = deck_bytes.rfind(marker);
  if (at == std::string::npos) return "<no line \"" + first_line + "\">";
  return deck_bytes.substr(at + 2);
}

std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct WholeRunCase {
  const char* name;
  std::vector<std::pair<std::string, std::vector<std::string>>> files;  // besides m.MMA
  int status;
  std::string err;
  std::vector<std::string> v5_tail;  // from the V5 motion card
  std::vector<std::string> v6_tail;  // from the V6 motion data line
  std::vector<std::string> listing;
};

void PrintTo(const WholeRunCase& c, std::ostream* os) { *os << c.name; }

class FreeFieldEndOfRun : public testing::TestWithParam<WholeRunCase> {};

TEST_P(FreeFieldEndOfRun, EndsBothDecksAsTheDataSay) {
  const WholeRunCase& c = GetParam();
  TempDir dir;
  dir.write("m.MMA", deck(kMainDeck));
  for (const auto& [name, lines] : c.files) dir.write(name, deck(lines));

  const auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, c.status == 0 ? mm_test::kNormalConsole : mm_test::kPromptOnly);
  EXPECT_EQ(tail_from(dir.read("m.v5tqin"), c.v5_tail.front()), crlf(c.v5_tail));
  EXPECT_EQ(tail_from(dir.read("m.v6tqin"), c.v6_tail.front()), crlf(c.v6_tail));
  EXPECT_EQ(dir.read("m.lst"), crlf(c.listing));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, FreeFieldEndOfRun,
    testing::Values(
        // Neither deck declares its own side (FFSIDE 0 in both, so row 5 keeps side 0 and
        // FFN(2) takes LAY(1), which is 0 in an UNBALANCE model): the left column is written
        // under the right keywords, and so is the right one. The ".FLO" has a second line
        // (NOVAL 2) that the output control reads before its request line. The ".MMO" asks
        // for main-model output, so every right kind gets its block, with the count 0 where
        // the ".FRO" has none. The DISPLACEMENT line is parsed twice: the first parse leaves
        // the line's fifth value (1) in f4, the second puts its sixth value (0) there.
        WholeRunCase{
            "UnbalanceWithoutDeclaredSides",
            {{"m.FLA", left_deck("0")},
             {"m.FRA", right_deck("0")},
             {"m.FLO", {"1 0 0 2 0.02 20.0 300 0 1", "1.0 5.0", "7 2 1 0 0 3 0 0 1 0 0"}},
             {"m.FRO", {"0 0 1 0", "3 8 0 0 1 0 0 0"}},
             {"m.MMO", {"1 0 0 0", "5 1 0 0 0 0 0 0 0 0 0"}}},
            0, "",
            cat({{kV5Motion}, kLeftRows,
                 {"ACCELERATION", "    7  01100011  00100001"},
                 kRightRows,
                 {"ACCELERATION", "VELOCITY    ", "DISPLACEMENT", "    3    8  00001001  00000001",
                  "STRESS      ", "    0"}}),
            cat({{kV6MotionMetric, "FFRMS          2", kMsolidRuler}, kLeftSoilLines, {"FFRIGHT "},
                 kLeftLayerLines,
                 {"FFACCL         1", "       7       0  011011  000000  001001",
                  "FFRMS          1", kMsolidRuler, kRightSoilLine, "FFRIGHT ", kRightLayerLine,
                  "FFACCR         0", "FFVELR         0",
                  "FFDSPR         1", "       3       8  001001  000000  000001",
                  "FFSTRR         0"}}),
            normal_end(listing("UNBALANCE", {{"m.FLA", true}, {"m.FLO", true}, {"m.FRA", true},
                                             {"m.FRO", true}, {"m.MMA", true}, {"m.MMO", true}}))},

        // A BALANCE deck in feet that declares the left side: the side rule leaves side 0 in
        // row 5, so FFN(2) is LAY(1) and the column is written as the left one and again as
        // the right one, S3MV and GMV times 1000 in both. The ".FFO" has a second line; its
        // requests go under the left keywords, the STRESS line ending with the largest of
        // f7 to f9 (an f8 of 2 limited to 1); the closing line follows at once.
        WholeRunCase{
            "BalanceInFeet",
            {{"m.FFA", free_field_deck("1", "2 0 0 5.0 0 0 0 0 0 1",
                                       {"1 1 4.0 0.45 1.9 5.8E5 6.0E4 0.02",
                                        "2 -100 0.0 0.35 2.1 2.4E6 8.0E5 0.01"})},
             {"m.FFO", {"1 0 0 2 0.05 25.0 400 1 1", "1.0 2.0", "4 1 1 0 0 0 0 0 0 0 0",
                        "6 0 1 1 0 0 1 0 2 0 0"}}},
            0, "",
            {kV5Motion, "FREEFIELD",
             "    1    1    4.0000    0.45001.9000E+005.8000E+056.0000E+04    0.0200",
             "    2 -100    0.0000    0.35002.1000E+002.4000E+068.0000E+05    0.0100",
             "ACCELERATION", "    4  01000011  00000001",
             "STRESS      ", "    6    011001  100",
             "    0"},
            {kV6MotionFeet,
             "FFLMS          2", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+08   6.0000000E+07         0.02000       0",
             "       2       0.3500000       2.1000000   2.4000000E+09   8.0000000E+08         0.01000       0",
             "FFLEFT  ",
             "       1       0       1       4.0000000       1       1       0       0",
             "       2    -100       2       0.0000000       0       0       0       0",
             "FFRMS          2", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+08   6.0000000E+07         0.02000       0",
             "       2       0.3500000       2.1000000   2.4000000E+09   8.0000000E+08         0.01000       0",
             "FFRIGHT ",
             "       1       0       1       4.0000000       1       1       0       0",
             "       2    -100       2       0.0000000       0       0       0       0",
             "FFACCL         1", "       4       0  010011  000000  000001",
             "FFSTRL         1", "       6          001001  000001       1"},
            normal_end(listing("BALANCE", {{"m.FFA", true}, {"m.FFO", true}, {"m.MMA", true},
                                           {"m.MMO", false}}))},

        // The ".FRA" deck has no layers: the conversion ends after the left requests, and the
        // ".FRO", whose counts call for request lines it does not hold, is never read further.
        WholeRunCase{
            "UnbalanceRightDeckWithoutLayers",
            {{"m.FLA", left_deck("1")},
             {"m.FRA", free_field_deck("0", "0 0 0 5.0 0 0 0 0 0 2", {})},
             {"m.FLO", {"0 1 0", "9 0 0 1 0 0 0 1 1 1 1"}},
             {"m.FRO", {"2 2 2 0 0 0 0 2"}}},
            0, "",
            cat({{kV5Motion}, kLeftRows, {"VELOCITY    ", "    9  00001001  00000001", "    0"}}),
            cat({{kV6MotionMetric, "FFLMS          2", kMsolidRuler}, kLeftSoilLines, {"FFLEFT  "},
                 kLeftLayerLines,
                 {"FFVELL         1", "       9       0  001001  000000  000001"}}),
            normal_end(listing("UNBALANCE", {{"m.FLA", true}, {"m.FLO", true}, {"m.FRA", true},
                                             {"m.FRO", true}, {"m.MMA", true}, {"m.MMO", false}}))},

        // A negative layer count in the ".FRA" deck is not 0: the right part still runs, with
        // no right column (no layer rows) but with the right requests of the ".FRO", whose
        // STRESS line ends with 1 whatever f7 to f9 hold.
        WholeRunCase{
            "UnbalanceNegativeRightLayerCount",
            {{"m.FLA", left_deck("1")},
             {"m.FRA", free_field_deck("0", "-1 0 0 5.0 0 0 0 0 0 2", {})},
             {"m.FRO", {"0 0 0 0 0 0 0 1", "11 1 1 0 1 1 0 0 0 0"}}},
            0, "",
            cat({{kV5Motion}, kLeftRows, {"STRESS      ", "   11    110110  100", "    0"}}),
            cat({{kV6MotionMetric, "FFLMS          2", kMsolidRuler}, kLeftSoilLines, {"FFLEFT  "},
                 kLeftLayerLines,
                 {"FFSTRR         1", "      11          101000  101000       1"}}),
            normal_end(listing("UNBALANCE", {{"m.FLA", true}, {"m.FLO", false}, {"m.FRA", true},
                                             {"m.FRO", true}, {"m.MMA", true}, {"m.MMO", false}}))},

        // An ".FLA" deck without layers: the left column writes nothing to either deck, and
        // the right column follows the left requests under the right keywords.
        WholeRunCase{
            "UnbalanceLeftDeckWithoutLayers",
            {{"m.FLA", free_field_deck("0", "0 0 0 5.0 0 0 0 0 0 1", {})},
             {"m.FRA", right_deck("2")},
             {"m.FLO", {"1 0 0 0", "2 0 1 0 0 0 0 0 0 0 0"}}},
            0, "",
            cat({{kV5Motion, "ACCELERATION", "    2  00000011  00000001"}, kRightRows, {"    0"}}),
            {kV6MotionMetric, "FFACCL         1", "       2       0  000011  000000  000001",
             "FFRMS          1", kMsolidRuler, kRightSoilLine, "FFRIGHT ", kRightLayerLine},
            normal_end(listing("UNBALANCE", {{"m.FLA", true}, {"m.FLO", true}, {"m.FRA", true},
                                             {"m.FRO", false}, {"m.MMA", true}, {"m.MMO", false}}))},

        // A ".FFO" first line that runs out before its third value gives no count at all, so
        // the request line after it is never read; the closing line follows both columns.
        WholeRunCase{
            "FirstLineWithoutThreeCountsGivesNoRequests",
            {{"m.FFA", free_field_deck("0", "1 0 0 5.0 0 0 0 0 0 0",
                                       {"1 1 4.0 0.45 1.9 5.8E5 6.0E4 0.02"})},
             {"m.FFO", {"2", "1 0 1 0 0 0 0 0 0 0 0"}},  // one value before the end: not taken
             {"m.MMO", {}}},
            0, "",
            {kV5Motion, "FREEFIELD",
             "    1    1    4.0000    0.45001.9000E+005.8000E+056.0000E+04    0.0200", "    0"},
            {kV6MotionMetric, "FFLMS          1", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
             "FFLEFT  ", "       1       0       1       4.0000000       1       1       0       0",
             "FFRMS          1", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
             "FFRIGHT ", "       1       0       1       4.0000000       1       1       0       0"},
            normal_end(listing("BALANCE", {{"m.FFA", true}, {"m.FFO", true}, {"m.MMA", true},
                                           {"m.MMO", true}}))},

        // A ".FFO" that ends before the request lines its count calls for: the run ends with
        // the end-of-file error on the companion file; the decks keep the block head and the
        // lines written before it, and the V5 deck has no closing line.
        WholeRunCase{
            "RequestLinesMissingEndTheRun",
            {{"m.FFA", free_field_deck("0", "1 0 0 5.0 0 0 0 0 0 0",
                                       {"1 1 4.0 0.45 1.9 5.8E5 6.0E4 0.02"})},
             {"m.FFO", {"2 0 0 0", "1 0 0 1 0 0 0 0 0 0 0"}}},
            24,
            "conv-dravokline: severe (24): end-of-file during read, unit 21, file m.FFO\n"
            "conv-dravokline: at the end of m.FFO, after line 2: \"1 0 0 1 0 0 0 0 0 0 0\"\n",
            {kV5Motion, "FREEFIELD",
             "    1    1    4.0000    0.45001.9000E+005.8000E+056.0000E+04    0.0200",
             "ACCELERATION", "    1  00100001  00000001"},
            {kV6MotionMetric, "FFLMS          1", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
             "FFLEFT  ", "       1       0       1       4.0000000       1       1       0       0",
             "FFRMS          1", kMsolidRuler,
             "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
             "FFRIGHT ", "       1       0       1       4.0000000       1       1       0       0",
             "FFACCL         2", "       1       0  001001  000000  000001"},
            listing("BALANCE", {{"m.FFA", true}, {"m.FFO", true}, {"m.MMA", true},
                                {"m.MMO", false}})}),
    conv_test::CaseName());

}  // namespace
