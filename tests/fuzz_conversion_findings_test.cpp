// Whole conversions that the conversion fuzz target found to misbehave, kept as end-to-end
// runs of the real converter on the smallest decks that show each fault.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "main_model_helpers.hpp"

using conv_test::crlf;
using conv_test::RunResult;
using conv_test::TempDir;
using conv_test::blanks;
using mm_test::deck;
using conv_test::concat;
using mm_test::kRuler;
using mm_test::kV5Opening;

namespace {

// Runs the converter in `dir` with its processor time bounded: the limit is inherited by the
// converter's process, so a run that loops on is killed (status 128 + SIGXCPU) and the test
// fails instead of waiting for it.
RunResult run_bounded(const TempDir& dir, const std::string& input) {
  constexpr rlim_t kSecondsForOneRun = 20;
  rlimit saved{};
  getrlimit(RLIMIT_CPU, &saved);
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto seconds_used = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec);
  rlimit bounded = saved;
  bounded.rlim_cur = seconds_used + kSecondsForOneRun;
  if (saved.rlim_max != RLIM_INFINITY && bounded.rlim_cur > saved.rlim_max) {
    bounded.rlim_cur = saved.rlim_max;
  }
  setrlimit(RLIMIT_CPU, &bounded);
  RunResult result = conv_test::run_converter(dir.path(), input);
  setrlimit(RLIMIT_CPU, &saved);
  return result;
}

// A free-field deck without layers, property sets or material table: it leaves row 5 with
// zero layer counts, so the main-model deck gives the title and the wave cards.
const std::string kFreeFieldDeck =
    deck({"'FF'", "'FF TEXT'", "0", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "1 0 2 2 0.01 1.0 0.0 0", "SINE",
          "NONE", "'(8F9.0)'", "1.0 20.0 0", "0.0 0"});

// The main-model deck up to its property-control line: no boundary list, no element, no
// node, no property set; count card B asks for 2147483647 strain-dependent beam materials.
std::vector<std::string> main_deck_up_to_property_control(const std::string& nmat) {
  return {"1",
          "'KEYTITLE'",
          "'T72'",
          "0 0.5",
          "1 0 2 2 0.01 1.0 0.0 0",
          "SINE",
          "NONE",
          "'(8F9.0)'",
          "1.0",
          "20.0 0",
          "0.0 0",
          "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + nmat,
          "0 0 2147483647 0.0 0.0 0 0.0 0 0",
          "0.0"};
}

// The V5 deck up to the output-control card images. Without free-field data rows 1, 7, 8
// and 9 come from the header cards: KEY4 "KEYT", TITLE56 "ITLE", the feet system (2);
// NWV 1, DTWV 0.01, RCFLAG 0; MWV 2, NDATA 2, RFLAG 0.0 (X9 is 1.0); FQ 20.0, no interval.
// Row 4 carries XMAS 0.5 and RB7 0.65 (0 on the card); row 5 XFF 5.0 (0 in row 5); row 6
// stays blank (no boundary code of 2 or more). Rows 92 to 94 hold the output control of a
// model without companion files: KB6 0 and 1; twelve zero counts; four zero counts.
std::vector<std::string> v5_up_to_output_control(const std::string& nmat_field) {
  return concat({kV5Opening,
              {"KEYTITLE" + blanks(52) + "    2",
               "    0    0    0    0    0    0    0    0    0    0" + nmat_field,
               "    0    1    0    0    0    0    0    0",
               "    0    0    0    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
               "    0    0    0    0    0      5.00    0",
               "",
               "    1 0.0100000    0    0    0",
               "    2    2       0.0       1.0",
               "   20.0000    0    1",
               " ",
               "    0    0    0    0    0         1",
               "    0    0    0    0    0    0    0    0    0    0    0    0",
               "    0    0    0    0"}});
}

// The V6 deck up to the output-control keyword: the feet system (gravity 32.2), FFN 0 and
// FFSIDE 0 made 1, then FRQCTRL with no interval, the two rulers (after RDMBASE and after
// the empty boundary lists), PROPCTRL with no value and OPCTRL with no value.
std::vector<std::string> v6_up_to_output_control() {
  const std::vector<std::string> head = mm_test::v6_head(
      {"#   feet, tom, sec  32.20000 lb/s/s",
       "TITLE   ITLE",
       "TYPE    KEYT            32.20000",
       "BOUND          0       0       0       0       0       0",
       "BOUNDQ3        0       0.0000000       0.0000000",
       "MASCTRL        0.5000000",
       "FFCTRL         0       0       0       1 5.0E+00       0      50",
       "INPWV          1       0.0100000               0       0",
       "+              2       2            0.00            0.00            1.00"});
  return concat({head,
              {"FRQCTRL          20.0000       0       1       0", "RDMBASE        0", kRuler, kRuler,
               "PROPCTRL       0       0   5.000   0.650   0.650   0.650       1       0",
               "OPCTRL         2       0       0       0       0       0       1       0       0"}});
}

const std::string kEndOfMainDeck =
    "conv-dravokline: severe (24): end-of-file during read, unit 14, file m.MMA\n";

// The strain-dependent beam materials: a head line read directly and, for a point count N
// of 1 or more, three groups of N / 10 lines (rounded up) passed over. At the end of the deck
// a head line is passed over and N keeps its value, so every further material does the
// same. A count of 2147483647 such materials read the end of the deck that many times, for
// minutes, before the run went on; it must go on at once, to the same end.
struct StrainDependentCase {
  const char* name;
  std::vector<std::string> main_deck;
  int status;
  std::string err;
  std::string console;
  std::vector<std::string> listing;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const StrainDependentCase& c, std::ostream* out) { *out << c.name; }

class FuzzFindingsStrainDependentMaterials : public testing::TestWithParam<StrainDependentCase> {};

TEST_P(FuzzFindingsStrainDependentMaterials, EndOfTheDeckEndsThemAtOnce) {
  const StrainDependentCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", kFreeFieldDeck);
  dir.write("m.MMA", deck(c.main_deck));

  const RunResult r = run_bounded(dir, "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, c.console);
  EXPECT_EQ(dir.read("m.lst"), crlf(c.listing));
  EXPECT_EQ(dir.read("m.v5tqin"), crlf(c.v5));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf(c.v6));
}

// The listing of a run that ends normally with the wave key "SINE": no name line follows
// the wave line.
const std::vector<std::string> kListingOfNormalEnd =
    concat({mm_test::kListingUpToOutputNames,
         {"", "", "WAVE FILE NAME : ( SINE )", "", "", "Normal End --- CONV-DRAVOKLINE"}});

INSTANTIATE_TEST_SUITE_P(
    MainModel, FuzzFindingsStrainDependentMaterials,
    testing::Values(
        // Nothing follows the property-control line and nothing else needs a deck line: the
        // conversion ends normally. After "ELEMENT" come "NODAL POINT" and "NODE" with 0,
        // then the analytic motion: the name NONE, the title T72, the SINE card with WVR1 1.0
        // and WVR2 0.0, on the V6 line multiplied by 32.2 in single precision.
        StrainDependentCase{
            "DeckEndsBeforeTheFirstHeadLine",
            main_deck_up_to_property_control("0"),
            0,
            "",
            mm_test::kNormalConsole,
            kListingOfNormalEnd,
            concat({v5_up_to_output_control("    0"),
                 {"ELEMENT", "NODAL POINT", "MOTION    FILE-NAME: NONE", "T72",
                  "    1.0000    0.0000SINE", "    0"}}),
            concat({v6_up_to_output_control(),
                 {"NODE           0", "MOTION  " + blanks(21) + "T72",
                  "      32.2000008       0.0000000SINE"}})},
        // Head lines with a point count of 0 or less pass over nothing; after the last line
        // of the deck the remaining materials change nothing either.
        StrainDependentCase{
            "DeckEndsAfterHeadLinesWithoutPoints",
            concat({main_deck_up_to_property_control("0"), {"1 0", "2 -3"}}),
            0,
            "",
            mm_test::kNormalConsole,
            kListingOfNormalEnd,
            concat({v5_up_to_output_control("    0"),
                 {"ELEMENT", "NODAL POINT", "MOTION    FILE-NAME: NONE", "T72",
                  "    1.0000    0.0000SINE", "    0"}}),
            concat({v6_up_to_output_control(),
                 {"NODE           0", "MOTION  " + blanks(21) + "T72",
                  "      32.2000008       0.0000000SINE"}})},
        // With one material card the first material card, a whole-line read, meets the end
        // of the deck after the "MATERIAL" line: error 24.
        StrainDependentCase{"DeckEndsBeforeTheMaterialCard",
                            main_deck_up_to_property_control("1"),
                            24,
                            kEndOfMainDeck,
                            mm_test::kPromptOnly,
                            mm_test::kListingUpToOutputNames,
                            concat({v5_up_to_output_control("    1"), {"MATERIAL"}}),
                            v6_up_to_output_control()},
        // The last head line gives the point count 5 and its second value meets the end: N
        // stays 5, and the first of its 3 lines to pass over ends the run with error 24.
        StrainDependentCase{"LastHeadLineGivesAPointCount",
                            concat({main_deck_up_to_property_control("0"), {"5"}}),
                            24,
                            kEndOfMainDeck,
                            mm_test::kPromptOnly,
                            mm_test::kListingUpToOutputNames,
                            v5_up_to_output_control("    0"),
                            v6_up_to_output_control()}),
    [](const testing::TestParamInfo<StrainDependentCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
