// Whole-model runs of the two example models of examples/: each run copies the model's decks
// into a fresh folder, runs the real converter there with the deck name on standard input, and
// compares the V5 deck, the V6 deck, the listing, the console, standard error and the exit
// status byte for byte with the files under tests/expected/.
//
// The expected files were worked out from the decks by the conversion rules, line by line and
// column by column (layout text, field widths, rounding, keyword padding, order of blocks and
// the conditions that write or leave out a line), each field rebuilt independently of the
// converter from the layout it is written with. What was checked, per section:
//
// Console and exit. The prompt " 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)" and
//   " Normal End --- CONV-DRAVOKLINE", each a free-format record with its leading blank, CR LF
//   ends; nothing on standard error; status 0. Without the wave file the five-record box comes
//   between them: one blank; two blanks and 58 "+"; four blanks, "WARNING... wave-data file
//   (balwave.dat) is not exist !"; seven blanks, "!!! (WITHOUT MOTION WAVE) !!!"; the "+" line.
//
// Listing. (/,3A,/) balance line with BALANCE or UNBALANCE; the probe lines "(3X,A)" in the
//   order .FFA .FFO .MMA .MMO, or .FLA .FLO .FRA .FRO .MMA .MMO; (/,/,A,/) "OUTPUT FILE FOR
//   Tessaquint/2D :" and the two deck names; then what the main-model conversion adds: nothing
//   for BALANCE, the beam warning box for UNBALANCE (NSDBM 1 with NBEAM 1: one blank, two
//   blanks and 65 "+", four blanks and the 66-character message with its trailing blank, the
//   "+" line), the missing-wave-file box in the run without balwave.dat; (/,/,3A,/) wave line
//   with EART or SINE; for EART only, "(3X,A,/)" with balwave.dat; (/,9A) end message.
//
// V5 head. Comment line; "(A,3X,5A5)" CONTROL line, YES right-aligned in 5-column fields;
//   "(I5,I10,I30)" 1 1 0. Rows 1 to 8: free-field data is present in both models, so row 1
//   (KEY4 DYNA, the 56 characters after it, unit code) and the wave rows 7 and 8 are those of
//   the free-field deck (bal.FFA; unb.FRA, the last deck with layers): metric code 0 -> 1,
//   feet code 1 -> 2. Row 2 counts (12I5); row 3 NNODE, NODEB (BALANCE 17; UNBALANCE
//   IBND1(3) = 2 gives 11 + 1 - 3 = 9), IBND1, IBND2; row 4 (3I5,9F10.4) with XMAS (0.0 ->
//   0.5) and RB7 (0.65, or 0 -> 0.65 in single precision, both 0.6500); row 5 (5I5,F10.2,I5)
//   with the layer counts 3 0 0 and 0 3 2, FFOPT, FFSIDE as read (0, and 2), XFF 10.00 and
//   40.00; row 6 LEFT (IBND1(1) = 2) and RIGHT (IBND1(2) = 2, side switch 2); row 7 DTWV
//   with seven decimals, RCFLAG 0; row 8 RFLAG 0.0 (X9 1.0) and 1.0 (X9 0.5), X9 one decimal.
//
// Frequency and output-control rows. Row 9 with the main deck's FQ and NFK and the frequency
//   option as third field (1; 2 from unb.MMO, which rewrites the row), interval rows up to the
//   first blank row; a one-blank line; rows 92 to 95: KB6, NOVAL of the .MMO (3; 0 for
//   unb.MMO, whose NOVAL 0 still rewrites the row) and 1 after five blanks; the twelve KFOUT
//   counts by kind (.FFO/.FLO/.FRO per kind); the four .MMO counts; FFR1 FFR2 FFI from the last
//   file with NOVAL 1 or more (bal.MMO 0.05 25 400; unb.FLO 0.02 20 300).
//
// V6 head. Rulers (96 characters); the unit line "(A,F10.5,A)" with 9.80000 m/s/s or
//   32.20000 lb/s/s; TITLE with the title's leading blank kept and trailing blanks removed;
//   OUTPUT, MODE, CMPLXG, GSQUAD; TYPE "(2A8,F16.5)" with "DYNA    "; BOUND; BOUNDQ3 (BQ3 0
//   and 1, then QB5 before QB4); MASCTRL; TRAVCTRL; ETBCTRL; FFCTRL "(A8,4I8,1P,E8.1,2I8)":
//   BALANCE FFSIDE 0 -> 1 and both counts LAY(1) = 3, UNBALANCE 3 2 with side 2, 1.0E+01 and
//   4.0E+01; INPWV and its "+" line with the values read back from rows 7 and 8; FRQCTRL with
//   the frequency option (1; 2), one "+" line per interval, RDMBASE 0, ruler.
//
// Boundary lists. V5 "(16I5)": the list, then the numbers 1..n for lists 1 and 2, then list 3;
//   the skipped second copies and the NSKIP line of unb.MMA are not taken. V6 BDFEML BDFFL
//   BDFEMR BDFFR BDBASE in "(A8,11I8)" (no list over 11 nodes, so no "+" lines), ruler.
//
// Property and output control. PROPCTRL "(A8,2I8,4F8.3,2I8)" 0, NPROP, 5.000, RB7 three
//   times, 1, 0 and one "+" line of NPROP values in F8.4; V5 "(8F10.4)" line. OPCTRL with
//   NOMAX (3; 2), the "+" line of FFR1 FFR2 (F16.7) and FFI as read back from row 95, the "+"
//   line of the second-line values (bal.MMO 1.0 0.0 10.0; unb.FLO 1.0 5.0); the same values
//   in one V5 "(8F10.4)" line.
//
// Main-model requests. V5 names with their trailing blanks ("VELOCITY    ", "STRESS      "),
//   V6 "(A6,2X,I8)" ACCELE/VELOCI/DISPLA heads; every digit group worked out from the flags:
//   acceleration 0,f1,mx(f3,f4,f5),0,0,0,f2,1 | 0,f6,mx(f8,f9,f10),0,0,0,f7,1 in V5 and the
//   six-digit groups with six zeros between and I16.6 (ten blanks, 000000) at the end in V6;
//   velocity and displacement mx(f1..f3), mx(f4..f6); displacement parsed twice (N, S and six
//   flags), the first parse's 2 in f1 being replaced; stress V5 "(I5,4X,6I1,2X,3I1)" ending
//   100; no zero-count kind written (unb.MMO has no velocity request).
//
// Property sets. V6 PROPERTY block: "(3I8,A40)" with the name right-aligned to column 64, the
//   fixed -4.00..1.00 line, both curves in F8.4. V5 (after the void line): PROPERTY, the name
//   rows "(I5,A)", first curves 1.000 for exactly 1.0 and .dddd for values below 1.0, second
//   curves "(11F5.2)" with 10.80 to 23.00 filling their fields; row 32 blank, not copied.
//
// Materials and elements. V5 MATERIAL lines "(I3,2X,F10.4,1P,3E10.4,0P,2F10.4,1P,E10.3,0P,
//   F5.2)"; ELEMENT. Solids "(5I5,I2,I3,I10)", beams "(6I5,I10)" with -2, spring "(2I5,3I10)"
//   with nodes 2 and 4 and -3, fourth group "(I5,2I10,I5,I10)" with nodes 3 and 5 and -4, void
//   "(6I5)". V6 SOLID lines with the seventh integer twice and 0 0 0; MSOLID 2 (materials 1
//   and 2) in card-image order, S3MV and GMV times 1000 in feet; BEAM lines naming nodes 3 and
//   5; MBEAM 1 with its two rulers and the pair (E32.7 for GMV, RINM in 1PE16.7, EFAMX twice);
//   SPRING with running numbers 1 and 2; VOID only for UNBALANCE (QB4 1.0 gives BQ3 1).
//
// Nodes, springs, ties, input point. V5 "(I5,2F10.4,I5,F10.4)" or with 1PE10.3 for a mass;
//   V6 node codes 2 -> 3, 1 -> 1, 4 -> 13 on a fourth-group node, 102 and 101 by their last
//   digit; CMASS: digit 0 in the first line form (times 1000 in feet: 800.0000000), digit 4 as
//   zeros with a "+" line ending in column 40. MSPRG: the strut has length 6.0 and factor 1.0,
//   so KSCD 1 and AKX 2.0E+04, AKZ 1.0E+03; the anchor factor 0.0 leaves 1.5E+05 and 3.0E+06
//   with KSCD 0; the joints show AKRY and XLMRY only. MPC: the base slab's two pairs repeat
//   first nodes 6 and 7 and are dropped (12), the wall pairs give 6; ties name the second node
//   first. IPPONT 1 with 1 2 3 (X9 exactly 1.0) and 1 3 1 (RFLAG 1.0).
//
// Motion. V5 "(A,2X,A)" MOTION line with "  FILE-NAME: " and the name; the 72-character title;
//   V6 "(A8,A24)" header with the title cut to 24 characters. Copied values: the V5 card
//   "(2F10.4,6X,A24,2I5)" ends after the format in column 50 (trailing blanks included), the
//   V6 line "(2F16.7,A4,4X,A24)" likewise; the 40 values, largest magnitude 161.9, give K 3 and
//   the layout (8f9.4) for five lines of eight in both decks, while the motion lines still show
//   (8F9.0). By name, and without the wave file: the V5 card adds 79 and NHEAD 2, the V6 deck
//   steps back over the header and writes "(A8,A24,A56,I8)" with the name right-aligned in 56
//   columns and 0, then the same data line; no values. SINE: V5 "(2F10.4,A4)" 0.2000 0.1000
//   SINE, V6 6.4400002 and 3.2200001 (times 32.2 in single precision) and SINE; the header
//   line stays.
//
// Stress requests. Elements grouped by the counts (BALANCE 4 solid, 6 beam, 9 spring and 10
//   fourth group together under STSPRG 2; UNBALANCE 1, 4, and 6 alone under STSPRG 1); STSOLD
//   "(I8,8X,2(2X,I1,I2.2,I3.3),I8)", STBEAM f3..f6 as 01 and single digits and 0, STSPRG f5,
//   f6 and f3 as 1, 01, 01 and 0, each ending with 1 in an I16.
//
// Free-field columns. V5 FREEFIELD and the 10-column layer rows, layers 1 and 2 carrying the
//   material-table records they refer to (first value 1.0 and 2.0), the rock layer its own
//   values. V6 FFLMS/FFLEFT then FFRMS/FFRIGHT from the same rows for BALANCE; for UNBALANCE
//   FFLMS/FFLEFT (3 layers), the left requests, then FFRMS/FFRIGHT (2 layers). Soil lines
//   with S3MV and GMV times 1000 in feet; layer heads are the 8-character keyword alone
//   ("FFLEFT  ", "FFRIGHT "); layer lines marker -100 and m 0 for the rock, else 0 and the set
//   number twice.
//
// Free-field requests and end. BALANCE from bal.FFO under FFACCL, FFVELL, FFDSPL, FFSTRL with
//   the V6 groups of "(2I8,3(2X,6I1))" (no I16.6 field) and the left-side stress ending with
//   max(f7,f8,f9) = 1 in both decks. UNBALANCE: FFACCL and FFSTRL from unb.FLO (after its
//   second line), the right column, then all four right kinds from unb.FRO because unb.MMO
//   has requests: FFACCR 1, FFVELR 0, FFDSPR 1, FFSTRR 0 (V5 names without lines for the zero
//   counts). V5 ends with "    0".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"

namespace {

namespace fs = std::filesystem;

using conv_test::run_converter;
using conv_test::TempDir;

const fs::path kExamples = fs::path(CONV_SOURCE_DIR) / "examples";
const fs::path kExpected = fs::path(CONV_SOURCE_DIR) / "tests" / "expected";

std::string read_expected(const std::string& relative) {
  std::ifstream f(kExpected / relative, std::ios::binary);
  if (!f) {
    ADD_FAILURE() << "expected file missing: " << (kExpected / relative).string();
    return {};
  }
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> split_records(const std::string& text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      records.push_back(text.substr(start));
      break;
    }
    records.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

// Byte-for-byte comparison; on a difference the message names the first record that differs,
// so that a failure points at one line of a deck rather than at two long texts.
void expect_same_bytes(const std::string& what, const std::string& actual,
                       const std::string& expected) {
  if (actual == expected) return;
  std::vector<std::string> got = split_records(actual);
  std::vector<std::string> want = split_records(expected);
  std::size_t line = 0;
  while (line < got.size() && line < want.size() && got[line] == want[line]) ++line;
  std::ostringstream message;
  message << what << " differs at line " << line + 1 << "\n  actual:   ";
  if (line < got.size()) message << '"' << got[line] << '"';
  else message << "<end of file after " << got.size() << " lines>";
  message << "\n  expected: ";
  if (line < want.size()) message << '"' << want[line] << '"';
  else message << "<end of file after " << want.size() << " lines>";
  if (line >= got.size() && line >= want.size()) message << "\n  (line ends differ)";
  ADD_FAILURE() << message.str();
}

struct ExampleRun {
  const char* name;                  // test name
  const char* folder;                // folder under examples/
  std::vector<std::string> inputs;   // files of the folder copied into the run's folder
  std::string base;                  // base name of the model
  std::vector<std::string> args;     // command-line arguments
  const char* v5;                    // expected files, relative to tests/expected/
  const char* v6;
  const char* listing;
  const char* console;
};

void PrintTo(const ExampleRun& run, std::ostream* os) { *os << run.name; }

const std::vector<std::string> kBalanceDecks = {"bal.MMA", "bal.MMO", "bal.FFA", "bal.FFO"};

std::vector<std::string> with(std::vector<std::string> files, const std::string& more) {
  files.push_back(more);
  return files;
}

class ExampleModelRun : public testing::TestWithParam<ExampleRun> {};

TEST_P(ExampleModelRun, WritesTheExpectedDecksListingAndConsole) {
  const ExampleRun& run = GetParam();
  TempDir dir;
  for (const std::string& file : run.inputs)
    fs::copy_file(kExamples / run.folder / file, dir / file);

  auto result = run_converter(dir.path(), run.base + ".MMA\n", run.args);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  expect_same_bytes("console", result.out, read_expected(run.console));
  expect_same_bytes(run.base + ".v5tqin", dir.read(run.base + ".v5tqin"), read_expected(run.v5));
  expect_same_bytes(run.base + ".v6tqin", dir.read(run.base + ".v6tqin"), read_expected(run.v6));
  expect_same_bytes(run.base + ".lst", dir.read(run.base + ".lst"), read_expected(run.listing));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleModelRun,
    testing::Values(
        // Argument 1: the 40 values of balwave.dat are copied into both decks.
        ExampleRun{"BalanceWaveValuesCopied", "balance", with(kBalanceDecks, "balwave.dat"),
                   "bal", {"1"},
                   "balance/bal.v5tqin", "balance/bal.v6tqin", "balance/bal.lst",
                   "balance/console.txt"},
        // No argument: the motion refers to balwave.dat by name; listing and console as above.
        ExampleRun{"BalanceWaveFileByName", "balance", with(kBalanceDecks, "balwave.dat"),
                   "bal", {},
                   "balance_by_name/bal.v5tqin", "balance_by_name/bal.v6tqin", "balance/bal.lst",
                   "balance/console.txt"},
        // Argument 1 without the wave file: the warning box on the console and in the listing,
        // and the motion of both decks as in the run by name.
        ExampleRun{"BalanceWaveFileMissing", "balance", kBalanceDecks,
                   "bal", {"1"},
                   "balance_by_name/bal.v5tqin", "balance_by_name/bal.v6tqin",
                   "balance_missing_wave/bal.lst", "balance_missing_wave/console.txt"},
        // Left and right free-field decks, feet units, a sine wave; run without argument.
        ExampleRun{"UnbalanceSineWave", "unbalance",
                   {"unb.MMA", "unb.MMO", "unb.FLA", "unb.FLO", "unb.FRA", "unb.FRO"},
                   "unb", {},
                   "unbalance/unb.v5tqin", "unbalance/unb.v6tqin", "unbalance/unb.lst",
                   "unbalance/console.txt"}),
    conv_test::CaseName());

}  // namespace
