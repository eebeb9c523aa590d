// The general source of decimal digits: std::to_chars behind the contract of
// records/digit_string.hpp, for every request the exact product cannot decide.
#include "records/decimal_digits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "records/binary64.hpp"
#include "records/scratch_chars.hpp"

namespace conv {

namespace {

// Room that to_chars is given beyond the digits it is asked for: its point and exponent,
// and enough that it writes straight into place (given less it works aside).
constexpr long long kToCharsRoom = 24;

// The exponent of to_chars' scientific text ("e+05", "e-123"), from its letter on.
long long scientific_exponent(const char* e_at, const char* end) {
  long long exponent = 0;
  for (const char* c = e_at + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  return e_at[1] == '-' ? -exponent : exponent;
}

// round(magnitude * 10^places) for places of 0 or more: to_chars' fixed text ("123.4500",
// "0.0012", "123" for none) without its leading zeros and its point.
DigitString digits_at_nonnegative_places(double magnitude, long long places, char* out_end) {
  ScratchChars text(std::max(decimal_exponent_at_most(magnitude), 0LL) + 2 + places + kToCharsRoom);
  const char* const end =
      std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::fixed, static_cast<int>(places)).ptr;
  const char* const point = places == 0 ? end : end - places - 1;
  const char* first = text.begin();
  while (first < end && (*first == '0' || *first == '.')) ++first;
  // The digits after the point, then those before it, if any.
  char* out = out_end;
  const char* const decimals = std::max(first, point + 1);
  if (decimals < end) {
    out -= end - decimals;
    std::memcpy(out, decimals, static_cast<std::size_t>(end - decimals));
  }
  if (first < point) {
    out -= point - first;
    std::memcpy(out, first, static_cast<std::size_t>(point - first));
  }
  const long long count = out_end - out;
  return {count, count - places};
}

// round(magnitude * 10^places) for places below 0, a whole number of units of 10^-places
// (10 or more): that unit has more digits than the value or as many, whose first then
// decides, or fewer, and the digits are the value's leading ones, as many as
// magnitude * 10^places has before its point.
DigitString digits_at_negative_places(double magnitude, long long places, char* out_end) {
  const DigitString zero{0, -places};
  // Below 10^(-places - 1), which is less than half a unit.
  if (decimal_exponent_at_most(magnitude) + 1 + places < 0) return zero;
  const double whole = std::trunc(magnitude);
  ScratchChars text(std::max(decimal_exponent_at_most(magnitude), 0LL) + 2 + kToCharsRoom);
  const char* const first = text.begin();
  const char* const end = std::to_chars(text.begin(), text.end(), whole, std::chars_format::fixed, 0).ptr;
  const long long whole_digits = whole == 0.0 ? 0 : end - first;
  const long long count = whole_digits + places;  // the digits of magnitude * 10^places before its point
  if (count < 0) return zero;
  if (count == 0) {
    // magnitude lies from 10^(whole_digits - 1) up to one unit; it rounds to the unit when
    // above half of it, 5 * 10^(whole_digits - 1), and to zero below and at half (even).
    const bool half_or_less =
        *first < '5' ||
        (*first == '5' && magnitude == whole && std::all_of(first + 1, end, [](char c) { return c == '0'; }));
    if (half_or_less) return zero;
    out_end[-1] = '1';
    return {1, 1 - places};
  }
  // The value's first `count` digits, rounded. A rounding that carries into a new digit
  // gives 1 and zeros, and one digit more: 1 and `count` zeros.
  const DigitString leading = to_chars_significant_digits(magnitude, count, out_end);
  if (leading.point == whole_digits + 1) {
    out_end[-count - 1] = '1';
    out_end[-count] = '0';
  }
  return {leading.point + places, leading.point};
}

}  // namespace

DigitString to_chars_digits_at_places(double magnitude, long long places, char* end) {
  if (magnitude == 0.0) return {0, -places};
  return places >= 0 ? digits_at_nonnegative_places(magnitude, places, end)
                     : digits_at_negative_places(magnitude, places, end);
}

DigitString to_chars_significant_digits(double magnitude, long long count, char* end) {
  char* const out = end - count;
  if (magnitude == 0.0) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    return {count, 0};
  }
  // to_chars' scientific text: "d.ddde+xx", or "de+xx" for one digit.
  ScratchChars text(count + kToCharsRoom);
  const char* const text_end =
      std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::scientific, static_cast<int>(count - 1))
          .ptr;
  const char* const e_at = count == 1 ? text.begin() + 1 : text.begin() + count + 1;
  out[0] = text.begin()[0];
  if (count > 1) std::memcpy(out + 1, text.begin() + 2, static_cast<std::size_t>(count - 1));
  return {count, scientific_exponent(e_at, text_end) + 1};
}

}  // namespace conv
