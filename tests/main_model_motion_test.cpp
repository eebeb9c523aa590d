// The motion section of the main-model conversion on its own: the MOTION title lines, the
// analytic motions, the reference to the wave file by name, the missing-wave-file box, and
// the wave values copied from the wave file with the rewrite of the wave record layout.
//
// Every expected line is laid out column by column: F10.4, F16.7 and I8 fields right-aligned,
// A fields of a given width right-aligned or cut to their first characters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "records/fatal.hpp"
#include "main_model_helpers.hpp"
#include "section_fixture.hpp"

namespace {

using conv::MainModelState;
using conv_test::crlf;
using Lines = std::vector<std::string>;
using conv_test::blanks;
using conv_test::concat;
using conv_test::message_box;
using mm_test::missing_wave_box;


const std::string kTitle = "DAM MODEL";
// "MOTION" in the keyword field, then the 9-character title at the right of 24 columns.
const std::string kV6Header = "MOTION" + blanks(2) + blanks(15) + kTitle;
// WVR1 1.0 and WVR2 0.0 times 32.2 in single precision, each in F16.7.
const std::string kV6FeetValues = blanks(6) + "32.2000008" + blanks(7) + "0.0000000";
// The V5 card's WVR1 1.0 and WVR2 0.0, each in F10.4, 6 blanks, and "(8F9.0)" in A24. A
// copy of the wave values ends the card there, in column 50.
const std::string kV5CardHead =
    blanks(4) + "1.0000" + blanks(4) + "0.0000" + blanks(6) + "(8F9.0)" + blanks(17);
// The V6 motion data line of an earthquake record: the values, the key, 4 blanks and FMT.
const std::string kV6WaveLine = kV6FeetValues + "EART" + blanks(4) + "(8F9.0)" + blanks(17);

// The two V5 title lines.
Lines v5_titles(const std::string& name) {
  return {"MOTION" + blanks(4) + "FILE-NAME: " + name, kTitle};
}

class MotionSection : public mm_test::SectionFixture {
 protected:
  // The state of a feet-system deck with the title "DAM MODEL" and its wave card values.
  MainModelState& prepare(const std::string& key, int iflag, const std::string& name) {
    MainModelState& s = open("");
    AKEY = key;
    IFLAG = iflag;
    WVN = name;
    FMT = "(8F9.0)";
    s.title.TITLE72 = kTitle;
    s.title.KEY4 = "DYNA";
    s.unit_system.UNITSYS = 2;
    s.wave_card.RCFLAG = 0;
    s.wave_card.WVR1 = 1.0;
    s.wave_card.WVR2 = 0.0;
    s.wave_card.NHEAD = 3;
    return s;
  }

  // The wave file in the test folder; its absolute name goes to WVN.
  std::string write_wave_file(const std::string& content) {
    dir.write("wave.dat", content);
    const std::string name = (dir / "wave.dat").string();
    EXPECT_LE(name.size(), 80u) << "the wave-file name must fit in columns 1 to 80 of WVN";
    return name;
  }

  conv::FatalError fatal_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const conv::FatalError& error) {
      return error;
    }
    ADD_FAILURE() << "no fatal error";
    return {};
  }
};

// ---------------------------------------------------------------------------------------
// Analytic motions: any key other than "EART", whatever the mode flag.

struct AnalyticCase {
  const char* name;
  std::string key;
  int unitsys;
  int rcflag;
  double wvr1;
  double wvr2;
  Lines v5_card;  // none for a key other than SINE and COSI
  std::string v6_line;
};

void PrintTo(const AnalyticCase& c, std::ostream* os) { *os << c.name; }

class AnalyticMotion : public MotionSection, public testing::WithParamInterface<AnalyticCase> {};

TEST_P(AnalyticMotion, WritesTheMotionCardAndTheScaledV6Line) {
  const AnalyticCase& c = GetParam();
  MainModelState& s = prepare(c.key, 1, "NONE");
  s.unit_system.UNITSYS = c.unitsys;
  s.wave_card.RCFLAG = c.rcflag;
  s.wave_card.WVR1 = c.wvr1;
  s.wave_card.WVR2 = c.wvr2;
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles("NONE"), c.v5_card})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, c.v6_line}));
  EXPECT_EQ(dir.read("m.lst"), "");
}

// 1.0 and 0.5 times 32.20000076293945 are 32.20000076293945 and 16.100000381469727.
const std::string kSineFeet = blanks(6) + "32.2000008" + blanks(6) + "16.1000004";
const std::string kSineUnscaled = blanks(7) + "1.0000000" + blanks(7) + "0.5000000";
const std::string kV5Sine = blanks(4) + "1.0000" + blanks(4) + "0.5000";

INSTANTIATE_TEST_SUITE_P(
    MainModel, AnalyticMotion,
    testing::Values(
        AnalyticCase{"SineInFeet", "SINE", 2, 0, 1.0, 0.5, {kV5Sine + "SINE"}, kSineFeet + "SINE"},
        AnalyticCase{"SineWithTqrcKeyIsNotScaled", "SINE", 2, 1, 1.0, 0.5, {kV5Sine + "SINE"},
                     kSineUnscaled + "SINE"},
        AnalyticCase{"SineInMetricIsNotScaled", "SINE", 1, 0, 1.0, 0.5, {kV5Sine + "SINE"},
                     kSineUnscaled + "SINE"},
        AnalyticCase{"SineInUnitSystem3IsNotScaled", "SINE", 3, 0, 1.0, 0.5, {kV5Sine + "SINE"},
                     kSineUnscaled + "SINE"},
        AnalyticCase{"CosineSpelledOutOnlyInV5", "COSI", 2, 0, 1.0, 0.5, {kV5Sine + "COSINE"},
                     kSineFeet + "COSI"},
        // -0.25 and 12.5 times 32.2 are -8.050000190734863 and 402.50000953674316.
        AnalyticCase{"NegativeAndLargerValues", "SINE", 2, 0, -0.25, 12.5,
                     {blanks(3) + "-0.2500" + blanks(3) + "12.5000SINE"},
                     blanks(6) + "-8.0500002" + blanks(5) + "402.5000095SINE"},
        AnalyticCase{"OtherKeyHasNoV5Card", "RAMP", 2, 0, 1.0, 0.5, {}, kSineFeet + "RAMP"},
        // The key is compared exactly: lower case is no earthquake record, even with flag 1.
        AnalyticCase{"LowerCaseEartIsAnalytic", "eart", 2, 0, 1.0, 0.5, {}, kSineFeet + "eart"}),
    conv_test::CaseName());

// ---------------------------------------------------------------------------------------
// Reference by name: "EART" with a mode flag other than 1.

struct ByNameCase {
  const char* name;
  std::string key4;
  int iflag;
  Lines v6;  // the whole V6 output of the section
};

void PrintTo(const ByNameCase& c, std::ostream* os) { *os << c.name; }

class MotionByName : public MotionSection, public testing::WithParamInterface<ByNameCase> {};

TEST_P(MotionByName, ReplacesTheV6HeaderLineByTheFileLine) {
  const ByNameCase& c = GetParam();
  MainModelState& s = prepare("EART", c.iflag, "wave.dat");
  s.title.KEY4 = c.key4;
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf(concat({v5_titles("wave.dat"), {kV5CardHead + "   79    3"}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf(c.v6));
  EXPECT_EQ(dir.read("m.lst"), "");
}

// "MOTION", the title at the right of 24 columns, the name at the right of 56, and 0.
const std::string kV6NameLine = kV6Header + blanks(48) + "wave.dat" + blanks(7) + "0";
// "MOTION", "  FILE-NAME: wave.dat" at the right of 23 columns, ";", the title in 56.
const std::string kV6VerticalNameLine =
    "MOTION" + blanks(2) + blanks(4) + "FILE-NAME: wave.dat;" + blanks(47) + kTitle;
// The vertical motion's data line also carries 1 and NHEAD in I8 fields.
const std::string kV6VerticalWaveLine = kV6WaveLine + blanks(7) + "1" + blanks(7) + "3";

INSTANTIATE_TEST_SUITE_P(
    MainModel, MotionByName,
    testing::Values(ByNameCase{"FlagTwo", "DYNA", 2, {kV6NameLine, kV6WaveLine}},
                    ByNameCase{"FlagZero", "DYNA", 0, {kV6NameLine, kV6WaveLine}},
                    ByNameCase{"NegativeFlag", "DYNA", -1, {kV6NameLine, kV6WaveLine}},
                    ByNameCase{"BlankTitleKey", "", 2, {kV6NameLine, kV6WaveLine}},
                    ByNameCase{"VerticalMotion", "VERT", 2,
                               {kV6VerticalNameLine, kV6VerticalWaveLine}},
                    // The title key is compared exactly.
                    ByNameCase{"LowerCaseVertIsNoVerticalMotion", "vert", 2,
                               {kV6NameLine, kV6WaveLine}}),
    conv_test::CaseName());

TEST_F(MotionSection, NameIsMovedLeftAndTheTailOfWvnStays) {
  MainModelState& s = prepare("EART", 2, "");
  WVN.set_piece(1, 80, "   wave.dat");
  WVN.set_piece(81, 180, "  free-field tail");
  conv::write_motion(s);
  EXPECT_EQ(WVN.piece(1, 80), "wave.dat" + blanks(72));
  EXPECT_EQ(WVN.piece(81, 180), "  free-field tail" + blanks(83));
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf(concat({v5_titles("wave.dat"), {kV5CardHead + "   79    3"}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6NameLine, kV6WaveLine}));
}

TEST_F(MotionSection, LongTextsGiveTheFirstCharactersOfTheirFields) {
  struct LongCase {
    const char* name;
    std::string key4;
    std::string title;
    std::string wave_name;
    Lines v6;
  };
  const std::string title30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const std::string name60 = std::string(50, 'n') + "/wave.data";
  const std::vector<LongCase> cases = {
      {"title beyond 24 columns", "DYNA", title30, "wave.dat",
       {"MOTION  ABCDEFGHIJKLMNOPQRSTUVWX" + blanks(48) + "wave.dat" + blanks(7) + "0",
        kV6WaveLine}},
      {"name beyond 56 columns", "DYNA", kTitle, name60,
       {kV6Header + std::string(50, 'n') + "/wave." + blanks(7) + "0", kV6WaveLine}},
      // 23 columns hold "  FILE-NAME: " and the first 10 characters of the name.
      {"vertical motion with a long name", "VERT", title30, "abcdefghijklmnop.dat",
       {"MOTION    FILE-NAME: abcdefghij;" + blanks(26) + title30, kV6VerticalWaveLine}},
      {"blank title", "DYNA", "", "wave.dat",
       {"MOTION" + blanks(2) + blanks(24) + blanks(48) + "wave.dat" + blanks(7) + "0",
        kV6WaveLine}},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    MainModelState& s = prepare("EART", 2, c.wave_name);
    s.title.KEY4 = c.key4;
    s.title.TITLE72 = c.title;
    conv::write_motion(s);
    EXPECT_EQ(finished_file("m.v5tqin"),
              crlf({"MOTION    FILE-NAME: " + c.wave_name, c.title, kV5CardHead + "   79    3"}));
    EXPECT_EQ(dir.read("m.v6tqin"), crlf(c.v6));
  }
}

// ---------------------------------------------------------------------------------------
// Missing wave file: "EART" with flag 1 and no file of that name.

TEST_F(MotionSection, MissingWaveFileShowsTheBoxAndRefersToTheFileByName) {
  struct MissingCase {
    const char* name;
    std::string key4;
    Lines v6;
  };
  const std::string missing = "no-such-folder/wave.dat";
  // The name line and the data line of a reference by name, with the missing file's name.
  const std::string name_line = kV6Header + blanks(33) + missing + blanks(7) + "0";
  const std::vector<MissingCase> cases = {
      {"the header line is replaced", "DYNA", {name_line, kV6WaveLine}},
      // A vertical motion keeps the header line and gets no FILE-NAME line.
      {"vertical motion keeps the header line", "VERT", {kV6Header, kV6VerticalWaveLine}},
  };
  const Lines box =
      missing_wave_box(missing);
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.name);
    MainModelState& s = prepare("EART", 1, missing);
    s.title.KEY4 = c.key4;
    testing::internal::CaptureStdout();
    conv::write_motion(s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), crlf(box));
    EXPECT_EQ(finished_file("m.lst"), crlf(box));
    EXPECT_EQ(dir.read("m.v5tqin"),
              crlf(concat({v5_titles(missing), {kV5CardHead + "   79    3"}})));
    EXPECT_EQ(dir.read("m.v6tqin"), crlf(c.v6));
  }
}

TEST_F(MotionSection, LongMissingNameMovesToItsOwnBoxLine) {
  // A blank and the 30-character text leave 49 columns of 80: a 50-character name begins a
  // new record, and the closing text follows it there.
  const std::string missing = "no-such-folder/" + std::string(35, 'w');
  MainModelState& s = prepare("EART", 1, missing);
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  const Lines box = message_box(
      {"    WARNING... wave-data file (", blanks(1) + missing + ") is not exist !"},
      mm_test::kWithoutMotionWaveNote);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), crlf(box));
  EXPECT_EQ(finished_file("m.lst"), crlf(box));
}

// ---------------------------------------------------------------------------------------
// Wave values copied: "EART" with flag 1 and the wave file present.

TEST_F(MotionSection, CopiesTheWaveValuesIntoBothDecksWithSixDecimals) {
  const std::string name = write_wave_file(
      "first header line\n"
      "second header line, 1.0 2.0 3.0\n"
      "      0.5    -0.25      1.0     -1.0    0.125      0.0     0.75    -0.5\n"
      "     0.01    -0.02\n");
  // Leading blanks of the name are removed before the existence test.
  MainModelState& s = prepare("EART", 1, "  " + name);
  s.wave_card.NHEAD = 2;
  s.wave_card.NDATA = 10;
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const Lines values = {
      " 0.500000-0.250000 1.000000-1.000000 0.125000 0.000000 0.750000-0.500000",
      " 0.010000-0.020000"};
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead}, values})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf(concat({{kV6Header, kV6WaveLine}, values})));
  EXPECT_EQ(dir.read("m.lst"), "");
  // The largest absolute value, 1.0, keeps six decimals.
  EXPECT_EQ(FMT.view(), "(8F9.6)" + blanks(17));
}

struct LayoutCase {
  const char* name;
  std::string field;  // the one wave value, as its 9-column field of the wave file
  std::string layout;
  std::string value_line;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class WaveLayoutRewrite : public MotionSection, public testing::WithParamInterface<LayoutCase> {};

// The digit is 7 - K, K being log10 of the largest absolute value plus 0.999, rounded.
TEST_P(WaveLayoutRewrite, DecimalsFollowTheLargestAbsoluteValue) {
  const LayoutCase& c = GetParam();
  const std::string name = write_wave_file(c.field + "\n");
  MainModelState& s = prepare("EART", 1, name);
  s.wave_card.NHEAD = 0;
  s.wave_card.NDATA = 1;
  conv::write_motion(s);
  EXPECT_EQ(FMT.view(), c.layout + blanks(24 - c.layout.size()));
  EXPECT_EQ(finished_file("m.v5tqin"),
            crlf(concat({v5_titles(name), {kV5CardHead, c.value_line}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, kV6WaveLine, c.value_line}));
}

INSTANTIATE_TEST_SUITE_P(
    MainModel, WaveLayoutRewrite,
    testing::Values(
        LayoutCase{"OneStaysWithCapitalF", "      1.0", "(8F9.6)", " 1.000000"},
        LayoutCase{"JustAboveOne", "1.0000001", "(8f9.6)", " 1.000000"},
        LayoutCase{"NegativeValueCountsByItsSize", "     -3.1", "(8f9.6)", "-3.100000"},
        LayoutCase{"AboveFirstBound", "      3.2", "(8f9.5)", "  3.20000"},
        LayoutCase{"BelowSecondBound", "     31.6", "(8f9.5)", " 31.60000"},
        LayoutCase{"AboveSecondBound", "     31.7", "(8f9.4)", "  31.7000"},
        LayoutCase{"TwoHundredFifty", "    250.0", "(8f9.4)", " 250.0000"},
        LayoutCase{"BelowThirdBound", "    316.9", "(8f9.4)", " 316.9000"},
        LayoutCase{"AboveThirdBound", "    317.0", "(8f9.3)", "  317.000"},
        LayoutCase{"BelowFourthBound", "   3169.0", "(8f9.3)", " 3169.000"},
        LayoutCase{"AboveFourthBound", "   3170.0", "(8f9.2)", "  3170.00"},
        LayoutCase{"BelowFifthBound", "  31695.0", "(8f9.2)", " 31695.00"},
        LayoutCase{"AboveFifthBound", "  31696.0", "(8f9.1)", "  31696.0"},
        LayoutCase{"BelowSixthBound", " 316956.0", "(8f9.1)", " 316956.0"},
        LayoutCase{"AboveSixthBound", " 316957.0", "(8f9.0)", "  316957."},
        LayoutCase{"BelowLastBound", " 3169567.", "(8f9.0)", " 3169567."},
        // From here on 7 - K would be negative: the digit stays 0.
        LayoutCase{"AboveLastBound", " 3169569.", "(8f9.0)", " 3169569."},
        LayoutCase{"EightDigits", "-31695690", "(8f9.0)", "*********"},
        // A value near the largest double keeps the digit at 0 as well.
        LayoutCase{"LargestDouble", "1.797D308", "(8f9.0)", "*********"}),
    conv_test::CaseName());

// Values too wide for F9.0 fill their fields with asterisks; the others keep theirs.
TEST_F(MotionSection, ValuesTooWideForNoDecimalsFillTheirFieldsWithAsterisks) {
  // Three 9-column fields: -2500.25, 312345678 (nine digits) and 3169569.
  const std::string name = write_wave_file(" -2500.25312345678 3169569.\n");
  MainModelState& s = prepare("EART", 1, name);
  s.wave_card.NHEAD = 0;
  s.wave_card.NDATA = 3;
  conv::write_motion(s);
  EXPECT_EQ(FMT.view(), "(8f9.0)" + blanks(17));
  const std::string values = "   -2500.********* 3169569.";
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead, values}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, kV6WaveLine, values}));
}

// The box of a wave file that holds fewer values than NDATA, for a wave-file name short
// enough that the closing text begins a record of its own.
Lines short_wave_file_box(const std::string& name) {
  return message_box({"    WARNING... wave-data file (" + name, " ) holds fewer values than NDATA !"},
                     "       !!! (MISSING VALUES SET TO 0.0) !!!");
}

// A wave file that ends, or holds a value that cannot be read, before NDATA values: the
// positions it does not reach hold 0.0, whatever the table held before (the node masses),
// and the box goes to the console and then to the listing.
TEST_F(MotionSection, PositionsTheWaveFileDoesNotReachHoldZeroAfterTheBox) {
  struct ShortCase {
    const char* name;
    std::string second_line;  // the wave file's line after the eight first values
    std::vector<double> held;  // WV(9) onwards before the section: masses of the node cards
    std::string last_line;
  };
  const std::string first_line = std::string(9 * 8, ' ');  // eight blank fields: zeros
  const std::vector<ShortCase> cases = {
      {"masses after the wave values", "", {0.25, 0.5, 0.75, 2.0, 500.0},
       " 0.000000 0.000000 0.000000 0.000000"},
      {"no masses", "", {}, " 0.000000 0.000000 0.000000 0.000000"},
      // A bad field ends the read; the value before it stays read.
      {"bad value", "      0.5      abc      0.5      0.5", {0.125, 0.125, 0.125, 0.125},
       " 0.500000 0.000000 0.000000 0.000000"},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content = "header\n" + first_line + "\n";
    if (!c.second_line.empty()) content += c.second_line + "\n";
    const std::string name = write_wave_file(content);
    // The name fits on the message record; the closing text then begins a record of its own.
    ASSERT_LE(31 + name.size(), 80u);
    MainModelState& s = prepare("EART", 1, name);
    s.wave_card.NHEAD = 1;
    s.wave_card.NDATA = 12;
    for (int i = 1; i <= 8; ++i) s.scratch.WV(i) = 9.5;  // replaced by the eight zeros read
    for (std::size_t k = 0; k < c.held.size(); ++k)
      s.scratch.WV(9 + static_cast<int>(k)) = c.held[k];
    testing::internal::CaptureStdout();
    conv::write_motion(s);
    const Lines box = short_wave_file_box(name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), crlf(box));
    EXPECT_EQ(finished_file("m.lst"), crlf(box));
    // Every value is within -1.0 to 1.0: six decimals.
    EXPECT_EQ(FMT.view(), "(8F9.6)" + blanks(17));
    const std::string zeros = " 0.000000 0.000000 0.000000 0.000000";
    const Lines values = {zeros + zeros, c.last_line};
    EXPECT_EQ(dir.read("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead}, values})));
    EXPECT_EQ(dir.read("m.v6tqin"), crlf(concat({{kV6Header, kV6WaveLine}, values})));
  }
}

// A layout that cannot read reals ends the read as well, but it is no short file: no box,
// and the write of the values reports the layout.
TEST_F(MotionSection, UnusableLayoutShowsNoShortFileBox) {
  const std::string name = write_wave_file("      1.0\n");
  MainModelState& s = prepare("EART", 1, name);
  FMT = "(8I9)";
  s.wave_card.NHEAD = 0;
  s.wave_card.NDATA = 1;
  testing::internal::CaptureStdout();
  const conv::FatalError error = fatal_of([&] { conv::write_motion(s); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(error.number, 61);
  EXPECT_EQ(finished_file("m.lst"), "");
}

// A literal ends a read that reaches it, but a write places it: the values read before it
// stay, the others hold 0.0, and the box says that values are missing once the values are
// written.
TEST_F(MotionSection, ALayoutThatOnlyAWriteTakesShowsTheShortFileBox) {
  const std::string name = write_wave_file("      1.0      2.0\n      3.0\n");
  ASSERT_LE(31 + name.size(), 80u);
  MainModelState& s = prepare("EART", 1, name);
  const std::string layout = "(2F9.0,' x')";
  FMT = layout;
  s.wave_card.NHEAD = 0;
  s.wave_card.NDATA = 3;
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  const Lines box = short_wave_file_box(name);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), crlf(box));
  EXPECT_EQ(finished_file("m.lst"), crlf(box));
  const std::string card = blanks(4) + "1.0000" + blanks(4) + "0.0000" + blanks(6) + layout +
                           blanks(24 - layout.size());
  const Lines values = {"       1.       2. x", "       0."};
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {card}, values})));
}

TEST_F(MotionSection, LayoutsOtherThanTheDefaultAreUsedAsTheyStand) {
  struct OtherLayoutCase {
    const char* name;
    std::string layout;
    std::string content;
    int ndata;
    Lines values;
  };
  const std::vector<OtherLayoutCase> cases = {
      // Ten 8-column fields with three decimals; a field without a point has three decimals.
      // The short first line reads as if filled with blank fields, which give zeros.
      {"ten fields of eight columns", "(10F8.3)", "   12345    -2.5\n   0.125   100.0\n",
       12,
       {"  12.345  -2.500   0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000",
        "   0.125 100.000"}},
      // The comparison with the default layout is exact: lower case is not rewritten, and
      // F9.0 rounds 0.5 and 2.5 to the even 0 and 2.
      {"lower-case default", "(8f9.0)", "      0.5      2.5    250.0\n", 3,
       {"       0.       2.     250."}},
  };
  for (const OtherLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = write_wave_file(c.content);
    MainModelState& s = prepare("EART", 1, name);
    FMT = c.layout;
    s.wave_card.NHEAD = 0;
    s.wave_card.NDATA = c.ndata;
    conv::write_motion(s);
    EXPECT_EQ(FMT.view(), c.layout + blanks(24 - c.layout.size()));
    const std::string card = blanks(4) + "1.0000" + blanks(4) + "0.0000" + blanks(6) + c.layout +
                             blanks(24 - c.layout.size());
    const std::string data_line =
        kV6FeetValues + "EART" + blanks(4) + c.layout + blanks(24 - c.layout.size());
    EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {card}, c.values})));
    EXPECT_EQ(dir.read("m.v6tqin"), crlf(concat({{kV6Header, data_line}, c.values})));
  }
}

// Without values to read no value is missing: an empty wave file shows no box either.
TEST_F(MotionSection, NoWaveValuesGiveOneEmptyLineInEachDeck) {
  for (const std::string content : {"      5.0      6.0\n", ""}) {
    for (int ndata : {0, -5}) {
      SCOPED_TRACE(ndata);
      SCOPED_TRACE(content);
      const std::string name = write_wave_file(content);
      MainModelState& s = prepare("EART", 1, name);
      s.wave_card.NHEAD = 0;
      s.wave_card.NDATA = ndata;
      FMT = "(8F9.0)";
      testing::internal::CaptureStdout();
      conv::write_motion(s);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(FMT.view(), "(8F9.6)" + blanks(17));
      EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead, ""}})));
      EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, kV6WaveLine, ""}));
      EXPECT_EQ(dir.read("m.lst"), "");
    }
  }
}

TEST_F(MotionSection, UnusableLayoutFromTheDeckEndsTheRunAtTheValueWrite) {
  struct BadLayoutCase {
    const char* name;
    std::string layout;
    int error;
  };
  const std::vector<BadLayoutCase> cases = {
      {"integer field for reals", "(8I9)", 61},
      {"no layout notation", "8F9.0", 62},
  };
  for (const BadLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = write_wave_file("      1.0\n");
    MainModelState& s = prepare("EART", 1, name);
    FMT = c.layout;
    s.wave_card.NHEAD = 0;
    s.wave_card.NDATA = 1;
    const conv::FatalError error = fatal_of([&] { conv::write_motion(s); });
    EXPECT_EQ(error.number, c.error);
    EXPECT_NE(error.text.find("unit 61"), std::string::npos) << error.text;
    // The read passed the layout's failure over; the motion lines stand, no value line.
    const std::string card = blanks(4) + "1.0000" + blanks(4) + "0.0000" + blanks(6) + c.layout +
                             blanks(24 - c.layout.size());
    EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {card}})));
  }
}

TEST_F(MotionSection, EndOfTheWaveFileAmongItsHeaderLinesEndsTheRun) {
  const std::string name = write_wave_file("header 1\nheader 2\n");
  MainModelState& s = prepare("EART", 1, name);
  s.wave_card.NHEAD = 3;
  // The header lines come first: a count beyond the table is not met.
  s.wave_card.NDATA = 17001;
  const conv::FatalError error = fatal_of([&] { conv::write_motion(s); });
  EXPECT_EQ(error.number, 24);
  EXPECT_EQ(error.text, "end-of-file during read, unit 33, file " + name);
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, kV6WaveLine}));
}

TEST_F(MotionSection, MoreWaveValuesThanTheTableHoldsEndTheRunBeforeAnyValueLine) {
  const std::string name = write_wave_file("header 1\nheader 2\n      1.0\n");
  MainModelState& s = prepare("EART", 1, name);
  s.wave_card.NHEAD = 2;
  s.wave_card.NDATA = 17001;
  const conv::FatalError error = fatal_of([&] { conv::write_motion(s); });
  EXPECT_EQ(error.number, 408);
  for (const char* part : {" WV ", "17001", "17000"}) {
    EXPECT_NE(error.text.find(part), std::string::npos) << error.text;
  }
  EXPECT_EQ(finished_file("m.v5tqin"), crlf(concat({v5_titles(name), {kV5CardHead}})));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf({kV6Header, kV6WaveLine}));
}

TEST_F(MotionSection, TheTableHoldsSeventeenThousandWaveValues) {
  // 2125 lines of eight fields: 0.5 first, -0.75 last, blank fields (zeros) between.
  std::string content = "      0.5\n" + std::string(2123, '\n') + std::string(9 * 7, ' ') + "    -0.75\n";
  const std::string name = write_wave_file(content);
  MainModelState& s = prepare("EART", 1, name);
  s.wave_card.NHEAD = 0;
  s.wave_card.NDATA = 17000;
  testing::internal::CaptureStdout();
  conv::write_motion(s);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const std::string v5 = finished_file("m.v5tqin");
  // 17000 values, eight to a line: 2125 lines after the three motion lines.
  std::size_t lines = 0;
  for (char ch : v5) lines += ch == '\n';
  EXPECT_EQ(lines, 3u + 2125u);
  const std::string last_line = " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000"
                                "-0.750000\r\n";
  EXPECT_EQ(v5.substr(v5.size() - last_line.size()), last_line);
  EXPECT_NE(v5.find(kV5CardHead + "\r\n 0.500000 0.000000"), std::string::npos);
}

}  // namespace
