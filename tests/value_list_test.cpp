// Free-format value lists: reading from a text, from a file and from the console, and the
// free-format writer.

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e.hpp"
#include "helpers.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {
namespace {

using conv_test::crlf;
using conv_test::TempDir;

// The error number a call ends the run with, or 0 when it returns; the text of the error
// must name `unit` and `file`.
int fatal_number(const std::function<void()>& call, int unit, std::string_view file) {
  try {
    call();
  } catch (const FatalError& error) {
    EXPECT_EQ(error.text, io_error_text(error.number, unit, file));
    EXPECT_FALSE(error.interrupt);
    return error.number;
  }
  return 0;
}

int internal_fatal_number(const std::function<void()>& call) {
  return fatal_number(call, -1, "internal");
}

std::string status_name(IoStatus status) {
  switch (status) {
    case IoStatus::ok: return "ok";
    case IoStatus::end: return "end";
    case IoStatus::error: return "error";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------
// Separators, null values, repeat forms and the slash, into three integers that hold
// 7, 8 and 9 before the read.

struct ThreeIntegersCase {
  std::string text;
  std::int32_t a, b, c;
  IoStatus status;
};

void PrintTo(const ThreeIntegersCase& c, std::ostream* out) { *out << conv_test::quoted(c.text); }

class SeparatorsAndNulls : public ::testing::TestWithParam<ThreeIntegersCase> {};

TEST_P(SeparatorsAndNulls, GiveTheValuesToTheTargetsInOrder) {
  const ThreeIntegersCase& param = GetParam();
  std::int32_t a = 7, b = 8, c = 9;
  const IoStatus status = read_list_text(param.text, {a, b, c}, kBothBranches);
  EXPECT_EQ(a, param.a);
  EXPECT_EQ(b, param.b);
  EXPECT_EQ(c, param.c);
  EXPECT_EQ(status_name(status), status_name(param.status));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SeparatorsAndNulls,
    ::testing::Values(
        ThreeIntegersCase{"1 2 3", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"  1    2   3   ", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"1\t2\t\t3", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"1,2,3", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"1 , 2\t,\t3", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"1 2 3 4 5", 1, 2, 3, IoStatus::ok},
        // two commas: a null value, its target keeps its value
        ThreeIntegersCase{"1,,3", 1, 8, 3, IoStatus::ok},
        ThreeIntegersCase{"1, ,3", 1, 8, 3, IoStatus::ok},
        ThreeIntegersCase{"1,2,,", 1, 2, 9, IoStatus::ok},
        // a comma first in the list is a null value, also after blanks
        ThreeIntegersCase{",2,3", 7, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"   ,2 3", 7, 2, 3, IoStatus::ok},
        ThreeIntegersCase{",,3", 7, 8, 3, IoStatus::ok},
        ThreeIntegersCase{",,,", 7, 8, 9, IoStatus::ok},
        // a comma before the end of the text is only a separator: the values run out
        ThreeIntegersCase{"1,2,", 1, 2, 9, IoStatus::end},
        ThreeIntegersCase{"1,2,   ", 1, 2, 9, IoStatus::end},
        // r*c and r*
        ThreeIntegersCase{"3*4", 4, 4, 4, IoStatus::ok},
        ThreeIntegersCase{"5*4", 4, 4, 4, IoStatus::ok},
        ThreeIntegersCase{"2*5", 5, 5, 9, IoStatus::end},
        ThreeIntegersCase{"2*5 6", 5, 5, 6, IoStatus::ok},
        ThreeIntegersCase{"1 2*-3", 1, -3, -3, IoStatus::ok},
        ThreeIntegersCase{"2* 6", 7, 8, 6, IoStatus::ok},
        ThreeIntegersCase{"2*,6", 7, 8, 6, IoStatus::ok},
        ThreeIntegersCase{"1 2*", 1, 8, 9, IoStatus::ok},
        ThreeIntegersCase{"1,2*,3", 1, 8, 9, IoStatus::ok},
        ThreeIntegersCase{"3*", 7, 8, 9, IoStatus::ok},
        // "/" ends the list; the targets not reached keep their values
        ThreeIntegersCase{"1 2 / 4", 1, 2, 9, IoStatus::ok},
        ThreeIntegersCase{"1 2/4", 1, 2, 9, IoStatus::ok},
        ThreeIntegersCase{"1,/", 1, 8, 9, IoStatus::ok},
        ThreeIntegersCase{"/ 1 2 3", 7, 8, 9, IoStatus::ok},
        ThreeIntegersCase{"2*/ 1", 7, 8, 9, IoStatus::ok},
        // plain integers beside values that the general rules read, in one list
        ThreeIntegersCase{"1 2*3", 1, 3, 3, IoStatus::ok},
        ThreeIntegersCase{"1 2.9 3", 1, 2, 3, IoStatus::ok},
        ThreeIntegersCase{"-2147483648 +007 -0", std::numeric_limits<std::int32_t>::min(), 7, 0,
                          IoStatus::ok},
        ThreeIntegersCase{"1 2147483648 3", 1, 8, 9, IoStatus::error},
        // running out of values is the end condition
        ThreeIntegersCase{"10 20" + std::string(175, ' '), 10, 20, 9, IoStatus::end},
        ThreeIntegersCase{"", 7, 8, 9, IoStatus::end},
        ThreeIntegersCase{std::string(180, ' '), 7, 8, 9, IoStatus::end}),
    conv_test::TextName());

TEST(ValueListText, ReadWithoutTargetsIsComplete) {
  EXPECT_EQ(status_name(read_list_text("", {})), "ok");
  EXPECT_EQ(status_name(read_list_text("x y", {})), "ok");
}

// ---------------------------------------------------------------------------------------
// Number values into a real target: the exponent forms, correct rounding and the range.

struct RealCase {
  std::string text;
  double value;  // expected when error is 0
  int error;     // the condition the read meets, 0 for none
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << conv_test::quoted(c.text); }

class RealValues : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealValues, AreReadOrRejected) {
  const RealCase& param = GetParam();
  double x = -7.25;
  const IoStatus status = read_list_text(param.text, {x}, kErrorBranch);
  if (param.error == 0) {
    EXPECT_EQ(status_name(status), "ok");
    EXPECT_EQ(x, param.value);
    EXPECT_EQ(std::signbit(x), std::signbit(param.value));
  } else {
    EXPECT_EQ(status_name(status), "error");
    EXPECT_EQ(x, -7.25);  // the target keeps its value
    EXPECT_EQ(internal_fatal_number([&] { read_list_text(param.text, {x}); }), param.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, RealValues,
    ::testing::Values(
        RealCase{"1", 1.0, 0}, RealCase{"-1.9", -1.9, 0}, RealCase{"+2.5", 2.5, 0},
        RealCase{"1.5D2", 150.0, 0}, RealCase{"1.5d2", 150.0, 0}, RealCase{"1e3", 1000.0, 0},
        RealCase{"1E3", 1000.0, 0}, RealCase{"2.5e-1", 0.25, 0}, RealCase{"25D-2", 0.25, 0},
        RealCase{"1E+02", 100.0, 0},
        // an exponent as a sign and digits without the letter
        RealCase{"1+3", 1000.0, 0}, RealCase{"1.2345+03", 1234.5, 0},
        RealCase{"1.5-3", 0.0015, 0}, RealCase{"-2-1", -0.2, 0},
        // a letter with no digits after it means exponent 0
        RealCase{"1e", 1.0, 0}, RealCase{"1.5D+", 1.5, 0},
        // a point with digits on one side only
        RealCase{".5", 0.5, 0}, RealCase{"-.5", -0.5, 0}, RealCase{"5.", 5.0, 0},
        RealCase{"5.e1", 50.0, 0}, RealCase{"007.50", 7.5, 0},
        // negative zero keeps its sign
        RealCase{"-0", -0.0, 0}, RealCase{"-0.0E5", -0.0, 0}, RealCase{"0", 0.0, 0},
        // correctly rounded to the nearest double, ties to even
        RealCase{"0.1", 0.1, 0},
        RealCase{"9007199254740993", 9007199254740992.0, 0},
        RealCase{"9007199254740995", 9007199254740996.0, 0},
        RealCase{"1.00000000000000011102230246251565404236316680908203125", 1.0, 0},
        RealCase{"1.000000000000000111022302462515654042363166809082031251",
                 1.0000000000000002, 0},
        // nineteen digits and more, leading zeros counted or not, read just as exactly
        RealCase{"1234567890123456789", 1234567890123456789.0, 0},
        RealCase{"12345678901234567890", 12345678901234567890.0, 0},
        RealCase{"123456789012.3456789", 123456789012.3456789, 0},
        RealCase{"0000000000000000000012.5", 12.5, 0},
        RealCase{"0.00000000000000000000125", 1.25e-21, 0},
        RealCase{"1.7976931348623157e308", std::numeric_limits<double>::max(), 0},
        RealCase{"4.9406564584124654D-324", std::numeric_limits<double>::denorm_min(), 0},
        // below the double range: zero; beyond it: no number
        RealCase{"1e-400", 0.0, 0}, RealCase{"-1e-400", -0.0, 0},
        RealCase{"0.000001e-330", 0.0, 0}, RealCase{"0e99999999999", 0.0, 0},
        RealCase{"1e400", 0.0, kErrConversion}, RealCase{"-1.8e308", 0.0, kErrConversion},
        RealCase{"1e99999999999999999999", 0.0, kErrConversion},
        RealCase{"-1.5D+00000000000000000000400", 0.0, kErrConversion},
        RealCase{"1E600", 0.0, kErrConversion}, RealCase{"1+600", 0.0, kErrConversion},
        RealCase{"1e-99999999999999999999", 0.0, 0}, RealCase{"-1.5-00000000000000000000400", -0.0, 0},
        RealCase{"1e00000000000000000000005", 1e5, 0},
        RealCase{"1000000e303", 0.0, kErrConversion}, RealCase{"100000e303", 1e308, 0},
        // no number
        RealCase{"+", 0.0, kErrConversion}, RealCase{"-", 0.0, kErrConversion},
        RealCase{".", 0.0, kErrConversion}, RealCase{"-.", 0.0, kErrConversion},
        RealCase{"e5", 0.0, kErrConversion}, RealCase{"E", 0.0, kErrConversion},
        RealCase{"1.5+", 0.0, kErrConversion}, RealCase{"1.2.3", 0.0, kErrConversion},
        RealCase{"1e5.0", 0.0, kErrConversion}, RealCase{"1e+-3", 0.0, kErrConversion},
        RealCase{"--1", 0.0, kErrConversion}, RealCase{"+-1", 0.0, kErrConversion},
        RealCase{"1-+3", 0.0, kErrConversion}, RealCase{"12a", 0.0, kErrConversion},
        RealCase{"abc", 0.0, kErrConversion}, RealCase{"0x10", 0.0, kErrConversion},
        RealCase{"1.5Q2", 0.0, kErrConversion}, RealCase{"inf", 0.0, kErrConversion},
        RealCase{"NaN", 0.0, kErrConversion}, RealCase{"Infinity", 0.0, kErrConversion},
        RealCase{"T", 0.0, kErrConversion},
        RealCase{"*5", 0.0, kErrConversion}, RealCase{"2**5", 0.0, kErrConversion},
        RealCase{"'1.5'", 0.0, kErrConversion}, RealCase{"\"2\"", 0.0, kErrConversion},
        // an opening parenthesis (a complex value) cannot be parsed as a list value
        RealCase{"(1.0,2.0)", 0.0, kErrListSyntax}, RealCase{"(", 0.0, kErrListSyntax},
        // a repeat count of zero, or one beyond 32 bits
        RealCase{"0*5", 0.0, kErrListSyntax}, RealCase{"00*", 0.0, kErrListSyntax},
        RealCase{"99999999999*5", 0.0, kErrListSyntax}),
    conv_test::TextName());

// "1*" is one null value: the read is complete and the target keeps its value.
TEST(ValueListText, OneNullRepeatLeavesTheRealUnchanged) {
  double x = -7.25;
  EXPECT_EQ(status_name(read_list_text("1*", {x})), "ok");
  EXPECT_EQ(x, -7.25);
}

// ---------------------------------------------------------------------------------------
// Number values into an integer target: integers unchanged, reals truncated toward zero,
// 32-bit range.

struct IntegerCase {
  std::string text;
  std::int32_t value;  // expected when error is 0
  int error;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << conv_test::quoted(c.text); }

class IntegerValues : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerValues, AreTakenOrTruncatedOrRejected) {
  const IntegerCase& param = GetParam();
  std::int32_t n = 77;
  const IoStatus status = read_list_text(param.text, {n}, kErrorBranch);
  if (param.error == 0) {
    EXPECT_EQ(status_name(status), "ok");
    EXPECT_EQ(n, param.value);
  } else {
    EXPECT_EQ(status_name(status), "error");
    EXPECT_EQ(n, 77);
    EXPECT_EQ(internal_fatal_number([&] { read_list_text(param.text, {n}); }), param.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, IntegerValues,
    ::testing::Values(
        IntegerCase{"1", 1, 0}, IntegerCase{"+7", 7, 0}, IntegerCase{"-12", -12, 0},
        IntegerCase{"-0", 0, 0}, IntegerCase{"000042", 42, 0},
        IntegerCase{"2147483647", INT32_MAX, 0}, IntegerCase{"-2147483648", INT32_MIN, 0},
        IntegerCase{"0000000000002147483647", INT32_MAX, 0},
        // reals truncated toward zero
        IntegerCase{"1.9", 1, 0}, IntegerCase{"1.5", 1, 0}, IntegerCase{"-1.9", -1, 0},
        IntegerCase{"0.5", 0, 0}, IntegerCase{"-0.5", 0, 0}, IntegerCase{"1.", 1, 0},
        IntegerCase{"1e3", 1000, 0}, IntegerCase{"1.5D2", 150, 0}, IntegerCase{"1+3", 1000, 0},
        IntegerCase{"15-1", 1, 0}, IntegerCase{"1e", 1, 0}, IntegerCase{"1e-400", 0, 0},
        IntegerCase{"2147483647.9", INT32_MAX, 0}, IntegerCase{"-2147483648.9", INT32_MIN, 0},
        // outside 32 bits
        IntegerCase{"2147483648", 0, kErrConversion},
        IntegerCase{"-2147483649", 0, kErrConversion},
        IntegerCase{"99999999999999999999", 0, kErrConversion},
        IntegerCase{"2147483648.0", 0, kErrConversion},
        IntegerCase{"-2147483649.0", 0, kErrConversion},
        IntegerCase{"3e9", 0, kErrConversion}, IntegerCase{"1e400", 0, kErrConversion},
        IntegerCase{"1e99999999999999999999", 0, kErrConversion},
        // no number
        IntegerCase{"abc", 0, kErrConversion}, IntegerCase{"+", 0, kErrConversion},
        IntegerCase{".", 0, kErrConversion}, IntegerCase{"12a", 0, kErrConversion},
        IntegerCase{"1-", 0, kErrConversion}, IntegerCase{"'5'", 0, kErrConversion},
        IntegerCase{"(1,2)", 0, kErrListSyntax}),
    conv_test::TextName());

// ---------------------------------------------------------------------------------------
// Texts: quoted and unquoted, cut and blank-filled.

struct TextCase {
  std::string text;
  std::string value;  // the 12-character target after the read
  IoStatus status;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << conv_test::quoted(c.text); }

class TextValues : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextValues, FillTheTargetCutOrBlankFilled) {
  const TextCase& param = GetParam();
  FixedText<12> target("T", "old");
  const IoStatus status = read_list_text(param.text, {target}, kBothBranches);
  EXPECT_EQ(std::string(target.view()), param.value);
  EXPECT_EQ(status_name(status), status_name(param.status));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextValues,
    ::testing::Values(
        TextCase{"abc", "abc         ", IoStatus::ok},
        TextCase{"   abc   ", "abc         ", IoStatus::ok},
        TextCase{"abcdefghijklmnop", "abcdefghijkl", IoStatus::ok},
        TextCase{"my.MMA more words", "my.MMA      ", IoStatus::ok},
        // an unquoted text ends at a blank, tab, comma or slash
        TextCase{"ab\tcd", "ab          ", IoStatus::ok},
        TextCase{"ab,cd", "ab          ", IoStatus::ok},
        TextCase{"dir/m.MMA", "dir         ", IoStatus::ok},
        // quotes inside an unquoted text are ordinary characters
        TextCase{"it's", "it's        ", IoStatus::ok},
        // numbers and parentheses are texts for a text target
        TextCase{"12.5", "12.5        ", IoStatus::ok},
        TextCase{"(8F9.0)", "(8F9.0)     ", IoStatus::ok},
        // quoted texts hold blanks, commas and slashes; a doubled delimiter is one
        TextCase{"'a b,c/d'", "a b,c/d     ", IoStatus::ok},
        TextCase{"\"a b\" rest", "a b         ", IoStatus::ok},
        TextCase{"'it''s'", "it's        ", IoStatus::ok},
        TextCase{"\"say \"\"hi\"\"\"", "say \"hi\"    ", IoStatus::ok},
        TextCase{"'say \"hi\"'", "say \"hi\"    ", IoStatus::ok},
        TextCase{"''''", "'           ", IoStatus::ok},
        TextCase{"''", "            ", IoStatus::ok},
        TextCase{"'abc'/", "abc         ", IoStatus::ok},
        TextCase{"'abcdefghijklmnop'", "abcdefghijkl", IoStatus::ok},
        TextCase{"2*xy", "xy          ", IoStatus::ok},
        TextCase{"1*'x y'", "x y         ", IoStatus::ok},
        // null values and the slash leave the text as it was
        TextCase{",abc", "old         ", IoStatus::ok},
        TextCase{"/abc", "old         ", IoStatus::ok},
        TextCase{"", "old         ", IoStatus::end},
        // a closing delimiter must be followed by a separator
        TextCase{"'abc'def", "old         ", IoStatus::error},
        // a quoted text that the text does not close: the text runs out inside it
        TextCase{"'abc", "old         ", IoStatus::end}),
    conv_test::TextName());

TEST(ValueListText, UnquotedTextsAreLimitedTo2049Characters) {
  FixedText<12> target("T", "old");
  EXPECT_EQ(status_name(read_list_text(std::string(2049, 'x'), {target})), "ok");
  EXPECT_EQ(std::string(target.view()), std::string(12, 'x'));

  target = "old";
  const std::string too_long = std::string(2049, 'y') + "z";
  EXPECT_EQ(status_name(read_list_text(too_long, {target}, kErrorBranch)), "error");
  EXPECT_EQ(target.trimmed(), "old");
  EXPECT_EQ(internal_fatal_number([&] { read_list_text(too_long, {target}); }), kErrListSyntax);

  // a quoted text has no such limit
  EXPECT_EQ(status_name(read_list_text(std::string("'").append(3000, 'q').append("'"), {target})), "ok");
  EXPECT_EQ(std::string(target.view()), std::string(12, 'q'));
}

TEST(ValueListText, AtThePromptASlashBelongsToTheName) {
  const ListOptions prompt{.slash_in_text = true};
  struct Case {
    std::string text, value;
  };
  for (const Case& c : {Case{"old.run/m.MMA", "old.run/m.MMA"},
                        Case{"/tmp/m.MMA more", "/tmp/m.MMA"},
                        Case{"dir/ x", "dir/"},
                        Case{"'a b/c.MMA'", "a b/c.MMA"},
                        // a lone slash is a name like any other
                        Case{"/", "/"}, Case{"  / m.MMA", "/"}, Case{"/,x", "/"}}) {
    FixedText<20> name("FIN", "unset");
    EXPECT_EQ(status_name(read_list_text(c.text, {name}, kNoBranch, prompt)), "ok") << c.text;
    EXPECT_EQ(name.trimmed(), c.value) << c.text;
  }
  // numbers still end at a slash
  std::int32_t n = 0, m = 5;
  read_list_text("12/3", {n, m}, kNoBranch, prompt);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(m, 5);
}

TEST(ValueListText, MixedTargetsTakeTheirOwnKinds) {
  std::int32_t n = 0;
  double x = 0.0;
  FixedText<8> word("W"), name("N");
  std::int32_t last = 0;
  EXPECT_EQ(status_name(read_list_text("3 2.5 'a b' x1/y 9", {n, x, word, name, last})), "ok");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(word.trimmed(), "a b");
  EXPECT_EQ(name.trimmed(), "x1");
  EXPECT_EQ(last, 0);  // the slash after x1 ended the list

  // one repeated value goes to targets of different kinds
  std::int32_t i = 0;
  double r = 0.0;
  FixedText<4> t("T");
  read_list_text("3*2.75", {i, r, t});
  EXPECT_EQ(i, 2);
  EXPECT_EQ(r, 2.75);
  EXPECT_EQ(t.trimmed(), "2.75");
}

// ---------------------------------------------------------------------------------------
// Conditions: a branch returns them, without it they end the run.

TEST(ValueListText, TargetsBeforeAFailureKeepTheirNewValues) {
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(status_name(read_list_text("1 2 x 4", {a, b, c, d}, kErrorBranch)), "error");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 0);

  // the failing copy of a repeat stops it: earlier copies stay
  std::int32_t i = 0;
  FixedText<4> t("T", "old");
  EXPECT_EQ(status_name(read_list_text("2*'ab'", {t, i}, kErrorBranch)), "error");
  EXPECT_EQ(t.trimmed(), "ab");
  EXPECT_EQ(i, 0);
}

TEST(ValueListText, OnlyTheMatchingBranchReturnsTheCondition) {
  std::int32_t n = 5;
  // running out of values
  EXPECT_EQ(status_name(read_list_text("   ", {n}, kEndBranch)), "end");
  EXPECT_EQ(internal_fatal_number([&] { read_list_text("   ", {n}, kErrorBranch); }),
            kErrEndOfFile);
  EXPECT_EQ(internal_fatal_number([&] { read_list_text("   ", {n}); }), kErrEndOfFile);
  // a value that is no number
  EXPECT_EQ(status_name(read_list_text("x", {n}, kErrorBranch)), "error");
  EXPECT_EQ(internal_fatal_number([&] { read_list_text("x", {n}, kEndBranch); }),
            kErrConversion);
  // a syntax error
  EXPECT_EQ(status_name(read_list_text("(", {n}, kBothBranches)), "error");
  EXPECT_EQ(internal_fatal_number([&] { read_list_text("(", {n}, kEndBranch); }),
            kErrListSyntax);
  EXPECT_EQ(n, 5);
}

// The command-line mode flag: one value from the 30-character argument text.
TEST(ValueListText, ModeFlagArgument) {
  struct Case {
    std::string argument;
    std::int32_t value;
    int error;
  };
  for (const Case& c : {Case{"1", 1, 0}, Case{"1.9", 1, 0}, Case{"-1", -1, 0}, Case{",", 2, 0},
                        Case{"/", 2, 0}, Case{"2 junk", 2, 0}, Case{"", 2, kErrEndOfFile},
                        Case{"one", 2, kErrConversion}}) {
    FixedText<30> carg("CARG", c.argument);
    std::int32_t flag = 2;
    EXPECT_EQ(internal_fatal_number([&] { read_list_text(carg.view(), {flag}); }), c.error)
        << c.argument;
    EXPECT_EQ(flag, c.value) << c.argument;
  }
}

// ---------------------------------------------------------------------------------------
// Reading from a file: records without a value are passed over, the rest of the last
// record is passed over, end of file is the end condition.

class ValueListFile : public ::testing::Test {
 protected:
  static constexpr int kUnit = 41;

  void open_deck(const std::string& content) {
    dir_.write("deck.MMA", content);
    path_ = (dir_ / "deck.MMA").string();
    open_for_reading(kUnit, path_);
  }
  void TearDown() override { close_all_units(); }

  TempDir dir_;
  std::string path_;
};

TEST_F(ValueListFile, GoesOnOverRecordsAndPassesOverTheRestOfTheLast) {
  open_deck(crlf({"1", "", "   \t ", "2 3 4", "5 6"}));
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(status_name(read_list(kUnit, {a, b, c})), "ok");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  // the 4 left on its record is passed over
  EXPECT_EQ(status_name(read_list(kUnit, {d})), "ok");
  EXPECT_EQ(d, 5);
  // the next read starts with the next record, and there is none
  EXPECT_EQ(status_name(read_list(kUnit, {d}, kEndBranch)), "end");
  EXPECT_EQ(d, 5);
}

TEST_F(ValueListFile, DirectReadOfOneTextTakesTheFirstValueOfItsLine) {
  open_deck(crlf({"TITLE WITH BLANKS", "", "'QUOTED TITLE' more", "name,second"}));
  FixedText<16> card("CARD", "previous");
  read_list(kUnit, {card});
  EXPECT_EQ(card.trimmed(), "TITLE");
  read_list(kUnit, {card});
  EXPECT_EQ(card.trimmed(), "QUOTED TITLE");
  read_list(kUnit, {card});
  EXPECT_EQ(card.trimmed(), "name");
}

TEST_F(ValueListFile, ALineBeginningWithACommaOrSlashAssignsNothing) {
  open_deck(crlf({"", "  , ignored", "/ ignored", "next"}));
  FixedText<8> card("CARD", "before");
  EXPECT_EQ(status_name(read_list(kUnit, {card})), "ok");
  EXPECT_EQ(card.trimmed(), "before");
  EXPECT_EQ(status_name(read_list(kUnit, {card})), "ok");
  EXPECT_EQ(card.trimmed(), "before");
  read_list(kUnit, {card});
  EXPECT_EQ(card.trimmed(), "next");
}

TEST_F(ValueListFile, TheEndOfARecordIsABlank) {
  // a comma at the end of a record is only a separator; one at the start of the next
  // record after it makes a null value, as two commas with a blank between do
  open_deck(crlf({"1,", "2", "3,", ",4 5"}));
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  read_list(kUnit, {a, b});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  read_list(kUnit, {c, d, e});
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(e, 4);
}

TEST_F(ValueListFile, QuotedTextGoesOnOverTheEndOfItsRecord) {
  open_deck(crlf({"'abc", "def' 7"}));
  FixedText<10> text("T");
  std::int32_t n = 0;
  read_list(kUnit, {text, n});
  EXPECT_EQ(text.trimmed(), "abcdef");
  EXPECT_EQ(n, 7);
}

TEST_F(ValueListFile, ReadWithoutTargetsPassesOverOneRecord) {
  open_deck(crlf({"a b c", "", "7"}));
  std::int32_t n = 0;
  EXPECT_EQ(status_name(read_list(kUnit, {})), "ok");
  EXPECT_EQ(status_name(read_list(kUnit, {})), "ok");  // the empty record is one too
  read_list(kUnit, {n});
  EXPECT_EQ(n, 7);
  EXPECT_EQ(status_name(read_list(kUnit, {}, kEndBranch)), "end");
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {}); }, kUnit, path_), kErrEndOfFile);
}

TEST_F(ValueListFile, EndOfFileInsideTheListKeepsTheValuesRead) {
  // the last line has no line feed and is still a record
  open_deck("1\r\n2");
  std::int32_t a = 0, b = 0, c = 9;
  EXPECT_EQ(status_name(read_list(kUnit, {a, b, c}, kEndBranch)), "end");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 9);
}

TEST_F(ValueListFile, EndOfFileWithoutBranchIsFatalForTheUnit) {
  open_deck(crlf({"1", "\x1A", "2"}));
  std::int32_t a = 0, b = 0;
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {a, b}); }, kUnit, path_), kErrEndOfFile);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(ValueListFile, ConversionAndSyntaxErrorsNameTheUnit) {
  open_deck(crlf({"1 x", "(", "'abc'd", "1 2 y 4", "5"}));
  std::int32_t a = 0, b = 0;
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {a, b}); }, kUnit, path_), kErrConversion);
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {a}); }, kUnit, path_), kErrListSyntax);
  FixedText<4> t("T");
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {t}); }, kUnit, path_), kErrListSyntax);
  // with the branch: the rest of the record is passed over all the same
  std::int32_t c = 0;
  EXPECT_EQ(status_name(read_list(kUnit, {a, b, c}, kErrorBranch)), "error");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  read_list(kUnit, {c});
  EXPECT_EQ(c, 5);
}

TEST_F(ValueListFile, LongUnquotedTextFromAFile) {
  open_deck(crlf({std::string(2049, 'a') + " 1", std::string(2050, 'b')}));
  FixedText<256> name("FIN");
  std::int32_t n = 0;
  read_list(kUnit, {name, n});
  EXPECT_EQ(name.view(), std::string(256, 'a'));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(fatal_number([&] { read_list(kUnit, {name}); }, kUnit, path_), kErrListSyntax);
}

// ---------------------------------------------------------------------------------------
// Reading from the console: standard input is taken from a file for the test.

class ValueListConsole : public ::testing::Test {
 protected:
  void feed(const std::string& input) {
    dir_.write("stdin.txt", input);
    saved_ = ::dup(0);
    const int fd = ::open((dir_ / "stdin.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 0);
    ::close(fd);
  }
  void TearDown() override {
    close_all_units();
    if (saved_ >= 0) {
      ::dup2(saved_, 0);
      ::close(saved_);
    }
  }

  TempDir dir_;
  int saved_ = -1;
};

TEST_F(ValueListConsole, EmptyLinesArePassedOverUntilAValueComes) {
  feed("\r\n\n   \r\n  'my deck.MMA' extra\r\nnext\r\n");
  FixedText<20> name("FIN");
  EXPECT_EQ(status_name(read_list(kConsoleIn, {name}, kNoBranch, {.slash_in_text = true})),
            "ok");
  EXPECT_EQ(name.trimmed(), "my deck.MMA");
  read_list(kConsoleIn, {name}, kNoBranch, {.slash_in_text = true});
  EXPECT_EQ(name.trimmed(), "next");
}

TEST_F(ValueListConsole, EndOfInputBeforeAValueIsFatal) {
  feed("\n  \n");
  FixedText<20> name("FIN", "unset");
  EXPECT_EQ(fatal_number([&] { read_list(kConsoleIn, {name}); }, kConsoleIn, "stdin"),
            kErrEndOfFile);
  EXPECT_EQ(name.trimmed(), "unset");
}

// ---------------------------------------------------------------------------------------
// The free-format writer.

class ValueListWriter : public ::testing::Test {
 protected:
  static constexpr int kUnit = 62;

  void SetUp() override { open_for_writing(kUnit, (dir_ / "out.lst").string()); }
  void TearDown() override { close_all_units(); }
  std::string written() {
    close_all_units();
    return dir_.read("out.lst");
  }

  TempDir dir_;
};

TEST_F(ValueListWriter, NoTextsGiveARecordOfOneBlank) {
  write_list(kUnit, {});
  write_list(kUnit, {""});
  EXPECT_EQ(written(), crlf({" ", " "}));
}

TEST_F(ValueListWriter, TextsFollowEachOtherAfterOneBlank) {
  write_list(kUnit, {"abc", "def"});
  write_list(kUnit, {"  trailing  ", "|"});
  EXPECT_EQ(written(), crlf({" abcdef", "   trailing  |"}));
}

TEST_F(ValueListWriter, ATextThatDoesNotFitBeginsANewRecord) {
  const std::string head = "   ERROR... Input-data file (";
  const std::string name40 = std::string(36, 'n') + ".MMA";
  write_list(kUnit, {head, name40, ") is not exist !"});
  // 1 + 29 + 40 = 70 characters; the last text needs 16 more
  EXPECT_EQ(written(), crlf({" " + head + name40, " ) is not exist !"}));
}

TEST_F(ValueListWriter, ARecordHoldsAtMost80Characters) {
  const std::string x40(40, 'x'), y39(39, 'y'), y40(40, 'y');
  write_list(kUnit, {x40, y39});  // exactly 80
  write_list(kUnit, {x40, y40});  // 81: the second text moves on
  write_list(kUnit, {std::string(79, 'z')});
  EXPECT_EQ(written(), crlf({" " + x40 + y39, " " + x40, " " + y40, std::string(" ").append(79, 'z')}));
}

TEST_F(ValueListWriter, ALongTextFillsRecordsAndGoesOn) {
  const std::string long_text = std::string(79, 'a') + std::string(79, 'b') + std::string(42, 'c');
  write_list(kUnit, {long_text});
  // after other text, the long text first begins a new record; a short text after it
  // follows on its last record while it fits
  write_list(kUnit, {"ab", std::string(100, 'd'), "e"});
  write_list(kUnit, {std::string(158, 'f'), "g"});
  EXPECT_EQ(written(),
            crlf({std::string(" ").append(79, 'a'), std::string(" ").append(79, 'b'),
                  std::string(" ").append(42, 'c'), " ab", std::string(" ").append(79, 'd'),
                  std::string(" ").append(21, 'd').append("e"), std::string(" ").append(79, 'f'),
                  std::string(" ").append(79, 'f'), " g"}));
}

TEST(ValueListConsoleWriter, WritesToStandardOutputWithCrLf) {
  TempDir dir;
  const int saved = ::dup(1);
  const int fd = ::open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::dup2(fd, 1);
  ::close(fd);
  write_list(kConsoleOut, {"Normal End --- CONV-DRAVOKLINE"});
  write_list(kConsoleOut, {});
  close_all_units();
  ::dup2(saved, 1);
  ::close(saved);
  EXPECT_EQ(dir.read("stdout.txt"), crlf({" Normal End --- CONV-DRAVOKLINE", " "}));
}

}  // namespace
}  // namespace conv
