// Writing values by fixed-column layouts: field editing of every descriptor and the walk of
// a layout over its values (records, groups, reversion, stopping at a data item).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "layout_notation_cases.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace {

using conv::Value;
using conv_test::blanks;

std::string one_record(std::string_view layout, std::vector<Value> values) {
  return conv::format_record(layout, values, 100000);
}

// The test name of a layout case: the layout without its outer parentheses, then the values
// it writes, each spelled: "(1P,F10.3)" of 1.2345 is "1PCommaF10Point3_of_1Point2345".
std::string layout_case_name(std::string_view layout, const std::vector<Value>& values) {
  std::string name = conv_test::spelled_name(layout.substr(1, layout.size() - 2));
  if (!values.empty()) name += "_of";
  for (const Value& value : values)
    name += "_" + conv_test::spelled_name(conv_test::values_text({&value, 1}));
  return name;
}

// Writes by `layout` to a real file and returns the file's bytes.
std::string write_file(std::string_view layout, std::vector<Value> values) {
  conv_test::TempDir dir;
  conv::open_for_writing(70, (dir / "out.txt").string());
  conv::write_layout(70, layout, values);
  conv::close_all_units();
  return dir.read("out.txt");
}

struct RealCase {
  const char* layout;
  double value;
  const char* expected;
};

void PrintTo(const RealCase& c, std::ostream* out) {
  *out << c.layout << " of " << conv_test::number_text(c.value);
}

class FixedField : public ::testing::TestWithParam<RealCase> {};

TEST_P(FixedField, RoundsAndLaysOut) {
  const RealCase& c = GetParam();
  EXPECT_EQ(one_record(c.layout, {c.value}), c.expected) << c.layout << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedField,
    ::testing::Values(
        // Ties go to the even digit; other values round from the double's exact value.
        RealCase{"(F5.2)", 0.125, " 0.12"}, RealCase{"(F5.2)", 0.375, " 0.38"},
        RealCase{"(F3.0)", 2.5, " 2."}, RealCase{"(F3.0)", 1.5, " 2."},
        RealCase{"(F10.1)", 0.35, "       0.3"}, RealCase{"(F10.1)", 0.45, "       0.5"},
        RealCase{"(F10.2)", 2.675, "      2.67"},
        RealCase{"(F16.7)", 32.20000076293945, "      32.2000008"},
        RealCase{"(F10.0)", 123.456, "      123."},
        // Negative values that round to zero, and negative zero, carry no sign.
        RealCase{"(F6.2)", -0.001, "  0.00"}, RealCase{"(F10.4)", 1.0E-5, "    0.0000"},
        RealCase{"(F10.4)", -1.0E-5, "    0.0000"}, RealCase{"(F6.2)", -0.0, "  0.00"},
        RealCase{"(F10.4)", 0.5, "    0.5000"},
        // The leading zero gives way when it is the one column too many.
        RealCase{"(F5.4)", 0.5, ".5000"}, RealCase{"(F4.2)", -0.5, "-.50"},
        RealCase{"(F5.4)", 0.0, ".0000"},
        // Too wide: asterisks, measured after rounding.
        RealCase{"(F5.1)", 12345.0, "*****"}, RealCase{"(F4.2)", -1.0, "****"},
        RealCase{"(F4.4)", 0.5, "****"}, RealCase{"(F5.4)", -0.5, "*****"},
        RealCase{"(F2.0)", 9.5, "**"}, RealCase{"(F5.3)", 0.9999, "1.000"},
        RealCase{"(F6.3)", 9.9996, "10.000"}, RealCase{"(F5.3)", 9.9996, "*****"},
        // Exact digits as far as the field asks.
        RealCase{"(F25.20)", 0.1, "   0.10000000000000000555"},
        RealCase{"(F10.4)", -1234.5678, "-1234.5678"}, RealCase{"(F10.4)", -12345.5678, "**********"},
        // A scale factor multiplies the value by ten to its power, exactly.
        RealCase{"(1P,F10.3)", 1.2345, "    12.345"}, RealCase{"(-1P,F10.3)", 1234.5, "   123.450"},
        RealCase{"(2PF8.2)", 0.125, "   12.50"}, RealCase{"(-2P,F8.1)", 25.0, "     0.2"},
        RealCase{"(-2P,F8.1)", 35.0, "     0.4"}, RealCase{"(-2P,F10.4)", -0.0055125, "   -0.0001"},
        // A narrow field whose value has many digits before the scale factor moves them.
        RealCase{"(-150P,F10.2)", 1.0e155, " 100000.00"}, RealCase{"(-150P,F10.2)", -2.5e154, " -25000.00"},
        // Special values in any width that holds them.
        RealCase{"(F10.2)", std::numeric_limits<double>::infinity(), "  Infinity"},
        RealCase{"(F10.2)", -std::numeric_limits<double>::infinity(), " -Infinity"},
        RealCase{"(F5.2)", std::numeric_limits<double>::infinity(), "  Inf"},
        RealCase{"(F4.2)", -std::numeric_limits<double>::infinity(), "-Inf"},
        RealCase{"(F3.1)", -std::numeric_limits<double>::infinity(), "***"},
        RealCase{"(F3.0)", std::numeric_limits<double>::infinity(), "Inf"},
        RealCase{"(F5.2)", std::numeric_limits<double>::quiet_NaN(), "  NaN"},
        RealCase{"(F5.2)", -std::numeric_limits<double>::quiet_NaN(), "  NaN"},
        RealCase{"(F2.0)", std::numeric_limits<double>::quiet_NaN(), "**"}),
    [](const auto& info) { return layout_case_name(info.param.layout, {info.param.value}); });

class ExponentField : public ::testing::TestWithParam<RealCase> {};

TEST_P(ExponentField, RoundsAndLaysOut) {
  const RealCase& c = GetParam();
  EXPECT_EQ(one_record(c.layout, {c.value}), c.expected) << c.layout << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentField,
    ::testing::Values(
        RealCase{"(1PE16.7)", -0.5, "  -5.0000000E-01"}, RealCase{"(1PE8.1)", 5.0, " 5.0E+00"},
        RealCase{"(1PE8.1)", -5.0, "-5.0E+00"}, RealCase{"(1PE6.0)", 5.0, "5.E+00"}, RealCase{"(1PE10.1)", 1.25, "   1.2E+00"},
        RealCase{"(1PE10.1)", 1.75, "   1.8E+00"}, RealCase{"(1PE10.4)", 9999.95, "1.0000E+04"},
        RealCase{"(1PE10.4)", 1234.5, "1.2345E+03"}, RealCase{"(1PE10.4)", -1234.5, "**********"},
        RealCase{"(1PE10.4)", 1.0E100, "1.0000+100"}, RealCase{"(1PE10.4)", 1.0E-100, "1.0000-100"},
        RealCase{"(1PE10.4)", 0.0, "0.0000E+00"}, RealCase{"(1PE10.4)", -0.0, "0.0000E+00"},
        RealCase{"(1PE10.4)", 1.0E-5, "1.0000E-05"},
        RealCase{"(1PE16.7)", 4.9406564584124654E-324, "   4.9406565-324"},
        RealCase{"(1PE16.7)", 1.7976931348623157E308, "   1.7976931+308"},
        // Scale factor 0: "0." and d significant digits; the leading 0 gives way when short.
        RealCase{"(0PE10.4)", 1234.5, "0.1234E+04"}, RealCase{"(0PE10.4)", -1234.5, "-.1234E+04"},
        RealCase{"(E10.4)", 1234.5, "0.1234E+04"}, RealCase{"(0PE10.4)", 0.0, "0.0000E+00"},
        RealCase{"(0PE9.4)", -1234.5, "*********"},
        // Other scale factors: k digits before the point, or -k zeros after it.
        RealCase{"(2PE12.4)", 1234.5, "  12.345E+02"}, RealCase{"(-1PE12.4)", 1234.5, "  0.0123E+05"},
        RealCase{"(1PE12.4)", std::numeric_limits<double>::infinity(), "    Infinity"},
        RealCase{"(1PE8.1)", -std::numeric_limits<double>::infinity(), "    -Inf"},
        RealCase{"(1PE3.1)", std::numeric_limits<double>::quiet_NaN(), "NaN"}),
    [](const auto& info) { return layout_case_name(info.param.layout, {info.param.value}); });

TEST(IntegerField, DigitsSignMinimumAndOverflow) {
  struct Case {
    const char* layout;
    int value;
    const char* expected;
  };
  const Case cases[] = {
      {"(I5)", 42, "   42"},     {"(I5)", -42, "  -42"},   {"(I1)", -1, "*"},
      {"(I1)", 10, "*"},         {"(I1)", 7, "7"},         {"(I5)", -12345, "*****"},
      {"(I4.3)", -5, "-005"},    {"(I3.3)", -5, "***"},    {"(I2.2)", 7, "07"},
      {"(I16.6)", 123, "          000123"},             {"(I5.0)", 0, "     "},
      {"(I5)", 0, "    0"},      {"(I11)", -2147483647 - 1, "-2147483648"},
      // More digits asked for than the field has columns: the result needs more than w.
      {"(I3.5)", 7, "***"},      {"(I2.3)", 0, "**"},      {"(I5.99999999)", 1, "*****"},
  };
  for (const Case& c : cases) EXPECT_EQ(one_record(c.layout, {c.value}), c.expected) << c.layout << " " << c.value;
}

TEST(TextField, WholeTextOrRightJustifiedOrCut) {
  EXPECT_EQ(one_record("(A)", {"ab  "}), "ab  ");
  EXPECT_EQ(one_record("(A6)", {"ab"}), "    ab");
  EXPECT_EQ(one_record("(A2)", {"abcd"}), "ab");
  EXPECT_EQ(one_record("(A4,A56,I5)", {"EART", "title", 2}),
            "EART" + std::string(51, ' ') + "title" + "    2");
}

TEST(LayoutWalk, RecordsGroupsAndReversion) {
  // Sixteen integers a record.
  std::vector<Value> forty;
  for (int i = 1; i <= 40; ++i) forty.push_back(i);
  std::string line1, line2, line3;
  for (int i = 1; i <= 16; ++i) line1 += std::string(i < 10 ? "    " : "   ") + std::to_string(i);
  for (int i = 17; i <= 32; ++i) line2 += "   " + std::to_string(i);
  for (int i = 33; i <= 40; ++i) line3 += "   " + std::to_string(i);
  EXPECT_EQ(write_file("(16I5)", forty), conv_test::crlf({line1, line2, line3}));

  // A continuation block of eleven values: the "+" line, then a record begun and stopped at
  // its first integer.
  std::vector<Value> eleven;
  std::string plus_line = "+       ";
  for (int i = 1; i <= 11; ++i) {
    eleven.push_back(i * 100);
    plus_line += std::string(i * 100 < 1000 ? "     " : "    ") + std::to_string(i * 100);
  }
  EXPECT_EQ(write_file("(99('+',7X,11I8,/))", eleven), conv_test::crlf({plus_line, "+       "}));
  EXPECT_EQ(write_file("(99('+',7X,11I8,/))", {1, 2, 3}),
            conv_test::crlf({"+              1       2       3"}));

  // Reversion goes to the last group of the outer list, with its repeat count.
  EXPECT_EQ(write_file("(I2,2(I3))", {1, 2, 3, 4, 5, 6}),
            conv_test::crlf({" 1  2  3", "  4  5", "  6"}));
  // The scale factor lasts across records.
  EXPECT_EQ(write_file("(1P,E10.3)", {1.0, 2.0}), conv_test::crlf({" 1.000E+00", " 2.000E+00"}));
}

TEST(LayoutWalk, ControlItemsBeforeTheFirstDataItemWithoutValue) {
  EXPECT_EQ(write_file("(/,9A)", {"x"}), conv_test::crlf({"", "x"}));
  EXPECT_EQ(write_file("(3X,A,/)", {"text"}), conv_test::crlf({"   text", ""}));
  EXPECT_EQ(write_file("(/,3A,/)", {"a", "b", "c"}), conv_test::crlf({"", "abc", ""}));
  EXPECT_EQ(write_file("(/,/,A,/)", {"OUT"}), conv_test::crlf({"", "", "OUT", ""}));
  EXPECT_EQ(write_file("(A,2/,A)", {"a", "b"}), conv_test::crlf({"a", "", "b"}));
  // A write without values processes the layout up to its first data item.
  EXPECT_EQ(write_file("('+',7X,11I8)", {}), conv_test::crlf({"+       "}));
  EXPECT_EQ(write_file("(I5)", {}), conv_test::crlf({""}));
  // Trailing X blanks belong to the record; literals are placed at the position.
  EXPECT_EQ(write_file("(I2,3X)", {7}), conv_test::crlf({" 7   "}));
  EXPECT_EQ(write_file("(A8,';')", {"SOLID"}), conv_test::crlf({"   SOLID;"}));
  // The second pass of the group still processes its 2X before stopping at I1.
  EXPECT_EQ(write_file("(I5,2(2X,8I1))", {3, 1, 0, 1, 0, 1, 0, 1, -1}),
            conv_test::crlf({"    3  1010101*  "}));
}

TEST(LayoutNotation, CaseBlanksTrailingTextAndRunTimeLayouts) {
  std::vector<Value> nine{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
  std::string eight;
  for (int i = 1; i <= 8; ++i) eight += "    " + std::to_string(i) + ".000";
  std::string expected = conv_test::crlf({eight, "    9.000"});
  EXPECT_EQ(write_file("(8F9.3)", nine), expected);
  EXPECT_EQ(write_file("(8f9.3)                 ", nine), expected);
  EXPECT_EQ(write_file(" ( 8 F 9 . 3 ) trailing", nine), expected);
  EXPECT_EQ(one_record("('it''s',A)", {"x"}), "it'sx");
  EXPECT_EQ(one_record("(TR2,A,T1,A)", {"b", "a"}), "a b");
}

TEST(LayoutErrors, InvalidNotationIs62AndMismatchIs61) {
  struct Case {
    const char* layout;
    int number;
  };
  const Case cases[] = {
      {"8F9.0", 62}, {"(8F9.0", 62}, {"(8F9)", 62}, {"(I)", 62}, {"(Q5)", 62}, {"(,I5)", 62},
      {"(I5,,I5)", 62}, {"(2())", 62}, {"('abc)", 62}, {"(0I5)", 62}, {"(G10.3)", 62},
      // Literal text stands in apostrophes only.
      {"(6E12.4,\"|\")", 62}, {"(\"abc\",F5.1)", 62},
  };
  for (const Case& c : cases) {
    try {
      one_record(c.layout, {1.0});
      ADD_FAILURE() << c.layout << " was accepted";
    } catch (const conv::FatalError& e) {
      EXPECT_EQ(e.number, c.number) << c.layout;
      EXPECT_EQ(e.text, "syntax error in format, unit -1, file internal");
    }
  }
  for (auto [layout, value] : {std::pair<const char*, Value>{"(I5)", 1.5}, {"(F5.1)", 1}, {"(F5.1)", "x"},
                               {"(A)", 1}}) {
    try {
      one_record(layout, {value});
      ADD_FAILURE() << layout << " was accepted";
    } catch (const conv::FatalError& e) {
      EXPECT_EQ(e.number, 61) << layout;
    }
  }
}

// What a write by a layout leaves behind: the error it ended with (0 for none) and the
// records in the file.
struct WriteOutcome {
  int error = 0;
  std::string file;
};

WriteOutcome write_catching(std::string_view layout, std::vector<Value> values) {
  conv_test::TempDir dir;
  conv::open_for_writing(70, (dir / "out.txt").string());
  WriteOutcome outcome;
  try {
    conv::write_layout(70, layout, values);
  } catch (const conv::FatalError& e) {
    outcome.error = e.number;
  }
  conv::close_all_units();
  outcome.file = dir.read("out.txt");
  return outcome;
}

struct RunTimeLayoutCase {
  const char* layout;
  std::vector<Value> values;
  int error;
  std::vector<std::string> records;  // the records the file holds after the write
};

void PrintTo(const RunTimeLayoutCase& c, std::ostream* out) {
  *out << c.layout << " of " << conv_test::values_text(c.values);
}

class RunTimeLayout : public ::testing::TestWithParam<RunTimeLayoutCase> {};

TEST_P(RunTimeLayout, EndsKeepingFinishedRecords) {
  const RunTimeLayoutCase& c = GetParam();
  WriteOutcome outcome = write_catching(c.layout, c.values);
  EXPECT_EQ(outcome.error, c.error) << c.layout;
  EXPECT_EQ(outcome.file, conv_test::crlf(c.records)) << c.layout;
}

const std::string kTwelve = "  0.1000E+01";  // 1.0 in E12.4
const std::string kSixTwelves = kTwelve + kTwelve + kTwelve + kTwelve + kTwelve + kTwelve;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RunTimeLayout,
    ::testing::Values(
        // An E item whose decimals and scale factor leave no significant digit (k <= -d or
        // k >= d + 2) cannot write a finite value.
        RunTimeLayoutCase{"(E15.0)", {1.5}, 62, {}}, RunTimeLayoutCase{"(0PE15.0)", {1.5}, 62, {}},
        RunTimeLayoutCase{"(2PE15.0)", {1.5}, 62, {}}, RunTimeLayoutCase{"(-3PE12.3)", {1.5}, 62, {}},
        RunTimeLayoutCase{"(4PE12.2)", {1.5}, 62, {}},
        RunTimeLayoutCase{"(6E12.0)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, 62, {}},
        RunTimeLayoutCase{"(I5,/,E15.0)", {1, 2.0}, 62, {"    1"}},
        // ... but writes what is not finite, and the scale factors next to the edge work.
        RunTimeLayoutCase{"(E15.0)", {kInfinity}, 0, {"       Infinity"}},
        RunTimeLayoutCase{"(2PE15.0)", {-kInfinity}, 0, {"      -Infinity"}},
        RunTimeLayoutCase{"(E15.0)", {std::numeric_limits<double>::quiet_NaN()}, 0, {"            NaN"}},
        RunTimeLayoutCase{"(1PE8.0)", {5.0}, 0, {"  5.E+00"}},
        RunTimeLayoutCase{"(2PE12.1)", {1234.5}, 0, {"     12.E+02"}},
        RunTimeLayoutCase{"(-2PE12.3)", {1234.5}, 0, {"   0.001E+06"}},
        // A layout without any data item takes no value, and nothing is written.
        RunTimeLayoutCase{"()", {1}, 62, {}}, RunTimeLayoutCase{"(8X)", {1.0}, 62, {}},
        RunTimeLayoutCase{"('abc')", {1}, 62, {}}, RunTimeLayoutCase{"('abc',/,'d')", {1}, 62, {}},
        // Values left when the reversion part holds no data item: the record that the
        // closing parenthesis ends is written, then the write stops.
        RunTimeLayoutCase{"(6E12.4,('x'))", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 62, {kSixTwelves + "x"}},
        // ... and the part is not walked again: no record of its own follows.
        RunTimeLayoutCase{"(I1,(/))", {1, 2}, 62, {"1", ""}},
        RunTimeLayoutCase{"(I1,('x',/))", {1, 2}, 62, {"1x", ""}},
        RunTimeLayoutCase{"(I1,2(/),'y')", {1, 2}, 62, {"1", "", "y"}},
        RunTimeLayoutCase{"(I1,(/))", {1}, 0, {"1", ""}},
        // A value that does not suit its item: the record finished before stays.
        RunTimeLayoutCase{"(6E12.4,/,I5)", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 61, {kSixTwelves}},
        // Literal text in quotation marks is no notation.
        RunTimeLayoutCase{"(6E12.4,\"|\")", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 62, {}}),
    [](const auto& info) { return layout_case_name(info.param.layout, info.param.values); });

TEST(LayoutErrors, NotationOutsideTheItemTableIs62BeforeAnythingIsWritten) {
  for (const char* layout : conv_test::kNotNotation) {
    for (const std::vector<Value>& values : {std::vector<Value>{}, std::vector<Value>{1.0, 2.0}}) {
      const WriteOutcome outcome = write_catching(layout, values);
      EXPECT_EQ(outcome.error, 62) << layout << " with " << values.size() << " values";
      EXPECT_EQ(outcome.file, "") << layout << " with " << values.size() << " values";
    }
  }
}

// A comma may be left out before a "/" without a repeat count, after a "/", and between a
// scale factor and an F or E item that follows it, with or without a repeat count; tabs
// count as blanks.
TEST(LayoutNotation, CommasLeftOutWhereTheRulesAllow) {
  struct Case {
    const char* layout;
    std::vector<Value> values;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"(1PE10.2)", {1.0}, {"  1.00E+00"}},
      {"(1P3E10.2)", {1.0, 2.0, 3.0}, {"  1.00E+00  2.00E+00  3.00E+00"}},
      {"(1P2F6.1,-1PE10.2)", {1.0, 2.0, 3.0}, {"  10.0  20.0  0.03E+02"}},
      {"(1P\t2E10.2)", {1.0, 2.0}, {"  1.00E+00  2.00E+00"}},
      {"(I2/I3)", {1, 2}, {" 1", "  2"}},
      {"(A//A)", {"a", "b"}, {"a", "", "b"}},
      {"('x'/A)", {"b"}, {"x", "b"}},
      {"(/A,/)", {"b"}, {"", "b", ""}},
      {"(1P/E10.2)", {1.0}, {"", "  1.00E+00"}},
      {"(A,2/A)", {"a", "b"}, {"a", "", "b"}},
      {"(I2,\t/\tI3)", {1, 2}, {" 1", "  2"}},
  };
  for (const Case& c : cases) {
    const WriteOutcome outcome = write_catching(c.layout, c.values);
    EXPECT_EQ(outcome.error, 0) << c.layout;
    EXPECT_EQ(outcome.file, conv_test::crlf(c.records)) << c.layout;
  }
}

// A layout parsed once at its call site writes and reads as its text does; a text that is
// not valid notation is error 62 at each use, not when it is parsed.
TEST(RecordLayoutHandle, WritesAndReadsAsItsText) {
  const conv::RecordLayout node_card("(I8,2F16.7,1P,E16.7)");
  std::vector<Value> values{12, 32.20000076293945, -0.5, 1234.5};
  const std::string expected = "      12      32.2000008      -0.5000000   1.2345000E+03";
  std::string record = "an earlier, longer record that the next one replaces";
  conv::format_record(record, node_card, values, 112);
  EXPECT_EQ(record, expected);
  EXPECT_EQ(conv::format_record("(I8,2F16.7,1P,E16.7)", values, 112), expected);

  conv_test::TempDir dir;
  conv::open_for_writing(70, (dir / "out.txt").string());
  conv::write_layout(70, node_card, {1, 1.0, 2.0, 3.0});
  conv::write_layout(70, conv::RecordLayout("(16I5)"), {1, 2});
  conv::close_all_units();
  EXPECT_EQ(dir.read("out.txt"), conv_test::crlf({"       1       1.0000000       2.0000000   3.0000000E+00",
                                                  "    1    2"}));

  int node = 0;
  double x = 0, y = 0, z = 0;
  const conv::RecordLayout read_card("(I8,3F16.0)");
  ASSERT_EQ(conv::read_layout_text(expected, read_card, std::vector<conv::Target>{node, x, y, z}), conv::IoStatus::ok);
  EXPECT_EQ(node, 12);
  EXPECT_EQ(x, 32.2000008);
  EXPECT_EQ(y, -0.5);
  EXPECT_EQ(z, 1234.5);

  const conv::RecordLayout not_notation("(8F9.0");
  try {
    conv::format_record(record, not_notation, values, 112);
    ADD_FAILURE() << "an invalid layout wrote";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 62);
  }
  EXPECT_EQ(conv::read_layout_text(expected, not_notation, std::vector<conv::Target>{x}, conv::kErrorBranch),
            conv::IoStatus::error);
}

// Records written by layouts are laid where the unit writes them out from; the file holds
// the same records wherever they fall: across the end of the unit's buffer, longer than the
// buffer, several from one write, after a step back, and after a write that failed halfway.
TEST(RecordsOfAUnit, AreWholeWhereverTheyFallInTheUnitsBuffer) {
  conv_test::TempDir dir;
  conv::open_for_writing(70, (dir / "out.txt").string());
  std::vector<std::string> records;
  // Records of 1 to 97 characters go past the end of a 64 KiB buffer many times over.
  for (int i = 0; i < 6000; ++i) {
    const std::string text(static_cast<std::size_t>(1 + i % 97), static_cast<char>('a' + i % 26));
    conv::write_layout(70, "(A)", {std::string_view(text)});
    records.push_back(text);
  }
  const std::string longer_than_the_buffer(100000, 'L');
  conv::write_layout(70, "(I5,A)", {7, std::string_view(longer_than_the_buffer)});
  records.push_back("    7" + longer_than_the_buffer);
  conv::write_layout(70, "(I3,/,I3,/)", {1, 2});
  records.insert(records.end(), {"  1", "  2", ""});
  conv::write_layout(70, "(A)", {"replaced"});
  conv::step_back(70);
  conv::write_layout(70, "(A,I4)", {"after a step back", 12});
  records.push_back("after a step back  12");
  try {
    conv::write_layout(70, "(I3,I3)", {5, 1.5});
    ADD_FAILURE() << "a real went into an I field";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 61);
  }
  conv::write_layout(70, "(A)", {"last"});
  records.push_back("last");
  conv::close_all_units();
  EXPECT_TRUE(dir.read("out.txt") == conv_test::crlf(records)) << "the file differs from the records written";
}

TEST(LayoutErrors, RecordLongerThanItsLimitIs66) {
  try {
    conv::format_record("(A,/,A)", std::vector<Value>{"a", "b"}, 112);
    ADD_FAILURE() << "two records accepted";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 66);
  }
  try {
    conv::format_record("(113X,A)", std::vector<Value>{"a"}, 112);
    ADD_FAILURE() << "long record accepted";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 66);
  }
}

// Fields with very many decimals are written by the same rules as short ones. An F item
// may ask for more decimals than the exact expansion of a double holds (more than 1100):
// zeros follow the exact expansion.
struct ManyDecimalsCase {
  const char* layout;
  double value;
  std::string expected;
};

void PrintTo(const ManyDecimalsCase& c, std::ostream* out) {
  *out << c.layout << " of " << conv_test::number_text(c.value);
}

class ManyDecimals : public testing::TestWithParam<ManyDecimalsCase> {};

TEST_P(ManyDecimals, FieldIsWrittenByTheRules) {
  const ManyDecimalsCase& c = GetParam();
  std::string got;
  EXPECT_NO_THROW(got = conv::format_record(c.layout, std::vector<Value>{c.value}, 2000)) << c.layout;
  EXPECT_EQ(got, c.expected) << c.layout;
}

std::string zeros(std::size_t n) { return std::string(n, '0'); }
std::string stars(std::size_t n) { return std::string(n, '*'); }

INSTANTIATE_TEST_SUITE_P(
    FixedForm, ManyDecimals,
    testing::Values(
        // "1.5" and 1199 zeros need 1202 columns: too wide for 9.
        ManyDecimalsCase{"(F9.1200)", 1.5, "*********"},
        ManyDecimalsCase{"(8F9.1200)", -2.0, "*********"},
        // With 1P the value is 15.0 and 1100 decimals still need 1103 columns.
        ManyDecimalsCase{"(1P,F9.1100)", 1.5, "*********"},
        // Wide enough: every decimal is written, exact, zeros after the exact expansion.
        ManyDecimalsCase{"(F1300.1200)", 1.5, blanks(98) + "1.5" + zeros(1199)},
        ManyDecimalsCase{"(F1300.1200)", 0.1,
                         blanks(98) + "0.1000000000000000055511151231257827021181583404541015625" +
                             zeros(1200 - 55)}),
    [](const auto& info) { return layout_case_name(info.param.layout, {info.param.value}); });

// E items with more than 800 significant digits write every digit where the field has room.
INSTANTIATE_TEST_SUITE_P(
    ExponentForm, ManyDecimals,
    testing::Values(
        // "0." 1200 digits "E+01": 1206 columns.
        ManyDecimalsCase{"(E1300.1200)", 1.5, blanks(94) + "0.15" + zeros(1198) + "E+01"},
        // "1." 1200 digits "E+00": 1206 columns.
        ManyDecimalsCase{"(1P,E1300.1200)", 1.5, blanks(94) + "1.5" + zeros(1199) + "E+00"},
        ManyDecimalsCase{"(1P,E1300.1200)", -0.1,
                         blanks(93) + "-1.000000000000000055511151231257827021181583404541015625" +
                             zeros(1200 - 54) + "E-01"}),
    [](const auto& info) { return layout_case_name(info.param.layout, {info.param.value}); });

// A field costs time and memory in proportion to its width, whatever its decimals: the
// length of its text is counted before any digit is made, and digits are asked for only as
// far as the width can show them. A run-time layout such as (8F9.98999999) on a wave card
// would otherwise take about 45 s and 400 MB to write a model's asterisks; a hundred
// records of each case here would take minutes.
struct WideDecimalsCase {
  const char* layout;
  std::vector<conv::Value> values;
  std::string expected;
};

void PrintTo(const WideDecimalsCase& c, std::ostream* out) { *out << c.layout; }

class WideDecimals : public testing::TestWithParam<WideDecimalsCase> {};

TEST_P(WideDecimals, CostFollowsTheWidth) {
  const WideDecimalsCase& c = GetParam();
  for (int record = 0; record < 100; ++record) {
    std::string got;
    ASSERT_NO_THROW(got = conv::format_record(c.layout, c.values, 200)) << c.layout;
    ASSERT_EQ(got, c.expected) << c.layout;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WideDecimals,
    testing::Values(
        WideDecimalsCase{"(2I8,1P,6E16.98999999)",
                         {1, 2, 1.0, -2.5, 1.0e-7, 3.0e30, 0.0, 1.0e300},
                         "       1       2" + stars(6 * 16)},
        WideDecimalsCase{"(8F9.98999999)", {1.0, -2.5, 1.0e-7, 3.0e30, 0.0, 1.0e300, 0.5, -0.5}, stars(8 * 9)},
        WideDecimalsCase{"(1P,E16.98999999)", {1.5}, stars(16)},
        WideDecimalsCase{"(E30.98999999)", {1.5}, stars(30)},
        WideDecimalsCase{"(1P,F9.98999999)", {1.5}, stars(9)},
        WideDecimalsCase{"(I5.99999999)", {1}, stars(5)},
        // Scale factors far out: the integer part alone is too wide, or every digit is
        // rounded away, or the zeros after the point fill more than the field.
        WideDecimalsCase{"(99999999P,F16.2)", {1.5}, stars(16)},
        WideDecimalsCase{"(-99999999P,F16.2)", {1.5}, blanks(12) + "0.00"},
        WideDecimalsCase{"(-98999990P,E16.98999999)", {1.5}, stars(16)}),
    [](const auto& info) { return layout_case_name(info.param.layout, {}); });

}  // namespace
