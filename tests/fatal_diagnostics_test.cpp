// The two lines of a fatal diagnostic, over the balance example with one fault put into it:
// the first line names the error, its unit and its file; the second says where the run
// stood in the user's terms (the file and the line, the card-table row, or what the argument
// is for).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "records/fatal.hpp"
#include "records/last_record_read.hpp"
#include "records/table.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace {

using conv_test::RunResult;
using conv_test::TempDir;

// The lines of the file `name` in `dir` (line feeds, as the examples are written).
std::vector<std::string> file_lines(const TempDir& dir, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream text(dir.read(name));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

void write_lines(const TempDir& dir, const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  dir.write(name, text);
}

// Line `number` (from 1) of the file becomes `text`.
void replace_line(const TempDir& dir, const std::string& name, std::size_t number,
                  const std::string& text) {
  std::vector<std::string> lines = file_lines(dir, name);
  ASSERT_LE(number, lines.size());
  lines[number - 1] = text;
  write_lines(dir, name, lines);
}

// The file keeps its first `count` lines.
void keep_lines(const TempDir& dir, const std::string& name, std::size_t count) {
  std::vector<std::string> lines = file_lines(dir, name);
  ASSERT_LE(count, lines.size());
  lines.resize(count);
  write_lines(dir, name, lines);
}

struct DiagnosticCase {
  const char* name;
  std::string typed;  // at the prompt
  std::vector<std::string> arguments;
  std::function<void(const TempDir&)> fault;  // put into the copied example
  int status;
  std::string first;   // after "conv-dravokline: "
  std::string second;  // after "conv-dravokline: "
};

void PrintTo(const DiagnosticCase& c, std::ostream* os) { *os << c.name; }

class FatalDiagnostics : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(FatalDiagnostics, NameTheErrorAndWhereTheRunStood) {
  const DiagnosticCase& c = GetParam();
  TempDir dir;
  conv_test::copy_example(dir, "balance");
  c.fault(dir);

  const RunResult run = conv_test::run_converter(dir.path(), c.typed, c.arguments);

  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, "conv-dravokline: " + c.first + "\nconv-dravokline: " + c.second + "\n");
}

const std::string kArgumentHint =
    "\" is the mode flag (1 copies the wave values into the decks); the deck name is typed at "
    "the prompt";

INSTANTIATE_TEST_SUITE_P(
    Balance, FatalDiagnostics,
    testing::Values(
        // Header card 8 holds the text 'A'B: read again as a value list, the quoted 'A' has
        // no separator after it.
        DiagnosticCase{"BadValueInAMainModelDeckLine", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { replace_line(dir, "bal.MMA", 8, "'''A''B'"); },
                       59, "severe (59): list-directed I/O syntax error, unit -1, file internal",
                       "after line 8 of bal.MMA: \"'''A''B'\""},
        // The second count card, a whole-line read, finds the end of the deck.
        DiagnosticCase{"MainModelDeckEndsEarly", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { keep_lines(dir, "bal.MMA", 12); },
                       24, "severe (24): end-of-file during read, unit 14, file bal.MMA",
                       "at the end of bal.MMA, after line 12: "
                       "\"5  3  1  1  1  16  0  1  2  2  1  3  3  4  1  5\""},
        // The first line of counts asks for four request lines; the file holds two.
        DiagnosticCase{"CompanionFileEndsAmongItsRequestLines", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { keep_lines(dir, "bal.FFO", 4); },
                       24, "severe (24): end-of-file during read, unit 21, file bal.FFO",
                       "at the end of bal.FFO, after line 4: \"1  1  0  0  1  0  0  0  0  0  0\""},
        // The deck asks for two header lines before the wave values.
        DiagnosticCase{"WaveFileEndsAmongItsHeaderLines", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { keep_lines(dir, "balwave.dat", 1); },
                       24, "severe (24): end-of-file during read, unit 33, file balwave.dat",
                       "at the end of balwave.dat, after line 1: "
                       "\"BALANCE EXAMPLE - SYNTHETIC INPUT ACCELERATION IN GAL\""},
        // A wave step of 100.0 does not fit the F10.7 field of row 7, which the free-field
        // conversion writes and the main-model conversion reads back.
        DiagnosticCase{"CardImageReadBack", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.FFA", 5, "64  0  40  40  100.0  1.0  0.0  2");
                       },
                       64, "severe (64): input conversion error, unit -1, file internal",
                       "in row 7 of the card table, written from bal.FFA: "
                       "\"   64**********    0    0    0\""},
        // Ten frequency intervals: the tenth pair of the interval line is past FRKINT. The
        // index comes from the line last read, which the second line shows.
        DiagnosticCase{"BoundsErrorAtTheLineLastRead", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMA", 10, "20.0  10");
                         replace_line(dir, "bal.MMA", 11, "1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10");
                       },
                       152,
                       "severe (408): (2): index 1 of table FRKINT has value 10, above its "
                       "upper bound 9",
                       "after line 11 of bal.MMA: \"1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10\""},
        // The strut's second node is past the coordinate table, which the spring material
        // table meets after the last node card: the second line names the spring card.
        DiagnosticCase{"SpringNodePastTheCoordinateTable", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMA", 39,
                                      "9  13   0  100000   0  4  0.0  0.0  0.0  0.0  0.0");
                       },
                       152,
                       "severe (408): (2): index 1 of table XORD has value 100000, above its "
                       "upper bound 99999",
                       "the second node of spring 1, from line 39 of bal.MMA"},
        // The deck ends right after the lines that the companion files are read between:
        // the end names the deck's last line with its text, though the ".MMO" was read last.
        DiagnosticCase{"DeckEndsAfterTheCompanionFilesAreRead", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { keep_lines(dir, "bal.MMA", 19); },
                       24, "severe (24): end-of-file during read, unit 14, file bal.MMA",
                       "at the end of bal.MMA, after line 19: \"10.0  0.05  1.0  0.0\""},
        // A wave record layout that fails when the values are written names the header card
        // 8 that gave it (a layout with a comma is quoted twice, since the card's value is
        // parsed a second time): of the main-model deck, or of the free-field deck when the
        // main-model card is blank (the layout then fails the read of the wave file first,
        // which ends that read only).
        DiagnosticCase{"WaveLayoutOfTheMainModelDeck", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) { replace_line(dir, "bal.MMA", 8, "\"'(X,8F9.0)'\""); },
                       62, "severe (62): syntax error in format, unit 61, file bal.v5tqin",
                       "the wave record layout \"(X,8F9.0)\" from line 8 of bal.MMA"},
        DiagnosticCase{"WaveLayoutOfTheFreeFieldDeck", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMA", 8, "' '");
                         replace_line(dir, "bal.FFA", 8, "'(8I9)'");
                       },
                       61, "severe (61): format/variable-type mismatch, unit 61, file bal.v5tqin",
                       "the wave record layout \"(8I9)\" from line 8 of bal.FFA"},
        DiagnosticCase{"WaveLayoutMakingARecordTooLong", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMA", 8, "\"'(1000000X,F9.0)'\"");
                       },
                       66, "severe (66): output statement overflows record, unit 61, file bal.v5tqin",
                       "the wave record layout \"(1000000X,F9.0)\" from line 8 of bal.MMA"},
        // Values taken from a known line name it when they fail as an index later: the node
        // of a spring card, met after the node cards; a layer's material reference, whose
        // row 100 holds "FREEFIELD"; the count of output-control values of a companion's first
        // line, met at its second line after the deck's property-control line.
        DiagnosticCase{"SpringNodeZero", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMA", 39, "9  13   0  0   0  4  0.0  0.0  0.0  0.0  0.0");
                       },
                       152,
                       "severe (408): (3): index 1 of table XORD has value 0, below its lower "
                       "bound 1",
                       "the second node of spring 1, from line 39 of bal.MMA"},
        DiagnosticCase{"LayerNamingARecordPastTheMaterialTable", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.FFA", 19, "1     1  4.0  40.0   0.0  0.0    0.0    0.0");
                       },
                       64, "severe (64): input conversion error, unit -1, file internal",
                       "material record 40, named by the layer on line 19 of bal.FFA: "
                       "\"1     1  4.0  40.0   0.0  0.0    0.0    0.0\""},
        DiagnosticCase{"CompanionAnnouncingTwentyOneValues", "bal.MMA\n", {"1"},
                       [](const TempDir& dir) {
                         replace_line(dir, "bal.MMO", 1, "2  1  1  21  0.05  25.0  400  4  1");
                       },
                       152,
                       "severe (408): (2): index 1 of table PRVAL has value 21, above its upper "
                       "bound 20",
                       "the count of output-control values on line 1 of bal.MMO: "
                       "\"2  1  1  21  0.05  25.0  400  4  1\""},
        // A shown line is cut at a character boundary: the "é" in bytes 80 and 81 is left
        // out whole. A C1 control character shows as "?", as a UTF-8 character (C2 85) and
        // as a byte alone (85); other characters ("ü") pass.
        DiagnosticCase{"ShownLineCutAtACharacterAndC1ControlsHidden",
                       "\xC2\x85\x85\xC3\xBC" + std::string(74, 'a') + "\xC3\xA9" +
                           std::string(3000, 'a') + "\n",
                       {"1"}, [](const TempDir&) {}, 59,
                       "severe (59): list-directed I/O syntax error, unit 5, file stdin",
                       "at line 1 of stdin: \"??\xC3\xBC" + std::string(74, 'a') + "\""},
        // An unquoted name longer than 2049 characters cannot be a value; the line shows its
        // first 80 columns.
        DiagnosticCase{"OverlongDeckNameAtThePrompt", std::string(3000, 'a') + "\n", {"1"},
                       [](const TempDir&) {}, 59,
                       "severe (59): list-directed I/O syntax error, unit 5, file stdin",
                       "at line 1 of stdin: \"" + std::string(80, 'a') + "\""},
        // A refused open gives the system's reason: a base name of 249 characters makes the
        // V5 deck's name 256 bytes, one more than a name in a folder may have.
        DiagnosticCase{"OutputNameTooLongForItsFolder", std::string(249, 'm') + ".MMA\n", {"1"},
                       [](const TempDir&) {}, 43,
                       "severe (43): file name specification error, unit 61, file " +
                           std::string(249, 'm') + ".v5tqin",
                       "the system refused the open: File name too long"},
        DiagnosticCase{"DeckNameGivenAsTheArgument", "bal.MMA\n", {"bal.MMA"}, [](const TempDir&) {}, 64,
                       "severe (64): input conversion error, unit -1, file internal",
                       "the argument \"bal.MMA" + kArgumentHint},
        DiagnosticCase{"BlankArgument", "bal.MMA\n", {"  "}, [](const TempDir&) {}, 24,
                       "severe (24): end-of-file during read, unit -1, file internal",
                       "the argument \"" + kArgumentHint}),
    conv_test::CaseName());

// The shown line stays one line: a tab shows as a blank, any other control character as "?".
// The end of a file met after another file was read last still shows the file's last line,
// and with no unit left open nothing has been read.
TEST(FatalDiagnosticPlaces, ShowTheLineOrTheLineCount) {
  TempDir dir;
  const std::string deck = (dir / "deck").string();
  const std::string other = (dir / "other").string();
  dir.write("deck", "7\n\t12x\x01" + std::string(100, 'y') + "\n");
  dir.write("other", "first\n");
  conv::open_for_reading(14, deck);
  conv::open_for_reading(24, other);
  std::int32_t value = 0;
  conv::read_list(14, {value});

  const conv::FatalError bad = conv_test::caught([&] { conv::read_list(14, {value}); });
  EXPECT_EQ(bad.text, "input conversion error, unit 14, file " + deck);
  EXPECT_EQ(bad.detail, "at line 2 of " + deck + ": \" 12x?" + std::string(75, 'y') + "\"");

  std::string record;
  ASSERT_TRUE(conv::read_record(24, record));
  const conv::FatalError end = conv_test::caught([&] { conv::read_list(14, {value}); });
  EXPECT_EQ(end.text, "end-of-file during read, unit 14, file " + deck);
  EXPECT_EQ(end.detail, "at the end of " + deck + ", after line 2: \" 12x?" + std::string(75, 'y') + "\"");

  const conv::FatalError bound = conv_test::caught([] { conv::check_index("KINT", 1, 10, 1, 9); });
  EXPECT_EQ(bound.detail, "after line 1 of " + other + ": \"first\"");
  conv::close_all_units();
  EXPECT_EQ(conv_test::caught([] { conv::check_index("KINT", 1, 10, 1, 9); }).detail,
            "before any line was read");
}

}  // namespace

namespace {

// A line as a diagnostic shows it: its first 80 bytes, cut back to the start of a UTF-8
// character that byte 81 continues, then quoted with every control character and every byte
// outside a valid UTF-8 character as "?".
struct ShownLineCase {
  const char* name;
  std::string record;
  std::string shown;  // without the quotation marks
};

void PrintTo(const ShownLineCase& c, std::ostream* os) { *os << c.name; }

class ShownLines : public testing::TestWithParam<ShownLineCase> {};

TEST_P(ShownLines, AreCutAtACharacterAndShowNoControl) {
  const ShownLineCase& c = GetParam();
  EXPECT_EQ(conv::quoted_line(conv::shown_columns(c.record)), "\"" + c.shown + "\"");
}

const std::string a77(77, 'a');
const std::string a78(78, 'a');
const std::string a79(79, 'a');

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, ShownLines,
    testing::Values(
        ShownLineCase{"TwoByteCharacterEndingAtByte80", a78 + "\xC3\xA9z", a78 + "\xC3\xA9"},
        ShownLineCase{"TwoByteCharacterAcrossByte80", a79 + "\xC3\xA9z", a79},
        ShownLineCase{"ThreeByteCharacterEndingAtByte80", a77 + "\xE2\x82\xAC" + "z", a77 + "\xE2\x82\xAC"},
        ShownLineCase{"ThreeByteCharacterAcrossByte80", a78 + "\xE2\x82\xAC" + "z", a78},
        ShownLineCase{"FourByteCharacterAcrossByte80", a77 + "\xF0\x9F\x98\x80" + "z", a77},
        // Continuation bytes without a first byte are no character: the cut stays at 80.
        ShownLineCase{"StrayContinuationBytesAcrossByte80", a79 + "\xA0\xA0z", a79 + "?"},
        ShownLineCase{"C0DeleteAndC1Controls", "a\x01" "b\x7F" "c\xC2\x85" "d\x9B" "e", "a?b?c?d?e"},
        ShownLineCase{"TabAsABlankAndTrailingBlanksRemoved", "\tx \t ", " x"},
        ShownLineCase{"PrintableCharactersPass", "\xC2\xA0\xC3\xBC\xE6\x97\xA5\xF0\x9F\x98\x80",
                      "\xC2\xA0\xC3\xBC\xE6\x97\xA5\xF0\x9F\x98\x80"},
        // Bytes that never begin a character, an overlong form, a surrogate and a cut
        // sequence each show one "?" a byte.
        ShownLineCase{"InvalidBytes", "\xFF" "a\xC0\xAF" "b\xED\xA0\x80" "c\xE2\x82", "?a??b???c??"}),
    conv_test::CaseName());

}  // namespace
