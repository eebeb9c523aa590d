// Decimal digits of a double's magnitude, the module alone: digits at a number of places and
// significant digits, from the fast exact product and from the general source (to_chars),
// with the places where the fast source says "cannot".
//
// The expected digits come from the exact decimal expansions of the doubles: 0.35 is held
// as 0.349999999999999977795539507496869..., 0.45 as 0.450000000000000011102230246251565...,
// 2.675 as 2.674999999999999822364316059974953..., 0.1 as
// 0.1000000000000000055511151231257827021181583404541015625, 32.2 in single precision as
// 32.200000762939453125, 1.8 as 1.8000000000000000444089209850062616..., 9999.95 as
// 9999.950000000000727595761418342590..., 1e-5 as 0.0000100000000000000008180305391403...,
// the smallest subnormal 2^-1074 as 4.9406564584124654417656879286822137...e-324, the
// largest double as 1.7976931348623157081452742373170436...e308, 2^100 as
// 1267650600228229401496703205376 and 1e300 as 1.0000000000000000525047602552044202...e300.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "helpers.hpp"
#include "records/decimal_digits.hpp"
#include "records/exact_product_digits.hpp"

namespace {

using conv::DigitString;

// A digit string as text, and its point.
struct Digits {
  std::string text;
  long long point = 0;
  bool operator==(const Digits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Digits& digits) {
  return out << "\"" << digits.text << "\" point " << digits.point;
}

// The digits of a digit string that end just before `end`.
Digits digits_before(const char* end, DigitString string) {
  return {std::string(end - string.count, static_cast<std::size_t>(string.count)), string.point};
}

// The digits a request gave.
Digits digits_of(const conv::DecimalDigits& digits) {
  return {std::string(digits.chars(), static_cast<std::size_t>(digits.count())), digits.point()};
}

// Room for what a source writes, with a guard before it that must stay untouched.
struct Room {
  explicit Room(long long size) : chars(kGuard + static_cast<std::size_t>(size), '#') {}
  char* end() { return chars.data() + chars.size(); }
  bool guard_intact() const { return std::string(chars.begin(), chars.begin() + kGuard) == std::string(kGuard, '#'); }
  static constexpr std::size_t kGuard = 8;
  std::vector<char> chars;
};

// A source's answer to one request, written so that it ends at the end of the room given.
using GeneralSource = DigitString (*)(double magnitude, long long n, char* end);
using FastSource = std::optional<DigitString> (*)(double magnitude, long long n, char* end);

// One request (places or a count of digits, `n`) as the module answers it and as each source
// does: the general one within the room it is given, the fast one within its room or with
// "cannot".
void expect_every_source(const conv::DecimalDigits& answer, double magnitude, long long n, long long room,
                         GeneralSource general, FastSource fast, const Digits& expected, bool fast_decides) {
  EXPECT_EQ(digits_of(answer), expected);

  Room general_room(room);
  const DigitString from_general = general(magnitude, n, general_room.end());
  EXPECT_EQ(digits_before(general_room.end(), from_general), expected) << "general source";
  EXPECT_TRUE(general_room.guard_intact()) << "the general source wrote beyond the room of " << room;

  Room fast_room(conv::kMostExactDigits);
  const std::optional<DigitString> from_fast = fast(magnitude, n, fast_room.end());
  ASSERT_EQ(from_fast.has_value(), fast_decides) << "fast source decides";
  if (from_fast) {
    EXPECT_EQ(digits_before(fast_room.end(), *from_fast), expected) << "fast source";
    EXPECT_TRUE(fast_room.guard_intact()) << "the fast source wrote beyond its room";
  }
}

struct PlacesCase {
  double magnitude;
  long long places;
  Digits expected;
  bool fast;  // the exact product decides it; else it says "cannot"
};

void PrintTo(const PlacesCase& c, std::ostream* out) {
  *out << conv_test::number_text(c.magnitude) << " at " << c.places << " places";
}

class DigitsAtPlaces : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(DigitsAtPlaces, RoundTheExactValueTiesToEven) {
  const PlacesCase& c = GetParam();
  expect_every_source(conv::digits_at_places(c.magnitude, c.places), c.magnitude, c.places,
                      conv::digits_at_places_room(c.magnitude, c.places), conv::to_chars_digits_at_places,
                      conv::exact_digits_at_places, c.expected, c.fast);
}

constexpr double kSmallestSubnormal = 4.9406564584124654e-324;

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitsAtPlaces,
    ::testing::Values(
        // Ties go to the even digit; the others round from the exact value.
        PlacesCase{0.125, 2, {"12", 0}, true}, PlacesCase{0.375, 2, {"38", 0}, true},
        PlacesCase{2.5, 0, {"2", 1}, true}, PlacesCase{1.5, 0, {"2", 1}, true},
        PlacesCase{0.5, 0, {"", 0}, true}, PlacesCase{9.5, 0, {"10", 2}, true},
        PlacesCase{0.0625, 3, {"62", -1}, true}, PlacesCase{0.1875, 3, {"188", 0}, true},
        PlacesCase{0.35, 1, {"3", 0}, true}, PlacesCase{0.45, 1, {"5", 0}, true},
        PlacesCase{2.675, 2, {"267", 1}, true}, PlacesCase{32.20000076293945, 7, {"322000008", 2}, true},
        // A rounding that carries into a new digit.
        PlacesCase{0.9999, 3, {"1000", 1}, true}, PlacesCase{9.9996, 3, {"10000", 2}, true},
        // Zero, and values that round to zero: no digits at all.
        PlacesCase{0.0, 4, {"", -4}, true}, PlacesCase{1.0e-5, 4, {"", -4}, true},
        PlacesCase{kSmallestSubnormal, 19, {"", -19}, true},
        // Below 2^-75 everything rounds to zero at up to 19 places; 2^-75 itself is the
        // last magnitude the product takes.
        PlacesCase{std::ldexp(1.0, -76), 19, {"", -19}, true}, PlacesCase{std::ldexp(1.0, -75), 19, {"", -19}, true},
        // The widest results of the product: below 2^64, and just below 2^52 (a tie).
        PlacesCase{1.8, 19, {"18000000000000000444", 1}, true},
        PlacesCase{std::ldexp(1.0, 52) - 0.5, 0, {"4503599627370496", 16}, true},
        PlacesCase{std::ldexp(1.0, 52) - 1.5, 0, {"4503599627370494", 16}, true},
        // Beyond the product's bounds the general source answers: more than 19 places, a
        // result of 2^64 or more, magnitudes from 2^52 on, a negative number of places.
        PlacesCase{0.1, 20, {"10000000000000000555", 0}, false},
        PlacesCase{0.1, 25, {"1000000000000000055511151", 0}, false},
        PlacesCase{2.0, 19, {"20000000000000000000", 1}, false},
        PlacesCase{1.0e10, 10, {"100000000000000000000", 11}, false},
        PlacesCase{std::ldexp(1.0, 52), 0, {"4503599627370496", 16}, false},
        PlacesCase{std::ldexp(1.0, 60), 0, {"1152921504606846976", 19}, false},
        PlacesCase{std::ldexp(1.0, 100), 0, {"1267650600228229401496703205376", 31}, false},
        PlacesCase{kSmallestSubnormal, 330, {"4940656", -323}, false},
        // Rounded at tens, hundreds and beyond: ties to even there too, a carry, a first
        // digit that alone decides between zero and one unit, and nothing left.
        PlacesCase{25.0, -1, {"2", 2}, false}, PlacesCase{35.0, -1, {"4", 2}, false},
        PlacesCase{1250.0, -2, {"12", 4}, false}, PlacesCase{1251.0, -2, {"13", 4}, false},
        PlacesCase{999.7, -1, {"100", 4}, false}, PlacesCase{50.0, -2, {"", 2}, false},
        PlacesCase{50.5, -2, {"1", 3}, false}, PlacesCase{49.9, -2, {"", 2}, false},
        PlacesCase{5.0, -2, {"", 2}, false},
        PlacesCase{std::ldexp(1.0, 100), -25, {"126765", 31}, false},
        PlacesCase{std::ldexp(1.0, 100), -26, {"12677", 31}, false},
        PlacesCase{1.0e300, -300, {"1", 301}, false}, PlacesCase{1.0e300, -301, {"", 301}, false},
        PlacesCase{1.0e300, -99999999, {"", 99999999}, false}),
    conv_test::PrintedName());

struct SignificantCase {
  double magnitude;
  long long count;
  Digits expected;
  bool fast;  // the exact product decides it; else it says "cannot"
};

void PrintTo(const SignificantCase& c, std::ostream* out) {
  *out << conv_test::number_text(c.magnitude) << " to " << c.count << " digits";
}

class SignificantDigits : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantDigits, RoundTheExactValueTiesToEven) {
  const SignificantCase& c = GetParam();
  expect_every_source(conv::significant_digits(c.magnitude, c.count), c.magnitude, c.count, c.count,
                      conv::to_chars_significant_digits, conv::exact_significant_digits, c.expected, c.fast);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignificantDigits,
    ::testing::Values(
        // Ties to even, and a carry into a new digit that moves the point.
        SignificantCase{1.25, 2, {"12", 1}, true}, SignificantCase{1.75, 2, {"18", 1}, true},
        SignificantCase{0.5, 1, {"5", 0}, true}, SignificantCase{1.5, 1, {"2", 1}, true},
        SignificantCase{2.5, 1, {"2", 1}, true}, SignificantCase{9.5, 1, {"1", 2}, true},
        SignificantCase{1234.5, 4, {"1234", 4}, true}, SignificantCase{1234.5, 5, {"12345", 4}, true},
        SignificantCase{9999.95, 5, {"10000", 5}, true},
        SignificantCase{9.999999999999998, 8, {"10000000", 2}, true},
        // Zero: zeros.
        SignificantCase{0.0, 3, {"000", 0}, true},
        // Powers of ten, where the first guess of the exponent is one low and the second
        // try gives the digits; 10^15 to 15 digits would need a third power below 10^0.
        SignificantCase{10.0, 3, {"100", 2}, true}, SignificantCase{1000.0, 4, {"1000", 4}, true},
        SignificantCase{1024.0, 4, {"1024", 4}, true}, SignificantCase{8.0, 1, {"8", 1}, true},
        SignificantCase{1.0e-5, 5, {"10000", -4}, true}, SignificantCase{0.1, 17, {"10000000000000001", 0}, true},
        SignificantCase{1.0e15, 19, {"1000000000000000000", 16}, true},
        SignificantCase{1.0e15, 16, {"1000000000000000", 16}, true},
        SignificantCase{1.0e15, 15, {"100000000000000", 16}, false},
        // Beyond the product's bounds: 20 digits or more, a power of ten above 10^19 or
        // below 10^0, magnitudes from 2^52 on or below 2^-75, subnormals, the largest double.
        SignificantCase{3.0, 20, {"30000000000000000000", 1}, false},
        SignificantCase{0.1, 19, {"1000000000000000056", 0}, false},
        SignificantCase{1.0e15, 1, {"1", 16}, false},
        SignificantCase{99999995.0, 7, {"1000000", 9}, false},
        SignificantCase{1.0e-15, 8, {"10000000", -14}, false},
        SignificantCase{1.0e-12, 8, {"10000000", -11}, false},
        SignificantCase{std::ldexp(1.0, 52), 1, {"5", 16}, false},
        SignificantCase{std::ldexp(1.0, -76), 1, {"1", -22}, false},
        SignificantCase{123456789012345678.0, 19, {"1234567890123456800", 18}, false},
        SignificantCase{1.0e100, 5, {"10000", 101}, false}, SignificantCase{1.0e-100, 5, {"10000", -99}, false},
        SignificantCase{kSmallestSubnormal, 8, {"49406565", -323}, false},
        SignificantCase{2.2250738585072014e-308, 17, {"22250738585072014", -307}, false},
        SignificantCase{1.7976931348623157e308, 8, {"17976931", 309}, false}),
    conv_test::PrintedName());

// Over magnitudes across the whole range of the product and beyond it, the fast source gives
// the digits of the general one wherever it decides.
TEST(DigitSources, FastSourceAgreesWithTheGeneralOneWhereverItDecides) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> unit(1.0, 2.0);
  Room fast_room(conv::kMostExactDigits);
  bool decided_places = false;
  bool decided_digits = false;
  for (int i = 0; i < 20000; ++i) {
    // A random mantissa, or one next to a power of ten, at 2^-80 to 2^56.
    const int power = static_cast<int>(random() % 137) - 80;
    double magnitude = std::ldexp(unit(random), power);
    if (i % 4 == 0) {
      const double power_of_ten = std::pow(10.0, static_cast<int>(random() % 36) - 20);
      magnitude = std::nextafter(power_of_ten, i % 8 == 0 ? 1e300 : 0.0);
    }
    const long long places = static_cast<long long>(random() % 21);
    const long long count = 1 + static_cast<long long>(random() % 20);

    Room general(conv::digits_at_places_room(magnitude, places));
    const DigitString expected_places = conv::to_chars_digits_at_places(magnitude, places, general.end());
    if (const std::optional<DigitString> fast = conv::exact_digits_at_places(magnitude, places, fast_room.end())) {
      decided_places = true;
      ASSERT_EQ(digits_before(fast_room.end(), *fast), digits_before(general.end(), expected_places))
          << conv_test::number_text(magnitude) << " at " << places << " places";
    }
    Room significant(count);
    const DigitString expected_digits = conv::to_chars_significant_digits(magnitude, count, significant.end());
    if (const std::optional<DigitString> fast = conv::exact_significant_digits(magnitude, count, fast_room.end())) {
      decided_digits = true;
      ASSERT_EQ(digits_before(fast_room.end(), *fast), digits_before(significant.end(), expected_digits))
          << conv_test::number_text(magnitude) << " to " << count << " digits";
    }
  }
  // A source that always said "cannot" would pass the comparisons above.
  EXPECT_TRUE(decided_places);
  EXPECT_TRUE(decided_digits);
}

}  // namespace
