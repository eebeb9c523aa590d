// Decimal digits of whole numbers of up to 64 bits: powers of ten, and the digits written
// from their right end two at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace conv {

// 10^0 to 10^19, every power of ten below 2^64.
constexpr int kLargestPowerOfTen = 19;
constexpr std::array<std::uint64_t, kLargestPowerOfTen + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kLargestPowerOfTen + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// "00", "01", ..., "99": the two digits of each number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last `count` decimal digits of n (zeros where n has fewer) so that they end
// just before `end`, two at a time, and returns what is left of n: n / 10^count.
inline std::uint64_t write_digits_before(char* end, std::uint64_t n, long long count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(n % 100 * 2)], 2);
    n /= 100;
  }
  if (count == 1) {
    end[-1] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// Writes the digits of n (zero has one) so that they end just before `end`, and returns
// where they begin.
template <typename Whole>
inline char* write_whole_number_before(char* end, Whole n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(n % 100 * 2)], 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(n * 2)], 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

}  // namespace conv
