// Values edited into the characters of a fixed-column field for output (reading them back is
// records/number_read.hpp).
//
// Editing counts and lays out: the length of a field's text is worked out before any digit
// is made, a text that cannot fit gives asterisks at once, and the digits of a real are
// asked of records/decimal_digits.hpp, exactly those the field shows, so a field costs time
// and memory in proportion to its width whatever its decimals.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace conv {

// Each fills every character of `field` (its size is the width w).
void edit_integer(std::span<char> field, std::int32_t value, int min_digits);
void edit_fixed(std::span<char> field, double value, int decimals, int scale);
void edit_exponent(std::span<char> field, double value, int decimals, int scale);
void edit_text(std::span<char> field, std::string_view text);

// How many significant digits an Ew.d item shows under scale factor `scale`: d + 1 with a
// positive scale factor, d + k otherwise; 0 or less when the decimals and the scale factor
// leave none (k <= -d, or k >= d + 2), which makes the item unusable for a finite value.
inline long long exponent_significant_digits(int decimals, int scale) {
  if (scale > 0) return scale >= static_cast<long long>(decimals) + 2 ? 0 : static_cast<long long>(decimals) + 1;
  return static_cast<long long>(decimals) + scale;
}

}  // namespace conv
