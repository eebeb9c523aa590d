// The run driver, end to end: the real converter binary in a temporary model folder, the
// deck name on standard input, and the listing, the console, standard error, the exit status
// and the files left behind compared byte for byte.
//
// The models are the smallest decks the conversions take whole: free-field decks without
// layers, property sets or material table, and a main-model deck without elements, nodes
// or boundary lists. Their conversions write nothing to the listing but the missing-wave-file
// box, so the listing is the driver's frame around the wave key of the main-model deck.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "driver/run.hpp"
#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"
#include "records/fatal.hpp"

namespace {

namespace fs = std::filesystem;
using conv_test::crlf;
using conv_test::run_converter;
using conv_test::RunResult;
using conv_test::TempDir;
using conv_test::blanks;
using conv_test::concat;
using conv_test::lines_of;
using conv_test::entries_of;
using conv_test::message_box;
using conv_test::kStopNote;
using mm_test::missing_wave_box;

using Lines = std::vector<std::string>;

const std::string kPrompt = " 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)";
const std::string kConsoleEnd = " Normal End --- CONV-DRAVOKLINE";
const std::string kWarn = "   ++++ WARNING ++++ file is not exist !";
const std::string kV5FirstLine = "C convert Dravokline -> Tessaquint(V5.**)\r\n";
const std::string kV5ClosingLine = "    0\r\n";

// A free-field deck without layers, property sets or material table.
std::string free_field_deck(const std::string& wave_name = "ffwave.dat") {
  return crlf({"'FFTT free field title'", "'free field text'", "1",
               "0 0 0 5.0 0 0.0 0.0 0.0 0 0", "0 0 0 0 0.0 0.0 0.0 0", "SINE", wave_name,
               "(8F9.0)", "1.0 0.0 0", ""});
}

// A main-model deck without boundary lists, property sets, materials, elements or nodes.
std::string main_model_deck(const std::string& wave_key = "SINE",
                            const std::string& wave_name = "wave.dat") {
  return crlf({"1", "'MMTT main model title'", "'main model text'", "1 0.5",
               "0 0 0 0 0.0 0.0 0.0 0", wave_key, wave_name, "(8F9.0)", "1.0", "0.0 0", "",
               "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0.0 0.0 0 0.0 0 0", ""});
}

// The content of an input file by its extension: a deck, or an empty companion file.
std::string input_content(const std::string& name) {
  const std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  if (extension == ".MMA") return main_model_deck();
  if (extension == ".FFA" || extension == ".FLA" || extension == ".FRA") return free_field_deck();
  return "";
}

void write_inputs(const TempDir& dir, const Lines& names) {
  for (const std::string& name : names) dir.write(name, input_content(name));
}

Lines balance_head(const std::string& mode) {
  return {"", "INPUT FILE FOR Dravokline : ( " + mode + " )", ""};
}

Lines output_names(const std::string& base) {
  return {"", "", "OUTPUT FILE FOR Tessaquint/2D :", "", "   " + base + ".v5tqin",
          "   " + base + ".v6tqin"};
}

// The wave line, for "EART" the wave-file name, and the end message.
Lines wave_and_end(const std::string& wave_key, const std::string& wave_name = "") {
  Lines lines = {"", "", "WAVE FILE NAME : ( " + wave_key + " )", ""};
  if (wave_key == "EART") lines = concat({lines, {"   " + wave_name, ""}});
  return concat({lines, {"", "Normal End --- CONV-DRAVOKLINE"}});
}

// Output names, wave line and end message of a run whose main-model deck has the key SINE.
Lines normal_tail(const std::string& base) {
  return concat({output_names(base), wave_and_end("SINE")});
}

Lines missing_box(const std::string& name) {
  return message_box({"    ERROR... Input-data file (" + name + ") is not exist !"}, kStopNote);
}

// The V5 and V6 decks were written on their own units: each begins with its own head line,
// and the V5 deck ends with its closing line.
void expect_decks_written(const TempDir& dir, const std::string& base) {
  const std::string v5 = dir.read(base + ".v5tqin");
  const std::string v6 = dir.read(base + ".v6tqin");
  EXPECT_EQ(v5.substr(0, kV5FirstLine.size()), kV5FirstLine);
  ASSERT_GE(v5.size(), kV5ClosingLine.size());
  EXPECT_EQ(v5.substr(v5.size() - kV5ClosingLine.size()), kV5ClosingLine);
  EXPECT_EQ(v6.substr(0, mm_test::kRuler.size() + 2), mm_test::kRuler + "\r\n");
}

Lines sorted(Lines names) {
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------------------
// Balance decision and probing: every deck and companion file, present or missing.

struct ProbeCase {
  const char* title;
  Lines present;         // files of the model folder
  std::string mode;      // the word of the balance line
  Lines probe_lines;     // the listing's lines of the probing
  std::string missing;   // the deck the box names; empty for a run that goes to its end
};

const std::vector<ProbeCase> kProbeCases = {
    {"balance, all four input files",
     {"m.FFA", "m.FFO", "m.MMA", "m.MMO"},
     "BALANCE",
     {"   m.FFA", "   m.FFO", "   m.MMA", "   m.MMO"},
     ""},
    {"balance without companion files",
     {"m.FFA", "m.MMA"},
     "BALANCE",
     {"   m.FFA", "   m.FFO", "", kWarn, "", "   m.MMA", "   m.MMO", "", kWarn, ""},
     ""},
    {"balance with .FLA and .FRA present as well: the side decks are not probed",
     {"m.FFA", "m.FLA", "m.FLO", "m.FRA", "m.MMA", "m.MMO"},
     "BALANCE",
     {"   m.FFA", "   m.FFO", "", kWarn, "", "   m.MMA", "   m.MMO"},
     ""},
    {"unbalance, all six input files",
     {"m.FLA", "m.FLO", "m.FRA", "m.FRO", "m.MMA", "m.MMO"},
     "UNBALANCE",
     {"   m.FLA", "   m.FLO", "   m.FRA", "   m.FRO", "   m.MMA", "   m.MMO"},
     ""},
    {"unbalance without companion files",
     {"m.FLA", "m.FRA", "m.MMA"},
     "UNBALANCE",
     {"   m.FLA", "   m.FLO", "", kWarn, "", "   m.FRA", "   m.FRO", "", kWarn, "", "   m.MMA",
      "   m.MMO", "", kWarn, ""},
     ""},
    {"no free-field deck: balance, stop at .FFA",
     {"m.MMA", "m.MMO"},
     "BALANCE",
     {"   m.FFA"},
     "m.FFA"},
    {"a companion file does not make a deck",
     {"m.FFO", "m.FLO", "m.MMA"},
     "BALANCE",
     {"   m.FFA"},
     "m.FFA"},
    {"only .FRA: unbalance, stop at .FLA",
     {"m.FRA", "m.FRO", "m.MMA"},
     "UNBALANCE",
     {"   m.FLA"},
     "m.FLA"},
    {"only .FLA: unbalance, stop at .FRA",
     {"m.FLA", "m.MMA"},
     "UNBALANCE",
     {"   m.FLA", "   m.FLO", "", kWarn, "", "   m.FRA"},
     "m.FRA"},
    {"balance without main-model deck",
     {"m.FFA", "m.FFO", "m.MMO"},
     "BALANCE",
     {"   m.FFA", "   m.FFO", "   m.MMA"},
     "m.MMA"},
    {"unbalance without main-model deck",
     {"m.FLA", "m.FLO", "m.FRA", "m.FRO"},
     "UNBALANCE",
     {"   m.FLA", "   m.FLO", "   m.FRA", "   m.FRO", "   m.MMA"},
     "m.MMA"},
};

TEST(DriverProbing, BalanceLineProbesWarningsAndMissingDeckBox) {
  for (const ProbeCase& c : kProbeCases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    write_inputs(dir, c.present);
    RunResult run = run_converter(dir.path(), "m.MMA\n");

    Lines listing = concat({balance_head(c.mode), c.probe_lines});
    Lines console = {kPrompt};
    int status = 0;
    if (c.missing.empty()) {
      listing = concat({listing, normal_tail("m")});
      console.push_back(kConsoleEnd);
    } else {
      listing = concat({listing, missing_box(c.missing)});
      console = concat({console, missing_box(c.missing)});
      status = 1;
    }
    EXPECT_EQ(run.out, crlf(console));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(dir.read("m.lst"), crlf(listing));
    if (c.missing.empty()) {
      expect_decks_written(dir, "m");
    } else {
      // Created, and never written.
      EXPECT_EQ(dir.read("m.v5tqin"), "");
      EXPECT_EQ(dir.read("m.v6tqin"), "");
    }
    EXPECT_EQ(entries_of(dir.path()), sorted(concat({c.present, {"m.lst", "m.v5tqin", "m.v6tqin"}})));
    for (const std::string& name : c.present) EXPECT_EQ(dir.read(name), input_content(name));
  }
}

// The box is written by the free-format writer: a record holds at most 80 characters, and a
// text that does not fit begins a new record with its own blank.
TEST(DriverProbing, LongMissingDeckNameSplitsTheBoxLine) {
  struct SplitCase {
    std::string base;
    Lines message;  // the box's message records
  };
  const std::string base30(30, 'a');  // name of 34: 1 + 29 + 34 + 16 = 80, one record
  const std::string base31(31, 'b');  // name of 35: 81, ") is not exist !" moves on
  const std::string base36(36, 'c');  // name of 40: 70, then a record of 17
  const std::string base47(47, 'd');  // name of 51: no room after the first text
  const std::string base96(96, 'e');  // name of 100: longer than a whole record holds
  const std::vector<SplitCase> cases = {
      {base30, {"    ERROR... Input-data file (" + base30 + ".FFA) is not exist !"}},
      {base31, {"    ERROR... Input-data file (" + base31 + ".FFA", " ) is not exist !"}},
      {base36, {"    ERROR... Input-data file (" + base36 + ".FFA", " ) is not exist !"}},
      {base47, {"    ERROR... Input-data file (", " " + base47 + ".FFA) is not exist !"}},
      // The name begins a record of its own, fills its 79 columns after the blank and goes
      // on in the next record, where the last text still fits.
      {base96,
       {"    ERROR... Input-data file (", std::string(" ").append(79, 'e'),
        std::string(" ").append(17, 'e').append(".FFA) is not exist !")}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.base);
    TempDir dir;
    write_inputs(dir, {c.base + ".MMA"});
    RunResult run = run_converter(dir.path(), c.base + ".MMA\n");
    const Lines box = message_box(c.message, kStopNote);
    EXPECT_EQ(run.out, crlf(concat({{kPrompt}, box})));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read(c.base + ".lst"),
              crlf(concat({balance_head("BALANCE"), {"   " + c.base + ".FFA"}, box})));
  }
}

// ---------------------------------------------------------------------------------------
// The typed deck name.

// Every one of these gives the base name m.
TEST(DriverDeckName, FormsThatGiveTheSameBaseName) {
  struct NameCase {
    const char* title;
    std::string typed;
  };
  const std::vector<NameCase> cases = {
      {"main-model deck", "m.MMA\n"},
      {"free-field deck", "m.FFA\n"},
      {"left deck named, balance model", "m.FLA\n"},
      {"right deck named", "m.FRA\n"},
      {"only four characters from the last dot are compared", "m.MMAX\n"},
      {"empty lines and leading blanks", "\n\n   \n   m.MMA   \n"},
      {"more words on the line", "m.MMA more words\n"},
      {"comma ends the name", "m.MMA,other.FFA\n"},
      {"tab ends the name", "m.MMA\tother\n"},
      {"CR LF line", "m.MMA\r\n"},
      {"last line without line feed", "m.MMA"},
      {"in apostrophes", "'m.MMA'\n"},
      {"in quotation marks", "\"m.FFA\"\n"},
      {"blank before the dot: the base name loses its trailing blank", "'m .MMA'\n"},
      {"a name longer than 256 characters is cut", "m.MMA" + std::string(300, 'x') + "\n"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    write_inputs(dir, {"m.FFA", "m.MMA"});
    RunResult run = run_converter(dir.path(), c.typed);
    EXPECT_TRUE(mm_test::ran_normally(run));
    EXPECT_EQ(dir.read("m.lst"),
              crlf(concat({balance_head("BALANCE"),
                           {"   m.FFA", "   m.FFO", "", kWarn, "", "   m.MMA", "   m.MMO", "",
                            kWarn, ""},
                           normal_tail("m")})));
    EXPECT_EQ(entries_of(dir.path()), sorted({"m.FFA", "m.MMA", "m.lst", "m.v5tqin", "m.v6tqin"}));
    expect_decks_written(dir, "m");
  }
}

TEST(DriverDeckName, BaseNamesWithFoldersDotsBlanksAndQuotes) {
  struct BaseCase {
    const char* title;
    std::string typed;
    std::string base;
  };
  const std::vector<BaseCase> cases = {
      {"folder with a dot: the last dot decides", "old.run/m.MMA\n", "old.run/m"},
      {"folder, then more words", "run/m.FFA more\n", "run/m"},
      {"nested folders", "a/b/m.FRA\n", "a/b/m"},
      {"current folder written out", "./m.MMA\n", "./m"},
      {"extension twice", "m.MMA.MMA\n", "m.MMA"},
      {"another extension before the last", "x.FFA.MMA\n", "x.FFA"},
      {"nothing before the dot", ".MMA\n", ""},
      {"blank in apostrophes", "'my model.MMA'\n", "my model"},
      {"blank in quotation marks", "\"my model.FFA\"\n", "my model"},
      {"doubled apostrophe", "'o''k.MMA'\n", "o'k"},
      {"comma and slash in apostrophes", "'a,b/c d.MMA'\n", "a,b/c d"},
  };
  for (const BaseCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    write_inputs(dir, {c.base + ".FFA", c.base + ".FFO", c.base + ".MMA", c.base + ".MMO"});
    const Lines before = entries_of(dir.path());
    RunResult run = run_converter(dir.path(), c.typed);
    EXPECT_TRUE(mm_test::ran_normally(run));
    EXPECT_EQ(dir.read(c.base + ".lst"),
              crlf(concat({balance_head("BALANCE"),
                           {"   " + c.base + ".FFA", "   " + c.base + ".FFO",
                            "   " + c.base + ".MMA", "   " + c.base + ".MMO"},
                           normal_tail(c.base)})));
    Lines outputs;
    for (const char* extension : {".lst", ".v5tqin", ".v6tqin"})
      outputs.push_back(fs::path(c.base + extension).lexically_normal().string());
    EXPECT_EQ(entries_of(dir.path()), sorted(concat({before, outputs})));
    expect_decks_written(dir, c.base);
  }
}

// A 256-character name whose last dot is in column 253: the four characters fit. The output
// file names are cut to 256 characters where the files are opened, but listed in full.
TEST(DriverDeckName, DotInColumn253CutsTheOutputNamesButNotTheirListing) {
  const std::string folder(200, 'd');
  const std::string base = folder + "/" + std::string(51, 'n');  // 252 characters
  TempDir dir;
  write_inputs(dir, {base + ".FFA", base + ".MMA"});
  RunResult run = run_converter(dir.path(), base + ".MMA\n");
  EXPECT_TRUE(mm_test::ran_normally(run));
  EXPECT_EQ(dir.read(base + ".lst"),
            crlf(concat({balance_head("BALANCE"),
                         {"   " + base + ".FFA", "   " + base + ".FFO", "", kWarn, "",
                          "   " + base + ".MMA", "   " + base + ".MMO", "", kWarn, ""},
                         normal_tail(base)})));
  EXPECT_EQ(entries_of(dir.path()), sorted({folder, base + ".FFA", base + ".MMA", base + ".lst",
                                     base + ".v5t", base + ".v6t"}));
  EXPECT_EQ(dir.read(base + ".v5t").substr(0, kV5FirstLine.size()), kV5FirstLine);
  EXPECT_EQ(dir.read(base + ".v6t").substr(0, mm_test::kRuler.size()), mm_test::kRuler);
}

// The four characters from a last dot in column 254, 255 or 256 reach past the 256 of FIN.
TEST(DriverDeckName, LastDotInTheLastThreeColumnsIsTheBoundsError) {
  for (int column : {254, 255, 256}) {
    SCOPED_TRACE(column);
    // Longer than 256 characters: the cut leaves the dot where it is.
    const std::string typed = std::string(column - 1, 'a') + ".MMA" + "\n";
    TempDir dir;
    write_inputs(dir, {"m.FFA"});
    RunResult run = run_converter(dir.path(), typed);
    EXPECT_EQ(run.out, crlf({kPrompt}));
    EXPECT_EQ(run.err, "conv-dravokline: severe (408): (4): piece of text FIN ends at column " +
                           std::to_string(column + 3) + ", beyond its length 256\n" +
                           "conv-dravokline: after line 1 of stdin: \"" + std::string(80, 'a') + "\"\n");
    EXPECT_EQ(run.status, 408 % 256);
    EXPECT_EQ(entries_of(dir.path()), Lines{"m.FFA"});
  }
}

// A typed name that gives no base name: the message on the console, no file opened or
// created, status 1.
TEST(DriverDeckName, NameWithoutDeckExtensionStopsBeforeAnyFile) {
  struct BadNameCase {
    const char* title;
    std::string typed;
    Lines message;  // the box's message records
  };
  const std::string head = "    ERROR... Input-data file name (";
  const std::string tail = ") must end with .MMA, .FFA, .FLA or .FRA";
  const std::vector<BadNameCase> cases = {
      // 1 + 34 + 5 + 40 = 80: one record.
      {"lower-case extension", "m.mma\n", {head + "m.mma" + tail}},
      {"no dot", "model\n", {head + "model" + tail}},
      {"companion extension", "m.MMO\n", {head + "m.MMO" + tail}},
      {"short extension", "m.FF\n", {head + "m.FF" + tail}},
      {"unquoted blank: only the part before it", "my model.MMA\n", {head + "my" + tail}},
      {"a lone slash is a name", "/\n", {head + "/" + tail}},
      {"a null value leaves the name blank", ",m.MMA\n", {head + tail}},
      // A carriage return is dropped only before a line feed.
      {"a last line ending in a carriage return keeps it", "m\r", {head + "m\r" + tail}},
      {"0x1A and a carriage return without line feed are no end mark", "\x1A\r",
       {head + "\x1A\r" + tail}},
      // 1 + 34 + 9 = 44, then 40 more do not fit.
      {"last dot decides", "m.FFA.bak\n", {head + "m.FFA.bak", " " + tail}},
  };
  for (const BadNameCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    write_inputs(dir, {"m.FFA", "m.MMA"});
    RunResult run = run_converter(dir.path(), c.typed);
    EXPECT_EQ(run.out,
              crlf(concat({{kPrompt}, message_box(c.message, kStopNote)})));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(entries_of(dir.path()), sorted({"m.FFA", "m.MMA"}));
  }
}

// The second line counts the lines that held no name; a blank line shows as "".
TEST(DriverDeckName, EndOfInputAtThePromptIsError24) {
  struct EndCase {
    std::string typed;
    std::string place;
  };
  const std::vector<EndCase> cases = {
      {"", "at the end of stdin, which has no line"},
      {"\n", "at the end of stdin, after line 1: \"\""},
      {"  \n\n\t\r\n", "at the end of stdin, after line 3: \"\""},
      {"\x1A\nm.MMA\n", "at the end of stdin, which has no line"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    write_inputs(dir, {"m.FFA", "m.MMA"});
    RunResult run = run_converter(dir.path(), c.typed);
    EXPECT_EQ(run.out, crlf({kPrompt}));
    EXPECT_EQ(run.err, "conv-dravokline: severe (24): end-of-file during read, unit 5, file stdin\n"
                       "conv-dravokline: " + c.place + "\n");
    EXPECT_EQ(run.status, 24);
    EXPECT_EQ(entries_of(dir.path()), sorted({"m.FFA", "m.MMA"}));
  }
}

// ---------------------------------------------------------------------------------------
// The command-line mode flag.

TEST(DriverModeFlag, ValueOfTheArgument) {
  struct FlagCase {
    std::string argument;
    std::int32_t flag;
  };
  const std::vector<FlagCase> cases = {
      {"1", 1},
      {"2", 2},
      {"0", 2},
      {"-1", 2},
      {"7", 2},
      {"1.9", 1},   // truncated toward zero
      {"1.5", 1},
      {"0.99", 2},
      {"-1.9", 2},  // -1
      {"1e0", 1},
      {"+1", 1},
      {",", 2},     // null value: the start value stays
      {"/", 2},
      {"1*", 2},    // one null value
      {"2*1", 1},
      {"1,5", 1},   // one value is read
      {"1 abc", 1},
      {"   1", 1},
      {std::string(29, ' ') + "1", 1},
      {std::string(29, ' ') + "12", 1},  // only 30 characters are read
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE("argument '" + c.argument + "'");
    EXPECT_EQ(conv::mode_flag_of(c.argument), c.flag);
  }
}

int fatal_number_of_argument(const std::string& argument) {
  try {
    conv::mode_flag_of(argument);
  } catch (const conv::FatalError& error) {
    return error.number;
  }
  return 0;
}

TEST(DriverModeFlag, ArgumentErrors) {
  EXPECT_EQ(fatal_number_of_argument("abc"), 64);
  EXPECT_EQ(fatal_number_of_argument("x1"), 64);
  EXPECT_EQ(fatal_number_of_argument(""), 24);
  EXPECT_EQ(fatal_number_of_argument("     "), 24);
  EXPECT_EQ(fatal_number_of_argument(std::string(30, ' ') + "1"), 24);
}

// The mode flag reaches the main-model conversion: with the wave key EART and no wave file,
// only IFLAG 1 looks for the file and shows the missing-wave-file box, on the console and in
// the listing, between the output names and the wave line.
TEST(DriverModeFlag, FlagOneLooksForTheWaveFile) {
  struct ArgumentCase {
    Lines arguments;
    bool looks_for_wave_file;
  };
  const std::vector<ArgumentCase> cases = {
      {{}, false},
      {{"1"}, true},
      {{"2"}, false},
      {{"0"}, false},
      {{"-1"}, false},
      {{"1.9"}, true},
      {{","}, false},
      {{"1", "2"}, true},                        // only the first argument counts
      {{std::string(29, ' ') + "12"}, true},     // only its first 30 characters
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("no argument") : c.arguments.front());
    TempDir dir;
    write_inputs(dir, {"m.FFA", "m.FFO", "m.MMO"});
    dir.write("m.MMA", main_model_deck("EART", "wave.dat"));
    RunResult run = run_converter(dir.path(), "m.MMA\n", c.arguments);
    const Lines box = c.looks_for_wave_file ? missing_wave_box("wave.dat") : Lines{};
    EXPECT_EQ(run.out, crlf(concat({{kPrompt}, box, {kConsoleEnd}})));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("m.lst"),
              crlf(concat({balance_head("BALANCE"),
                           {"   m.FFA", "   m.FFO", "   m.MMA", "   m.MMO"}, output_names("m"),
                           box, wave_and_end("EART", "wave.dat")})));
    expect_decks_written(dir, "m");
  }
}

// ---------------------------------------------------------------------------------------
// The wave line at the end of the listing.

TEST(DriverWaveLine, KeyAsTheConversionsLeaveItAndTheNameForEART) {
  struct WaveCase {
    const char* title;
    std::string key;        // header card 6 of the main-model deck
    std::string name;       // header card 7 of the main-model deck
    std::string ff_name;    // header card 7 of the free-field deck
    Lines wave_lines;       // the listing from the wave line on
  };
  const std::vector<WaveCase> cases = {
      {"SINE: no name line", "SINE", "wave.dat", "ffwave.dat", wave_and_end("SINE")},
      {"COSI", "COSI", "wave.dat", "ffwave.dat", wave_and_end("COSI")},
      {"EART: the name follows", "EART", "wave.dat", "ffwave.dat",
       wave_and_end("EART", "wave.dat")},
      {"the key is compared exactly", "Eart", "wave.dat", "ffwave.dat", wave_and_end("Eart")},
      {"a short key keeps its blanks", "SIN", "wave.dat", "ffwave.dat", wave_and_end("SIN ")},
      {"the main-model deck's name replaces the free-field deck's", "EART", "mm.dat",
       "ffwave_longer_name.dat", wave_and_end("EART", "mm.dat")},
      {"nothing of a free-field name beyond column 80 stays behind the main-model name",
       "EART", "mm.dat", std::string(120, 'f'), wave_and_end("EART", "mm.dat")},
      {"the main-model name reaches columns 1 to 80 only", "EART", std::string(100, 'w'),
       "ffwave.dat", wave_and_end("EART", std::string(80, 'w'))},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.write("m.FFA", free_field_deck(c.ff_name));
    dir.write("m.MMA", main_model_deck(c.key, c.name));
    RunResult run = run_converter(dir.path(), "m.MMA\n");
    EXPECT_TRUE(mm_test::ran_normally(run));
    EXPECT_EQ(dir.read("m.lst"),
              crlf(concat({balance_head("BALANCE"),
                           {"   m.FFA", "   m.FFO", "", kWarn, "", "   m.MMA", "   m.MMO", "",
                            kWarn, ""},
                           output_names("m"), c.wave_lines})));
  }
}

// The argument is read before the prompt: nothing reaches the console and no file is made.
TEST(DriverModeFlag, BadArgumentEndsTheRunBeforeThePrompt) {
  struct BadArgumentCase {
    std::string argument;
    std::string diagnostic;
    int status;
  };
  const std::string internal = ", unit -1, file internal\n";
  // The second line: the argument's first 30 characters, and what it is for.
  auto hint = [](const std::string& shown) {
    return "conv-dravokline: the argument \"" + shown +
           "\" is the mode flag (1 copies the wave values into the decks); the deck name is typed "
           "at the prompt\n";
  };
  const std::vector<BadArgumentCase> cases = {
      {"abc", "conv-dravokline: severe (64): input conversion error" + internal + hint("abc"), 64},
      {"m.MMA", "conv-dravokline: severe (64): input conversion error" + internal + hint("m.MMA"), 64},
      {"", "conv-dravokline: severe (24): end-of-file during read" + internal + hint(""), 24},
      {std::string(30, ' ') + "1",
       "conv-dravokline: severe (24): end-of-file during read" + internal + hint(""), 24},
  };
  for (const BadArgumentCase& c : cases) {
    SCOPED_TRACE("argument '" + c.argument + "'");
    TempDir dir;
    write_inputs(dir, {"m.FFA", "m.MMA"});
    RunResult run = run_converter(dir.path(), "m.MMA\n", {c.argument});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.diagnostic);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(entries_of(dir.path()), sorted({"m.FFA", "m.MMA"}));
  }
}

// ---------------------------------------------------------------------------------------
// Files that cannot be opened, and output files left from an earlier run.

// A folder in place of a file: it exists, but opening it fails. The diagnostic names the
// unit of the file, and everything written so far is in the files.
TEST(DriverFiles, OpenFailureNamesTheUnitAndKeepsWhatWasWritten) {
  struct OpenFailCase {
    std::string folder;       // the name that is a folder
    Lines decks;              // deck and companion files present
    int unit;
    int outputs_opened;       // V5 deck, listing, V6 deck: how many were opened
    Lines listing;            // when the listing was opened
  };
  const Lines balance = balance_head("BALANCE");
  const Lines unbalance = balance_head("UNBALANCE");
  const std::vector<OpenFailCase> cases = {
      {"m.v5tqin", {"m.FFA", "m.MMA"}, 61, 0, {}},
      {"m.lst", {"m.FFA", "m.MMA"}, 62, 1, {}},
      {"m.v6tqin", {"m.FFA", "m.MMA"}, 66, 2, {}},
      {"m.FFA", {"m.MMA"}, 11, 3, concat({balance, {"   m.FFA"}})},
      {"m.FFO", {"m.FFA", "m.MMA"}, 21, 3, concat({balance, {"   m.FFA", "   m.FFO"}})},
      {"m.MMA", {"m.FFA", "m.FFO"}, 14, 3,
       concat({balance, {"   m.FFA", "   m.FFO", "   m.MMA"}})},
      {"m.MMO", {"m.FFA", "m.MMA"}, 24, 3,
       concat({balance, {"   m.FFA", "   m.FFO", "", kWarn, "", "   m.MMA", "   m.MMO"}})},
      {"m.FLA", {"m.FRA", "m.MMA"}, 12, 3, concat({unbalance, {"   m.FLA"}})},
      {"m.FLO", {"m.FLA", "m.FRA", "m.MMA"}, 22, 3,
       concat({unbalance, {"   m.FLA", "   m.FLO"}})},
      {"m.FRA", {"m.FLA", "m.MMA"}, 13, 3,
       concat({unbalance, {"   m.FLA", "   m.FLO", "", kWarn, "", "   m.FRA"}})},
      {"m.FRO", {"m.FLA", "m.FLO", "m.FRA", "m.MMA"}, 23, 3,
       concat({unbalance, {"   m.FLA", "   m.FLO", "   m.FRA", "   m.FRO"}})},
  };
  const Lines outputs = {"m.v5tqin", "m.lst", "m.v6tqin"};
  for (const OpenFailCase& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDir dir;
    write_inputs(dir, c.decks);
    fs::create_directory(dir / c.folder);
    RunResult run = run_converter(dir.path(), "m.MMA\n");
    EXPECT_EQ(run.out, crlf({kPrompt}));
    EXPECT_EQ(run.err, "conv-dravokline: severe (30): open failure, unit " + std::to_string(c.unit) +
                           ", file " + c.folder +
                           "\nconv-dravokline: the system refused the open: Is a directory\n");
    EXPECT_EQ(run.status, 30);
    Lines expected_entries = concat({c.decks, {c.folder}});
    for (int i = 0; i < c.outputs_opened; ++i) expected_entries.push_back(outputs[i]);
    EXPECT_EQ(entries_of(dir.path()), sorted(expected_entries));
    if (c.outputs_opened >= 1) {
      EXPECT_EQ(dir.read("m.v5tqin"), "");
    }
    if (c.outputs_opened >= 2) {
      EXPECT_EQ(dir.read("m.lst"), crlf(c.listing));
    }
    if (c.outputs_opened >= 3) {
      EXPECT_EQ(dir.read("m.v6tqin"), "");
    }
  }
}

// An output whose name the file system cannot take ends the run at its open, before any
// input is read: the decks here would end the run with an error of their own if they were.
// An output named by a link into a missing folder is an open failure. The outputs opened
// before receive no record, and the old ones keep their content.
TEST(DriverFiles, OutputsTheFileSystemCannotTakeEndTheRunAtTheirOpen) {
  struct BadOutputCase {
    const char* title;
    std::string base;
    const char* dangling;  // the output made a link into a missing folder (empty: none)
    int number;
    int unit;
    std::string output;  // the name in the diagnostic
    std::string reason;
  };
  const std::string long_base(249, 'b');  // <base>.v5tqin is 256 bytes, <base>.lst 253
  const std::vector<BadOutputCase> cases = {
      {"V5 deck name of 256 bytes", long_base, "", 43, 61, long_base + ".v5tqin", "File name too long"},
      {"V6 deck a link into a missing folder", "m", "m.v6tqin", 30, 66, "m.v6tqin",
       "No such file or directory"},
  };
  const std::string old_listing = crlf({"old listing"});
  for (const BadOutputCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    for (const char* extension : {".FFA", ".MMA"}) dir.write(c.base + extension, "not a deck\r\n");
    dir.write(c.base + ".lst", old_listing);
    Lines entries = {c.base + ".FFA", c.base + ".MMA", c.base + ".lst"};
    if (*c.dangling != '\0') {
      fs::create_symlink("missing/folder/" + std::string(c.dangling), dir / c.dangling);
      entries.push_back(c.dangling);
      entries.push_back(c.base + ".v5tqin");  // opened before: created empty
    }
    RunResult run = run_converter(dir.path(), c.base + ".MMA\n");
    EXPECT_EQ(run.out, crlf({kPrompt}));
    EXPECT_EQ(run.err, "conv-dravokline: severe (" + std::to_string(c.number) + "): " +
                           (c.number == 43 ? "file name specification error" : "open failure") + ", unit " +
                           std::to_string(c.unit) + ", file " + c.output +
                           "\nconv-dravokline: the system refused the open: " + c.reason + "\n");
    EXPECT_EQ(run.status, c.number);
    EXPECT_EQ(dir.read(c.base + ".lst"), old_listing);
    EXPECT_EQ(entries_of(dir.path()), sorted(entries));
  }
}

// An output that was not written keeps its old content; one that was is replaced whole.
TEST(DriverFiles, OldOutputFiles) {
  const std::string old_v5 = "old V5 deck\r\nsecond\r\n";
  const std::string old_v6 = "old V6 deck\r\n";
  const std::string old_listing = crlf(Lines(40, std::string(100, 'L')));
  struct OldOutputCase {
    const char* title;
    Lines decks;
    std::string typed;
    int status;
    std::string listing;  // the listing after the run
  };
  const std::vector<OldOutputCase> cases = {
      {"missing-deck stop: the decks keep their old content",
       {"m.MMA"},
       "m.MMA\n",
       1,
       crlf(concat({balance_head("BALANCE"), {"   m.FFA"}, missing_box("m.FFA")}))},
      {"name without deck extension: nothing is touched", {"m.FFA", "m.MMA"}, "m.mma\n", 1,
       old_listing},
      {"end of input at the prompt: nothing is touched", {"m.FFA", "m.MMA"}, "", 24, old_listing},
  };
  for (const OldOutputCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    write_inputs(dir, c.decks);
    dir.write("m.v5tqin", old_v5);
    dir.write("m.lst", old_listing);
    dir.write("m.v6tqin", old_v6);
    RunResult run = run_converter(dir.path(), c.typed);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(dir.read("m.v5tqin"), old_v5);
    EXPECT_EQ(dir.read("m.v6tqin"), old_v6);
    EXPECT_EQ(dir.read("m.lst"), c.listing);
  }
}

TEST(DriverFiles, LongerOldOutputsAreReplacedWhole) {
  TempDir dir;
  write_inputs(dir, {"m.FFA", "m.FFO", "m.MMA", "m.MMO"});
  dir.write("m.lst", crlf(Lines(40, std::string(100, 'L'))));
  dir.write("m.v5tqin", crlf(Lines(400, std::string(100, '5'))));
  dir.write("m.v6tqin", crlf(Lines(400, std::string(100, '6'))));
  RunResult run = run_converter(dir.path(), "m.MMA\n");
  EXPECT_EQ(run.status, 0);
  expect_decks_written(dir, "m");
  EXPECT_EQ(dir.read("m.v5tqin").find("55555"), std::string::npos);
  EXPECT_EQ(dir.read("m.v6tqin").find("66666"), std::string::npos);
  EXPECT_EQ(dir.read("m.lst"),
            crlf(concat({balance_head("BALANCE"), {"   m.FFA", "   m.FFO", "   m.MMA", "   m.MMO"},
                         normal_tail("m")})));
}

// ---------------------------------------------------------------------------------------
// Floating point: only results below the smallest normal double become zero. A value read
// from a deck is the nearest double, so a subnormal value stays what it is: it is not zero
// and it is above or below zero by its sign.

// The first line of `lines` that begins with `key`; empty when there is none.
std::string line_beginning_with(const Lines& lines, const std::string& key) {
  for (const std::string& line : lines)
    if (line.rfind(key, 0) == 0) return line;
  return "";
}

TEST(DriverFloatingPoint, SubnormalDeckValuesAreNotZero) {
  struct TinyCase {
    std::string value;   // XMAS on header card 4 and QB4 on count card B
    std::string v5_row4; // its fields QB4 (4th) and XMAS (8th)
    std::string boundq3; // BQ3 is 1 when QB4 is above 0
    std::string masctrl; // XMAS becomes 0.5 only when it equals 0
  };
  const std::string row4_head = "    0    0    0";
  const std::vector<TinyCase> cases = {
      {"0", row4_head + "    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
       "BOUNDQ3        0       0.0000000       0.0000000", "MASCTRL        0.5000000"},
      {"1e-310", row4_head + "    0.0000    0.0000    0.0000    0.0000    0.0000    0.6500",
       "BOUNDQ3        1       0.0000000       0.0000000", "MASCTRL        0.0000000"},
      {"4.9406564584124654E-324",
       row4_head + "    0.0000    0.0000    0.0000    0.0000    0.0000    0.6500",
       "BOUNDQ3        1       0.0000000       0.0000000", "MASCTRL        0.0000000"},
      {"-1e-310", row4_head + "    0.0000    0.0000    0.0000    0.0000    0.0000    0.6500",
       "BOUNDQ3        0       0.0000000       0.0000000", "MASCTRL        0.0000000"},
  };
  for (const TinyCase& c : cases) {
    SCOPED_TRACE(c.value);
    TempDir dir;
    write_inputs(dir, {"m.FFA"});
    dir.write("m.MMA",
              crlf({"1", "'MMTT main model title'", "'main model text'", "1 " + c.value,
                    "0 0 0 0 0.0 0.0 0.0 0", "SINE", "wave.dat", "(8F9.0)", "1.0", "0.0 0", "",
                    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 " + c.value + " 0.0 0 0.0 0 0",
                    ""}));
    RunResult run = run_converter(dir.path(), "m.MMA\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const Lines v5 = lines_of(dir.read("m.v5tqin"));
    ASSERT_GE(v5.size(), 7u);
    EXPECT_EQ(v5[6], c.v5_row4);
    const Lines v6 = lines_of(dir.read("m.v6tqin"));
    EXPECT_EQ(line_beginning_with(v6, "BOUNDQ3"), c.boundq3);
    EXPECT_EQ(line_beginning_with(v6, "MASCTRL"), c.masctrl);
  }
}

// ---------------------------------------------------------------------------------------
// The console interrupt while the converter waits at the prompt.

std::string read_available(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return data;
}

TEST(DriverInterrupt, InterruptAtThePromptEndsTheRunWith130) {
  TempDir dir;
  write_inputs(dir, {"m.FFA", "m.MMA"});
  int in_pipe[2], out_pipe[2], err_pipe[2];
  ASSERT_EQ(::pipe(in_pipe), 0);
  ASSERT_EQ(::pipe(out_pipe), 0);
  ASSERT_EQ(::pipe(err_pipe), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      ::close(fd);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    std::string binary = CONV_BINARY;
    char* argv[] = {binary.data(), nullptr};
    ::execv(binary.c_str(), argv);
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);

  // Wait for the whole prompt line: the converter then is at, or about to enter, its read.
  std::string out;
  const std::string prompt = crlf({kPrompt});
  char buffer[256];
  while (out.size() < prompt.size()) {
    ssize_t n = ::read(out_pipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  // Interrupt until it ends: a first interrupt can land just before the read blocks.
  int wstatus = 0;
  bool ended = false;
  for (int attempt = 0; attempt < 50 && !ended; ++attempt) {
    ::kill(pid, SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ended = ::waitpid(pid, &wstatus, WNOHANG) == pid;
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &wstatus, 0);
  }
  out += read_available(out_pipe[0]);
  const std::string err = read_available(err_pipe[0]);
  ::close(in_pipe[1]);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);

  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 130);
  EXPECT_EQ(out, prompt);
  EXPECT_EQ(err, "conv-dravokline: error (200): program aborting due to control-C event\n");
  EXPECT_EQ(entries_of(dir.path()), sorted({"m.FFA", "m.MMA"}));
}

}  // namespace
