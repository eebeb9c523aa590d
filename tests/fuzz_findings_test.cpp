// Inputs the fuzz targets found to break the layout writer, kept as plain cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "records/fatal.hpp"
#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace {

std::string written(const std::string& layout, double x, std::size_t limit) {
  conv::Value value(x);
  return conv::format_record(layout, std::span<const conv::Value>(&value, 1), limit);
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string zeros(std::size_t n) { return std::string(n, '0'); }

// Fields with very many decimals, written by the same rules as short ones.
//
// F items with more decimals than the exact expansion of a double holds (more than 1100)
// ended the run with an uncaught std::out_of_range in place of writing the field.
struct ManyDecimalsCase {
  const char* layout;
  double value;
  std::string expected;
};

void PrintTo(const ManyDecimalsCase& c, std::ostream* out) { *out << c.layout << " of " << c.value; }

class ManyDecimals : public testing::TestWithParam<ManyDecimalsCase> {};

TEST_P(ManyDecimals, FieldIsWrittenByTheRules) {
  const ManyDecimalsCase& c = GetParam();
  std::string got;
  EXPECT_NO_THROW(got = written(c.layout, c.value, 2000)) << c.layout;
  EXPECT_EQ(got, c.expected) << c.layout;
}

INSTANTIATE_TEST_SUITE_P(
    FuzzFindings, ManyDecimals,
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
                             zeros(1200 - 55)}));

// E items with more than 800 significant digits were written as asterisks although the
// field had room for every digit.
INSTANTIATE_TEST_SUITE_P(
    FuzzFindingsExponent, ManyDecimals,
    testing::Values(
        // "0." 1200 digits "E+01": 1206 columns.
        ManyDecimalsCase{"(E1300.1200)", 1.5, blanks(94) + "0.15" + zeros(1198) + "E+01"},
        // "1." 1200 digits "E+00": 1206 columns.
        ManyDecimalsCase{"(1P,E1300.1200)", 1.5, blanks(94) + "1.5" + zeros(1199) + "E+00"},
        ManyDecimalsCase{"(1P,E1300.1200)", -0.1,
                         blanks(93) + "-1.000000000000000055511151231257827021181583404541015625" +
                             zeros(1200 - 54) + "E-01"}));

// A run-time layout with very wide fields, such as "(8F99999999.0)" (it fits the 24-character
// wave layout), took about 1.5 s and 100 MB per short record: the blanks that stand for the
// missing columns were built out in full. A wave file of 2000 records then reads for most
// of an hour. The fields read the same as blanks without the blanks being built.
TEST(FuzzFindings, WideFieldsOnAShortRecordReadAtOnce) {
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

// A field costs time and memory in proportion to its width, whatever its decimals: the
// length of its text is counted before any digit is made, and digits are asked for only as
// far as the width can show them. A run-time layout such as (8F9.98999999) on a wave card
// took about 45 s and 400 MB to write a model's asterisks, and the layout fuzz target timed
// out on (2I8,1P,6E16.98999999); a hundred records of each here would take minutes again.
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

std::string stars(std::size_t n) { return std::string(n, '*'); }

INSTANTIATE_TEST_SUITE_P(
    FuzzFindings, WideDecimals,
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
        WideDecimalsCase{"(-98999990P,E16.98999999)", {1.5}, stars(16)}));

}  // namespace
