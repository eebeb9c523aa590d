// The layout of a 64-bit IEEE double, for the code that takes its value apart exactly: a
// stored fraction of 52 bits under an 11-bit biased exponent. A normal value is
// (2^52 + fraction) * 2^(biased - 1023 - 52); a subnormal one (biased exponent 0) is
// fraction * 2^(1 - 1023 - 52).
#pragma once

#include <bit>
#include <cstdint>

namespace conv {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kImpliedBit = std::uint64_t{1} << kFractionBits;  // the leading 1 of a normal value
constexpr std::uint64_t kFractionMask = kImpliedBit - 1;
// The power of two of a subnormal's fraction, which is also that of the smallest normals.
constexpr int kSubnormalExponent = 1 - kExponentBias - kFractionBits;

// A finite magnitude as significand * 2^exponent, the significand a whole number below 2^53.
struct Binary64 {
  std::uint64_t significand = 0;
  int exponent = 0;
};

// `magnitude` is finite and not negative (so its sign bit is clear).
inline Binary64 binary64_parts(double magnitude) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> kFractionBits);
  const std::uint64_t fraction = bits & kFractionMask;
  if (biased == 0) return {fraction, kSubnormalExponent};
  return {fraction | kImpliedBit, biased - kExponentBias - kFractionBits};
}

// The binary exponent E of a finite magnitude above zero, which lies in [2^(E-1), 2^E).
inline int binary_exponent(double magnitude) {
  const Binary64 parts = binary64_parts(magnitude);
  return static_cast<int>(std::bit_width(parts.significand)) + parts.exponent;
}

// floor(b * log10(2)) in whole numbers: 78913 / 2^18 is log10(2) less 8e-7 and the shift
// rounds down (for a negative b too), so for |b| up to 1650 the result is off by at most one.
// records/exact_product_digits.hpp proves it exact over the range it uses.
constexpr long long floor_log10_of_power_of_two(long long b) { return (b * 78913) >> 18; }

}  // namespace conv
