// Reading records back by fixed-column layouts: numeric and text fields, short records,
// the walk over several records, and the end and error conditions with and without branch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "layout_notation_cases.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace {

using conv::IoStatus;
using conv::Target;

double read_real(std::string_view layout, std::string_view record) {
  double value = -99.0;
  EXPECT_EQ(conv::read_layout_text(record, layout, std::vector<Target>{value}), IoStatus::ok) << record;
  return value;
}

int read_int(std::string_view layout, std::string_view record) {
  int value = -99;
  EXPECT_EQ(conv::read_layout_text(record, layout, std::vector<Target>{value}), IoStatus::ok) << record;
  return value;
}

int error_number(auto&& action) { return conv_test::caught(action).number; }

TEST(IntegerFieldRead, BlanksSignsAndDigits) {
  struct Case {
    const char* record;
    int value;
  };
  const Case cases[] = {{"   42", 42}, {" 1 2 ", 12}, {"     ", 0}, {"  -7 ", -7}, {" +7  ", 7},
                        {"    -", 0},  {"", 0},       {"-2147483648", -2147483647 - 1}};
  for (const Case& c : cases) {
    std::string layout = "(I" + std::to_string(std::max<std::size_t>(5, std::string(c.record).size())) + ")";
    EXPECT_EQ(read_int(layout, c.record), c.value) << '"' << c.record << '"';
  }
}

TEST(IntegerFieldRead, UnreadableFieldsAre64) {
  for (const char* record : {"  1.5", "  1e3", "12-3 ", "  abc", "1\t2  ", "2147483648", "- -1"}) {
    int value = 5;
    std::string layout = "(I" + std::to_string(std::string(record).size()) + ")";
    EXPECT_EQ(error_number([&] { conv::read_layout_text(record, layout, std::vector<Target>{value}); }), 64)
        << record;
    EXPECT_EQ(value, 5) << "target kept its value";
  }
}

TEST(RealFieldRead, FormsOfTheNumber) {
  struct Case {
    const char* layout;
    const char* record;
    double value;
  };
  const Case cases[] = {
      {"(F10.0)", "1 . 5", 1.5},         {"(F10.0)", "     2.56", 2.56},   {"(F10.0)", "", 0.0},
      {"(F10.0)", "1.2345+03", 1234.5},  {"(F10.0)", "1.5-3", 0.0015},   {"(F10.0)", "1.5E2", 150.0},
      {"(F10.0)", "1.5d2", 150.0},       {"(F10.0)", "1.5e-2", 0.015},   {"(F10.0)", "1.5E", 1.5},
      {"(F10.0)", "-", 0.0},             {"(F10.0)", ".", 0.0},          {"(F10.0)", "    12", 12.0},
      {"(F5.2)", "12345", 123.45},       {"(F5.4)", "   12", 0.0012},    {"(F9.3)", "    12345", 12.345},
      {"(F9.3)", "   12.345", 12.345},   {"(E16.7)", "  -5.0000000E-01", -0.5},
      {"(F10.0)", "1.0E-400", 0.0},      {"(F10.0)", "0.1", 0.1},        {"(F13.0)", "4.9406565-324", 4.9406564584124654E-324},
  };
  for (const Case& c : cases) EXPECT_EQ(read_real(c.layout, c.record), c.value) << c.layout << " " << c.record;
  double negative_zero = read_real("(F5.0)", "   -0");
  EXPECT_EQ(negative_zero, 0.0);
  EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(RealFieldRead, UnreadableFieldsAre64) {
  for (const char* record : {"1.2.3", "abc", "1.5E+x", "1,5", "1e400", "--", "+-", "1.5-", "1.5 e2 3x"}) {
    double value = 7.0;
    EXPECT_EQ(error_number([&] { conv::read_layout_text(record, "(F10.0)", std::vector<Target>{value}); }), 64)
        << record;
    EXPECT_EQ(value, 7.0);
  }
}

// The exponent counts with all its digits: a field beyond the double range is 64 however
// long its exponent is, and implied decimals bring a long exponent back into range as they
// do a short one. Far below the range a field reads zero, as any underflow does.
TEST(RealFieldRead, ExponentsOfAnyLength) {
  struct Case {
    const char* layout;
    const char* record;
    double value;  // when error is 0
    int error;
  };
  const Case cases[] = {
      // 1 with 50 implied decimals, times 10^600, 10^60 or 10^359.
      {"(F9.50)", "1E600", 0.0, 64},           {"(F9.50)", "1E60", 1.0e10, 0},
      {"(F9.50)", "1E359", 0.0, 64},           {"(F9.50)", "1E358", 1.0e308, 0},
      {"(E9.50)", "-1E600", 0.0, 64},          {"(F9.50)", "1E-600", 0.0, 0},
      {"(F9.2)", "1.5E600", 0.0, 64},          {"(F9.2)", "15E+0001", 1.5, 0},
      {"(F30.0)", "1E99999999999999999999", 0.0, 64},
      {"(F30.0)", "1E-99999999999999999999", 0.0, 0},
      {"(F30.0)", "0E99999999999999999999", 0.0, 0},
      {"(F30.100000000)", "15E100000001", 150.0, 0},
      {"(F30.100000000)", "1E100000400", 0.0, 64},
      {"(F30.100000000)", "1E99999999999", 0.0, 64},
      {"(F30.100000000)", "1.5E99999999999", 0.0, 64},
      {"(F30.100000000)", "15", 0.0, 0},
  };
  for (const Case& c : cases) {
    double value = 7.0;
    const int error =
        conv_test::caught([&] { conv::read_layout_text(c.record, c.layout, std::vector<Target>{value}); }).number;
    EXPECT_EQ(error, c.error) << c.layout << " " << c.record;
    EXPECT_EQ(value, c.error == 0 ? c.value : 7.0) << c.layout << " " << c.record;
  }
}

TEST(RealFieldRead, MantissaWithoutDigitsReadsZero) {
  // Digits are optional: with only a sign, a point or a valid exponent the field reads 0.
  for (const char* record : {"E5", "-E5", ".E5", "-.E5", "--1", "++1", "-+1", "+-1", "d", "-e", "E", "+", "."}) {
    EXPECT_EQ(read_real("(F10.0)", record), 0.0) << record;
    EXPECT_EQ(read_real("(E10.3)", record), 0.0) << record;
  }
  // A wave record with such a field reads on past it.
  double v[3] = {7.0, 7.0, 7.0};
  ASSERT_EQ(conv::read_layout_text("   E5  1.5   -e", "(3F5.0)", std::vector<Target>{v[0], v[1], v[2]}),
            IoStatus::ok);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 1.5);
  EXPECT_EQ(v[2], 0.0);
}

TEST(RealFieldRead, EveryPrintedExponentFieldReadsBackExactly) {
  for (double x : {1.0 / 3.0, -2.5e-7, 123456.789, 9.999999949e10, 6.02214076e23}) {
    std::string record = conv::format_record("(2I8,1P,6E16.7)", std::vector<conv::Value>{1, 2, x, x, x, x, x, x}, 112);
    int a = 0, b = 0;
    double v[6];
    std::vector<Target> targets{a, b, v[0], v[1], v[2], v[3], v[4], v[5]};
    ASSERT_EQ(conv::read_layout_text(record, "(2I8,6F16.0)", targets), IoStatus::ok);
    double printed = std::stod(record.substr(16, 16));
    for (double r : v) EXPECT_EQ(r, printed);
    EXPECT_EQ(a + b, 3);
  }
}

TEST(TextFieldRead, WidthAgainstTargetLength) {
  conv::FixedText<4> key("KEY4");
  conv::FixedText<56> title("TITLE56");
  // A wider field gives the target its rightmost characters; a narrower one is blank-filled.
  ASSERT_EQ(conv::read_layout_text("abcdefgh", "(A8)", std::vector<Target>{key}), IoStatus::ok);
  EXPECT_EQ(key.view(), "efgh");
  ASSERT_EQ(conv::read_layout_text("xy", "(A2)", std::vector<Target>{key}), IoStatus::ok);
  EXPECT_EQ(key.view(), "xy  ");
  ASSERT_EQ(conv::read_layout_text("EART and more", "(A4)", std::vector<Target>{key}), IoStatus::ok);
  EXPECT_EQ(key.view(), "EART");
  // A record of 20 characters under (A4,A56): 16 characters then 40 blanks.
  ASSERT_EQ(conv::read_layout_text("KEY1sixteen chars..", "(A4,A56)", std::vector<Target>{key, title}), IoStatus::ok);
  EXPECT_EQ(key.view(), "KEY1");
  EXPECT_EQ(title.view(), "sixteen chars.." + std::string(41, ' '));
}

TEST(CardRowRead, BlankRowsReadAsZeroAndOnlyTheAskedFieldsAreRead) {
  std::string blank(112, ' ');
  int number = 9;
  double reals[8];
  std::vector<Target> targets{number, reals[0], reals[1], reals[2], reals[3], reals[4], reals[5], reals[6], reals[7]};
  ASSERT_EQ(conv::read_layout_text(blank, "(I3,7F14.0,F5.0)", targets), IoStatus::ok);
  EXPECT_EQ(number, 0);
  for (double r : reals) EXPECT_EQ(r, 0.0);

  // Row 5 written by "(5I5,F10.2,I5)" and read by "(5I5,F10.0)": the F10.0 item takes the
  // number with its point; the trailing integer field is not read.
  std::string row = conv::format_record("(5I5,F10.2,I5)", std::vector<conv::Value>{3, 0, 0, 1, 1, 12.5, 0}, 112);
  int lay[5];
  double xff = 0;
  ASSERT_EQ(conv::read_layout_text(row, "(5I5,F10.0)",
                                   std::vector<Target>{lay[0], lay[1], lay[2], lay[3], lay[4], xff}),
            IoStatus::ok);
  EXPECT_EQ(lay[0], 3);
  EXPECT_EQ(lay[4], 1);
  EXPECT_EQ(xff, 12.5);
}

TEST(InternalRead, NeedingASecondRecordIsTheEndCondition) {
  int a = 1, b = 2;
  EXPECT_EQ(conv::read_layout_text("    5", "(I5)", std::vector<Target>{a, b}, conv::kEndBranch), IoStatus::end);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 2);
  try {
    conv::read_layout_text("    5", "(I5,/,I5)", std::vector<Target>{a, b});
    ADD_FAILURE();
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 24);
    EXPECT_EQ(e.text, "end-of-file during read, unit -1, file internal");
  }
}

TEST(InternalRead, BranchesReturnInsteadOfEnding) {
  int a = 1, b = 2;
  EXPECT_EQ(conv::read_layout_text("    5  x  ", "(2I5)", std::vector<Target>{a, b}, conv::kErrorBranch),
            IoStatus::error);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(conv::read_layout_text("1", "(8F9.0", std::vector<Target>{a}, conv::kErrorBranch), IoStatus::error);
  EXPECT_EQ(error_number([&] { conv::read_layout_text("1", "(8F9.0", std::vector<Target>{a}); }), 62);
  double d = 0;
  EXPECT_EQ(error_number([&] { conv::read_layout_text("1", "(I5)", std::vector<Target>{d}); }), 61);
}

// A read by `layout` ends with 62 before its target gets a value, with an error branch or
// without.
void expect_refused_before_reading(const char* layout) {
  double value = 7.0;
  EXPECT_EQ(conv::read_layout_text("  1.5", layout, std::vector<Target>{value}, conv::kErrorBranch),
            IoStatus::error)
      << layout;
  EXPECT_EQ(value, 7.0) << layout;
  EXPECT_EQ(error_number([&] { conv::read_layout_text("  1.5", layout, std::vector<Target>{value}); }), 62)
      << layout;
}

TEST(RunTimeLayoutRead, LayoutsThatCanFillNoTargetAre62) {
  // Not valid notation (literal text in quotation marks), or no data item to read by.
  for (const char* layout : {"(6E12.4,\"|\")", "()", "(8X)", "('abc')"}) expect_refused_before_reading(layout);
  // Items that only a write finds fault with read as usual.
  EXPECT_EQ(read_real("(E15.0)", "            1.5"), 1.5);
  EXPECT_EQ(read_int("(I3.5)", "  7"), 7);
}

TEST(RunTimeLayoutRead, NotationOutsideTheItemTableIs62BeforeAnythingIsRead) {
  for (const char* layout : conv_test::kNotNotation) expect_refused_before_reading(layout);
}

// A run-time layout with very wide fields, such as "(8F99999999.0)" (it fits the 24-character
// wave layout), reads a short record at once: the fields read the same as blanks without
// the blanks that stand for the missing columns being built. Built out in full, they would
// take about 1.5 s and 100 MB per record, and a wave file of 2000 records most of an hour.
TEST(RunTimeLayoutRead, WideFieldsOnAShortRecordReadAtOnce) {
  double v[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  const conv::Target targets[] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  for (int record = 0; record < 3; ++record) {
    ASSERT_EQ(conv::read_layout_text("   1.5", "(8F99999999.0)", targets, conv::kBothBranches),
              conv::IoStatus::ok);
  }
  // The first field holds the record's text and blanks; the other seven are all blank.
  EXPECT_EQ(v[0], 1.5);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(v[i], 0.0) << "field " << i + 1;
}

class FileRead : public ::testing::Test {
 protected:
  void TearDown() override { conv::close_all_units(); }
  conv_test::TempDir dir;
};

TEST_F(FileRead, EachReadStartsANewRecordAndLongRecordsAreNotCut) {
  dir.write("deck", std::string(200, 'a') + "\nsecond line\r\n");
  conv::open_for_reading(15, (dir / "deck").string());
  conv::FixedText<180> card("CARD");
  ASSERT_EQ(conv::read_layout(15, "(A180)", {card}), IoStatus::ok);
  EXPECT_EQ(card.view(), std::string(180, 'a'));
  ASSERT_EQ(conv::read_layout(15, "(A180)", {card}), IoStatus::ok);
  EXPECT_EQ(card.trimmed(), "second line");
  EXPECT_EQ(conv::read_layout(15, "(A180)", {card}, conv::kEndBranch), IoStatus::end);
  EXPECT_EQ(card.trimmed(), "second line");
}

TEST_F(FileRead, EmptyLineGivesBlanks) {
  dir.write("deck", "\nx\n");
  conv::open_for_reading(15, (dir / "deck").string());
  conv::FixedText<180> card("CARD", "old");
  ASSERT_EQ(conv::read_layout(15, "(A180)", {card}), IoStatus::ok);
  EXPECT_EQ(card.view(), std::string(180, ' '));
}

TEST_F(FileRead, ShortWaveFileKeepsTheRemainingValues) {
  dir.write("wave", "  1.0  2.0  3.0\n12345    4.0\n");
  conv::open_for_reading(33, (dir / "wave").string());
  std::vector<double> values(12, -1.0);
  std::vector<Target> targets(values.begin(), values.end());
  EXPECT_EQ(conv::read_layout(33, "(3F5.0)", targets, conv::kBothBranches), IoStatus::end);
  EXPECT_EQ(values[0], 1.0);
  EXPECT_EQ(values[2], 3.0);
  EXPECT_EQ(values[3], 12345.0);
  EXPECT_EQ(values[4], 4.0);
  EXPECT_EQ(values[5], 0.0);  // the short second record reads blanks as zero
  EXPECT_EQ(values[6], -1.0);
}

TEST_F(FileRead, ImpliedDecimalsOfARunTimeLayout) {
  dir.write("wave", "    12345   12.345\n");
  conv::open_for_reading(33, (dir / "wave").string());
  double a = 0, b = 0;
  ASSERT_EQ(conv::read_layout(33, "(8f9.3)", {a, b}), IoStatus::ok);
  EXPECT_EQ(a, 12.345);
  EXPECT_EQ(b, 12.345);
}

// A literal is text to write: a read that reaches it ends there with 62, the targets read
// before it keeping their new values. One that the read stops short of does no harm.
// Reversion to a part without a data item reads the next record first, then ends with 62,
// or with 24 when there is none; the next read starts after the records used.
TEST_F(FileRead, LiteralsReachedAndReversionWithoutDataItemEndTheRead) {
  struct Case {
    const char* layout;
    std::size_t targets;
    int error;
    std::vector<double> values;  // of the targets after the read; 7 is the value before
    const char* next;            // what the next read by (A5) finds
  };
  const Case cases[] = {
      {"('x',F5.0)", 1, 62, {7.0}, "  3.5"},
      {"(F5.0,'x')", 1, 62, {1.5}, "  3.5"},
      {"(F5.0,'x',F5.0)", 2, 62, {1.5, 7.0}, "  3.5"},
      {"(F5.0,/,'x',F5.0)", 1, 62, {1.5}, "     "},
      {"(F5.0,F5.0,'x')", 1, 0, {1.5}, "  3.5"},
      {"(2F5.0,'x')", 1, 0, {1.5}, "  3.5"},
      {"(F5.0,(/))", 2, 62, {1.5, 7.0}, "  4.5"},
      {"(F5.0,(/))", 1, 0, {1.5}, "     "},
      {"(F5.0,2(/))", 2, 62, {1.5, 7.0}, nullptr},
      {"(2F5.0,3(/))", 3, 24, {1.5, 2.5, 7.0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    dir.write("wave", "  1.5  2.5\n  3.5\n\n  4.5\n");
    conv::open_for_reading(33, (dir / "wave").string());
    std::vector<double> values(c.targets, 7.0);
    std::vector<Target> targets(values.begin(), values.end());
    EXPECT_EQ(error_number([&] { conv::read_layout(33, c.layout, targets); }), c.error);
    EXPECT_EQ(values, c.values);
    conv::FixedText<5> next("NEXT", "none");
    const IoStatus status = conv::read_layout(33, "(A5)", {next}, conv::kEndBranch);
    if (c.next == nullptr) {
      EXPECT_EQ(status, IoStatus::end);
    } else {
      EXPECT_EQ(next.view(), c.next);
    }
    conv::close_all_units();
  }
}

TEST_F(FileRead, EndOfFileWithoutBranchIs24NamingUnitAndFile) {
  dir.write("deck", "1\n");
  std::string name = (dir / "deck").string();
  conv::open_for_reading(14, name);
  int a = 0, b = 0;
  try {
    conv::read_layout(14, "(I5)", {a, b});
    ADD_FAILURE();
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 24);
    EXPECT_EQ(e.text, "end-of-file during read, unit 14, file " + name);
  }
  EXPECT_EQ(a, 1);
}

}  // namespace
