// Decimal digits of a double's magnitude, as the fixed and exponent forms of the layout
// writer ask for them: "the digits of |v| rounded at 10^-p" (a number of places) and "its n
// significant digits". Each request is answered with a digit string and the place of its
// decimal point, rounded from the exact value of the double, ties to even
// (records/digit_string.hpp).
//
// Two sources give digits under that contract. The exact product of the double and a power
// of ten in 128 bits (records/exact_product_digits.hpp) serves the usual fields quickly, and
// says "cannot" where its bounds do not reach; std::to_chars is the general source that is
// always right, and answers then. The digits asked for are the only ones made (to_chars also
// writes the integer part of the double, at most 309 digits, where it takes a number of
// places), so a request costs in proportion to its digits. The requests are inline, so that
// a field's editing runs through the fast source without a call or a heap.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "records/binary64.hpp"
#include "records/digit_string.hpp"
#include "records/exact_product_digits.hpp"

namespace conv {

// The digits of one request, in room of their own: on the stack for the fast source's at
// most kMostExactDigits, on the heap for more.
class DecimalDigits {
 public:
  // The digits end where their room ends.
  const char* chars() const {
    return (large_ ? large_.get() + large_size_ : small_ + kMostExactDigits) - string_.count;
  }
  long long count() const { return string_.count; }
  long long point() const { return string_.point; }

 private:
  friend DecimalDigits digits_at_places(double magnitude, long long places);
  friend DecimalDigits significant_digits(double magnitude, long long count);

  // The end of the room for the fast source's digits.
  char* small_end() { return small_ + kMostExactDigits; }
  // The end of room for `size` digits.
  char* room_end(long long size) {
    if (size <= kMostExactDigits) return small_end();
    large_size_ = static_cast<std::size_t>(size);
    large_ = std::make_unique<char[]>(large_size_);
    return large_.get() + large_size_;
  }

  char small_[kMostExactDigits];
  std::unique_ptr<char[]> large_;
  std::size_t large_size_ = 0;
  DigitString string_;
};

// round(magnitude * 10^places), places of either sign: its digits without leading zeros
// (none at all when it is zero), and its point, count - places, so that the digits as a
// whole number are that many units of 10^-places.
inline DecimalDigits digits_at_places(double magnitude, long long places);

// magnitude rounded to `count` significant digits (1 or more): exactly `count` digits, the
// first not 0 (a rounding that carries into a new digit gives 1 and zeros, and a point one
// place further on). Zero gives `count` zeros and point 0.
inline DecimalDigits significant_digits(double magnitude, long long count);

// The general source behind both requests, std::to_chars: the same digit strings for any
// magnitude (finite, not negative), number of places and count of digits, written so that
// they end just before `end`. For places the room before `end` holds
// digits_at_places_room(magnitude, places) characters; for significant digits, `count`.
DigitString to_chars_digits_at_places(double magnitude, long long places, char* end);
DigitString to_chars_significant_digits(double magnitude, long long count, char* end);

// Bounds of floor(log10(magnitude)) for a finite magnitude above zero, from its binary
// exponent alone, a few apart: a field's length is counted with them before any digit is
// made.
inline long long decimal_exponent_at_least(double magnitude) {
  return floor_log10_of_power_of_two(binary_exponent(magnitude) - 1) - 1;
}
inline long long decimal_exponent_at_most(double magnitude) {
  return floor_log10_of_power_of_two(binary_exponent(magnitude)) + 1;
}

// The most digits round(magnitude * 10^places) has: it is at most 10^(e + 1 + places),
// which has e + 2 + places digits, e = floor(log10(magnitude)), and zero below
// 10^(-places - 1).
inline long long digits_at_places_room(double magnitude, long long places) {
  if (magnitude == 0.0) return 0;
  const long long digits = decimal_exponent_at_most(magnitude) + 2 + places;
  return digits > 0 ? digits : 0;
}

inline DecimalDigits digits_at_places(double magnitude, long long places) {
  DecimalDigits digits;
  if (std::optional<DigitString> fast = exact_digits_at_places(magnitude, places, digits.small_end())) {
    digits.string_ = *fast;
  } else {
    char* const end = digits.room_end(digits_at_places_room(magnitude, places));
    digits.string_ = to_chars_digits_at_places(magnitude, places, end);
  }
  return digits;
}

inline DecimalDigits significant_digits(double magnitude, long long count) {
  DecimalDigits digits;
  if (std::optional<DigitString> fast = exact_significant_digits(magnitude, count, digits.small_end())) {
    digits.string_ = *fast;
  } else {
    digits.string_ = to_chars_significant_digits(magnitude, count, digits.room_end(count));
  }
  return digits;
}

}  // namespace conv
