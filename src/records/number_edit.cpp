#include "records/number_edit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "records/decimal_digits.hpp"
#include "records/whole_number_digits.hpp"

namespace conv {

namespace {

// ---- Columns ----
//
// The few columns of the usual fields are copied in two (overlapping) strokes of fixed size
// each, which the compiler lays down without a call; runs of blanks, zeros and asterisks
// are copied from constant runs of one character.

template <typename Stroke>
inline void copy_in_two_strokes(char* to, const char* from, std::size_t n) {
  std::memcpy(to, from, sizeof(Stroke));
  std::memcpy(to + n - sizeof(Stroke), from + n - sizeof(Stroke), sizeof(Stroke));
}
inline void copy_columns(char* to, const char* from, std::size_t n) {
  if (n < 8) {
    if (n >= 4) {
      copy_in_two_strokes<std::uint32_t>(to, from, n);
    } else if (n >= 1) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  } else if (n < 16) {
    copy_in_two_strokes<std::uint64_t>(to, from, n);
  } else if (n <= 32) {
    copy_in_two_strokes<std::array<char, 16>>(to, from, n);
  } else {
    std::memcpy(to, from, n);
  }
}

constexpr std::size_t kRunLength = 32;
using Run = char[kRunLength + 1];
constexpr Run kBlankRun = "                                ";
constexpr Run kZeroRun = "00000000000000000000000000000000";
constexpr Run kAsteriskRun = "********************************";

// n copies of the one character of `run` from `to` on.
inline void fill_from_run(char* to, const Run& run, std::size_t n) {
  if (n <= kRunLength) {
    copy_columns(to, run, n);
  } else {
    std::memset(to, run[0], n);
  }
}
inline void fill_blanks(char* to, std::size_t n) { fill_from_run(to, kBlankRun, n); }
inline void fill_zeros(char* to, std::size_t n) { fill_from_run(to, kZeroRun, n); }
void fill_asterisks(std::span<char> field) { fill_from_run(field.data(), kAsteriskRun, field.size()); }

// Blanks before a text of `length` characters (at most the width); where the text begins.
char* right_justify(std::span<char> field, std::size_t length) {
  std::size_t blanks = field.size() - length;
  fill_blanks(field.data(), blanks);
  return field.data() + blanks;
}

void place_word(std::span<char> field, std::string_view word) {
  if (word.size() > field.size()) {
    fill_asterisks(field);
    return;
  }
  std::memcpy(right_justify(field, word.size()), word.data(), word.size());
}

// NaN, Infinity or Inf right-justified, or asterisks when even the short word does not fit.
void place_special(std::span<char> field, double value) {
  if (std::isnan(value)) {
    place_word(field, "NaN");
    return;
  }
  bool negative = std::signbit(value);
  std::string_view word = negative ? "-Infinity" : "Infinity";
  if (word.size() > field.size()) word = negative ? "-Inf" : "Inf";
  place_word(field, word);
}

// A 32-bit magnitude has at most ten digits.
constexpr long long kDigitsOf32Bits = 10;

// ---- Numbers with a point ----
//
// F and E fields show digits with a point among them or before them: `count` digits with
// the point after `point` of them, or, for a point of 0 or less, "0.", -point zeros and the
// digits, whose 0 gives way when it is the one column too many. A minus sign may come
// first and a tail (the exponent) last.
struct PointedNumber {
  bool negative = false;
  const char* digits = nullptr;
  long long count = 0;
  long long point = 0;  // at most count
  std::string_view tail;
};

// The columns the number takes, its 0 included when it has one.
inline long long full_length(const PointedNumber& number) {
  const long long whole = std::max(number.point, 0LL);
  return (number.negative ? 1 : 0) + std::max(whole, 1LL) + 1 + std::max(-number.point, 0LL) +
         (number.count - whole) + static_cast<long long>(number.tail.size());
}

// Whether the 0 of "0." gives way: it is the one column too many for the field.
inline bool zero_gives_way(const PointedNumber& number, long long full, long long width) {
  return number.point <= 0 && full == width + 1;
}

// The columns the number takes in a field of `width`; more than `width` when it cannot fit.
inline long long pointed_length(const PointedNumber& number, long long width) {
  const long long full = full_length(number);
  return zero_gives_way(number, full, width) ? full - 1 : full;
}

// Lays the number out right-justified in its field, or asterisks when it does not fit.
// Inline, so that each form's editing lays out its own tail without asking its length.
inline void place_pointed(std::span<char> field, const PointedNumber& number) {
  const long long width = static_cast<long long>(field.size());
  const long long full = full_length(number);
  const bool drop_zero = zero_gives_way(number, full, width);
  if (full - (drop_zero ? 1 : 0) > width) {
    fill_asterisks(field);
    return;
  }
  const long long whole = std::max(number.point, 0LL);  // digits before the point
  const long long fraction = number.count - whole;      // digits after the point and its zeros
  char* at = field.data() + width;
  if (!number.tail.empty()) {
    at -= number.tail.size();
    copy_columns(at, number.tail.data(), number.tail.size());
  }
  at -= fraction;
  copy_columns(at, number.digits + whole, static_cast<std::size_t>(fraction));
  if (number.point < 0) {
    at += number.point;
    fill_zeros(at, static_cast<std::size_t>(-number.point));
  }
  *--at = '.';
  if (whole > 0) {
    at -= whole;
    copy_columns(at, number.digits, static_cast<std::size_t>(whole));
  } else if (!drop_zero) {
    *--at = '0';
  }
  if (number.negative) *--at = '-';
  fill_blanks(field.data(), static_cast<std::size_t>(at - field.data()));
}

// ---- Exponent ----

// The four characters of the exponent from `out` on: E, its sign and two digits up to 99;
// its sign and three digits up to 999. Returns false for a larger magnitude, which the field
// cannot show.
bool write_exponent(long long exponent, char* out) {
  long long magnitude = exponent < 0 ? -exponent : exponent;
  char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    out[0] = 'E';
    out[1] = sign;
    out[2] = static_cast<char>('0' + magnitude / 10);
    out[3] = static_cast<char>('0' + magnitude % 10);
    return true;
  }
  if (magnitude > 999) return false;
  out[0] = sign;
  out[1] = static_cast<char>('0' + magnitude / 100);
  out[2] = static_cast<char>('0' + magnitude / 10 % 10);
  out[3] = static_cast<char>('0' + magnitude % 10);
  return true;
}

constexpr std::size_t kExponentColumns = 4;

}  // namespace

void edit_integer(std::span<char> field, std::int32_t value, int min_digits) {
  const bool negative = value < 0;
  const std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The columns left beside the sign must hold the minimum of digits and the digits of the
  // magnitude: fewer than `room` digits means below 10^room.
  const long long room = static_cast<long long>(field.size()) - (negative ? 1 : 0);
  if (min_digits > room ||
      (room < kDigitsOf32Bits && magnitude >= kPowersOfTen[static_cast<std::size_t>(std::max(room, 0LL))])) {
    fill_asterisks(field);
    return;
  }
  // From the right end of the field: the digits (none for zero under Iw.0), the zeros up to
  // the minimum, the sign, and blanks before them.
  char* const end = field.data() + field.size();
  char* digits = end;
  if (magnitude != 0 || min_digits > 0) digits = write_whole_number_before(end, magnitude);
  while (end - digits < min_digits) *--digits = '0';
  if (negative) *--digits = '-';
  fill_blanks(field.data(), static_cast<std::size_t>(digits - field.data()));
}

void edit_fixed(std::span<char> field, double value, int decimals, int scale) {
  if (!std::isfinite(value)) {
    place_special(field, value);
    return;
  }
  const long long width = static_cast<long long>(field.size());
  // Count first. The shortest text a field can hold is the point and the decimals
  // (".5000"); the integer part of the value times 10^scale has at least as many digits as
  // its order of magnitude says.
  const double magnitude = std::fabs(value);
  if (decimals >= width ||
      (magnitude != 0.0 && decimal_exponent_at_least(magnitude) + 1 + scale + 1 + decimals > width)) {
    fill_asterisks(field);
    return;
  }
  // |value| * 10^scale rounded at `decimals` places has the digits of |value| rounded at
  // decimals + scale places: the scale factor moves the point, not the digits.
  const DecimalDigits digits = digits_at_places(magnitude, static_cast<long long>(decimals) + scale);
  place_pointed(field, {std::signbit(value) && digits.count() > 0, digits.chars(), digits.count(),
                        digits.point() + scale, {}});
}

void edit_exponent(std::span<char> field, double value, int decimals, int scale) {
  if (!std::isfinite(value)) {
    place_special(field, value);
    return;
  }
  // Count first. With a positive scale factor: k digits, the point, d - k + 1 digits. With
  // zero or a negative one: "0.", -k zeros and d + k digits. Then four characters of
  // exponent.
  const long long significant = exponent_significant_digits(decimals, scale);
  const double magnitude = std::fabs(value);
  const long long width = static_cast<long long>(field.size());
  PointedNumber number{std::signbit(value) && magnitude != 0.0, nullptr, significant, scale, {}};
  char exponent[kExponentColumns];
  number.tail = std::string_view(exponent, kExponentColumns);
  if (significant <= 0 || pointed_length(number, width) > width) {
    fill_asterisks(field);
    return;
  }
  // Only now are the digits made, as many as shown. Their value is 0.digits * 10^point;
  // with the point after k of them the exponent is point - k (zero has E+00).
  const DecimalDigits digits = significant_digits(magnitude, significant);
  if (!write_exponent(magnitude == 0.0 ? 0 : digits.point() - scale, exponent)) {
    fill_asterisks(field);
    return;
  }
  number.digits = digits.chars();
  place_pointed(field, number);
}

void edit_text(std::span<char> field, std::string_view text) {
  if (text.size() < field.size()) {
    copy_columns(right_justify(field, text.size()), text.data(), text.size());
  } else {
    copy_columns(field.data(), text.data(), field.size());
  }
}

}  // namespace conv
