// The fast source of decimal digits: a double times a power of ten, held exactly in 128 bits
// and rounded there. It answers the requests of records/decimal_digits.hpp for the usual
// fields and says "cannot" (no result) outside its bounds:
// - digits at `places` from 0 to 19, for a magnitude below 2^52 whose result has at most
//   64 bits; every magnitude below 2^-75 rounds to zero there at once;
// - 1 to 19 significant digits of a magnitude from 2^-75 up to below 2^52, when the power of
//   ten that brings them before the point lies from 0 to 19 (8 digits, as 1PE16.7 shows
//   them, serve the magnitudes from about 10^-12 to 10^8).
// Its functions are defined here, inline, so that the requests run through them without a
// call.
//
// Invariants and bounds, with their proof.
//
// (1) The value. A finite magnitude x > 0 is m * 2^-s exactly, m a whole number below 2^53
//     (records/binary64.hpp). The path takes 1 <= s <= 127; then x is a normal double (its
//     biased exponent 1075 - s is 948 to 1074), so 2^52 <= m < 2^53 and
//     2^(52-s) <= x < 2^(53-s), that is 2^-75 <= x < 2^52.
//
// (2) The product fits. For 0 <= p <= 19, m * 10^p < 2^53 * 10^19 < 2^53 * 2^64 = 2^117, so
//     the product of the 64-bit m and the 64-bit 10^p (kPowersOfTen) is exact in 128 bits.
//
// (3) The rounding is exact. x * 10^p = (m * 10^p) / 2^s. Its whole part q is the product
//     shifted right by s bits; the rest r, the s bits shifted out (s <= 127, so they lie in
//     the 128 bits), compared with half of 2^s tells below, at or above half of a unit. The
//     nearest whole number is q + 1 when r is above half, or at half with q odd, and q
//     otherwise: ties go to the even result, as the rules of the fields say. q is taken
//     only when it fits in 64 bits (the product's bits from s + 64 on are zero) and q + 1
//     does not wrap (q below 2^64 - 1); digits at places answer "cannot" otherwise, and
//     (6) reads a q too wide as more digits than asked for.
//
// (4) Digits at p places (0 <= p <= 19, else "cannot"): round(x * 10^p) is (3) with that
//     p. Outside 1 <= s <= 127: when s > 127, x < 2^53 * 2^-128 = 2^-75 and x * 10^p <
//     2^-75 * 2^64 = 2^-11 < 1/2, which rounds to zero; when s <= 0 (x >= 2^52) the answer
//     is "cannot".
//
// (5) The power-of-ten estimate. Let b = 52 - s (from -75 to 51 by (1)), so that
//     2^b <= x < 2^(b+1), and e = floor(log10(x)), the exponent of x's first digit. The
//     estimate f(b) = (b * 78913) >> 18 (floor_log10_of_power_of_two of records/binary64.hpp)
//     equals floor(b * log10(2)) for every such b: the static_assert below checks all 127
//     of them exactly, in whole numbers. Since b * log10(2) <= log10(x) < (b + 1) * log10(2)
//     < b * log10(2) + 1, it follows that f(b) <= e <= f(b) + 1: the estimate is never high
//     and at most one low.
//
// (6) Significant digits (1 <= n <= 19): n digits are round(x * 10^(n-1-e)), the first digit
//     of x brought to the units place of an n-digit number. First try p = n - 1 - f(b),
//     which must lie from 0 to 19 by (2), else "cannot". As e >= f(b),
//     x * 10^p >= 10^(e+p) >= 10^(n-1).
//     - If e = f(b): x * 10^p < 10^(e+1+p) = 10^n, so q < 10^n; its rounding lies from
//       10^(n-1) to 10^n, and 10^n (a carry into a new digit) stands for 10^(n-1) with the
//       point one place further on.
//     - If e = f(b) + 1: x * 10^p >= 10^(e+p) = 10^n, so q >= 10^n, or q does not fit in 64
//       bits, which says the same (2^64 > 10^19 >= 10^n). This tells the two cases apart.
//       Then e is known, and the second try p - 1 (it must be 0 or more, else "cannot") is
//       the first case with e: q < 10^n <= 10^19 fits in 64 bits.
//     So two tries suffice, and the second always gives the digits. The rounding never
//     wraps: it is at most 10^19 < 2^64 - 1.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "records/binary64.hpp"
#include "records/digit_string.hpp"
#include "records/whole_number_digits.hpp"

namespace conv {

// The most digits the path writes: a result below 2^64 has at most 20.
constexpr long long kMostExactDigits = 20;

namespace exact_product {

// The largest shift of the product whose bits shifted out still lie in its 128 bits.
constexpr int kLongestShift = 127;

// Whether 10^k <= 2^b, in 64-bit whole numbers: 5^k <= 2^(b-k) for k >= 0, and
// 2^(k-b) <= 5^-k for k < 0 (powers of 5 up to 5^27 and of 2 up to 2^63 fit).
constexpr bool power_of_ten_at_most_power_of_two(long long k, long long b) {
  std::uint64_t five_power = 1;
  for (long long i = 0; i < (k < 0 ? -k : k); ++i) five_power *= 5;
  if (k >= 0) return b - k >= 0 && five_power <= (std::uint64_t{1} << (b - k));
  return k - b < 0 || (std::uint64_t{1} << (k - b)) <= five_power;
}

// The check of (5): 10^f(b) <= 2^b < 10^(f(b)+1) for every b the path meets.
constexpr bool estimate_is_floor_of_log10() {
  for (long long b = kFractionBits - kLongestShift; b <= kFractionBits - 1; ++b) {
    const long long k = floor_log10_of_power_of_two(b);
    if (!power_of_ten_at_most_power_of_two(k, b) || power_of_ten_at_most_power_of_two(k + 1, b)) return false;
  }
  return true;
}
static_assert(estimate_is_floor_of_log10(), "the power-of-ten estimate is floor(b * log10(2)) over the whole path");

// A 128-bit whole number in two halves.
struct Unsigned128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

inline Unsigned128 multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFF;
  const std::uint64_t low_low = (a & kHalf) * (b & kHalf);
  const std::uint64_t low_high = (a & kHalf) * (b >> 32);
  const std::uint64_t high_low = (a >> 32) * (b & kHalf);
  const std::uint64_t high_high = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (low_low >> 32) + (low_high & kHalf) + (high_low & kHalf);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32), (middle << 32) | (low_low & kHalf)};
}

// x * 10^p of (3): its whole part, whether that fits in 64 bits, and its rounding to the
// nearest whole number, ties to even (valid when it fits and does not wrap).
struct Scaled {
  bool fits = false;
  bool wraps = false;
  std::uint64_t whole = 0;
  std::uint64_t rounded = 0;
};

// m * 10^power / 2^shift, for shift from 1 to kLongestShift and power from 0 to 19.
inline Scaled scale_exactly(std::uint64_t m, int shift, int power) {
  const Unsigned128 n = multiply(m, kPowersOfTen[static_cast<std::size_t>(power)]);
  Scaled result;
  Unsigned128 rest;
  Unsigned128 half;
  if (shift < 64) {
    if ((n.high >> shift) != 0) return result;
    result.whole = (n.high << (64 - shift)) | (n.low >> shift);
    rest.low = n.low & ((std::uint64_t{1} << shift) - 1);
    half.low = std::uint64_t{1} << (shift - 1);
  } else if (shift == 64) {
    result.whole = n.high;
    rest.low = n.low;
    half.low = std::uint64_t{1} << 63;
  } else {
    result.whole = n.high >> (shift - 64);
    rest = {n.high & ((std::uint64_t{1} << (shift - 64)) - 1), n.low};
    half.high = std::uint64_t{1} << (shift - 65);
  }
  result.fits = true;
  const bool above_half = rest.high != half.high ? rest.high > half.high : rest.low > half.low;
  const bool at_half = rest.high == half.high && rest.low == half.low;
  const bool up = above_half || (at_half && (result.whole & 1) != 0);
  result.wraps = up && result.whole == ~std::uint64_t{0};
  result.rounded = result.whole + (up ? 1 : 0);
  return result;
}

}  // namespace exact_product

// Both write their digits so that they end just before `end`, and at most kMostExactDigits.
inline std::optional<DigitString> exact_digits_at_places(double magnitude, long long places, char* end) {
  if (places < 0 || places > kLargestPowerOfTen) return std::nullopt;
  const DigitString zero{0, -places};
  if (magnitude == 0.0) return zero;
  const Binary64 parts = binary64_parts(magnitude);
  const int shift = -parts.exponent;
  if (shift > exact_product::kLongestShift) return zero;  // (4): below 2^-75
  if (shift < 1) return std::nullopt;
  const exact_product::Scaled units = exact_product::scale_exactly(parts.significand, shift, static_cast<int>(places));
  if (!units.fits || units.wraps) return std::nullopt;
  if (units.rounded == 0) return zero;
  const long long count = end - write_whole_number_before(end, units.rounded);
  return DigitString{count, count - places};
}

inline std::optional<DigitString> exact_significant_digits(double magnitude, long long count, char* end) {
  if (count < 1 || count > kLargestPowerOfTen) return std::nullopt;
  if (magnitude == 0.0) {
    std::memset(end - count, '0', static_cast<std::size_t>(count));
    return DigitString{count, 0};
  }
  const Binary64 parts = binary64_parts(magnitude);
  const int shift = -parts.exponent;
  if (shift < 1 || shift > exact_product::kLongestShift) return std::nullopt;
  long long first = floor_log10_of_power_of_two(kFractionBits - shift);  // e, or one less
  long long power = count - 1 - first;
  if (power < 0 || power > kLargestPowerOfTen) return std::nullopt;
  exact_product::Scaled digits = exact_product::scale_exactly(parts.significand, shift, static_cast<int>(power));
  if (!digits.fits || digits.whole >= kPowersOfTen[static_cast<std::size_t>(count)]) {
    // The estimate was one low: the second try, which gives the digits.
    if (power == 0) return std::nullopt;
    ++first;
    --power;
    digits = exact_product::scale_exactly(parts.significand, shift, static_cast<int>(power));
  }
  std::uint64_t rounded = digits.rounded;
  if (rounded == kPowersOfTen[static_cast<std::size_t>(count)]) {
    rounded = kPowersOfTen[static_cast<std::size_t>(count - 1)];  // carried into a new digit
    ++first;
  }
  write_digits_before(end, rounded, count);
  return DigitString{count, first + 1};
}

}  // namespace conv
