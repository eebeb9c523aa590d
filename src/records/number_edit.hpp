// Numbers to and from the characters of a fixed-column field.
//
// Digit generation is std::to_chars (correctly rounded from the exact value of the double,
// ties to even); field layout counts the width first, then emits the text or w asterisks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace conv {

// Each appends exactly `width` characters to `out`.
void edit_integer(std::string& out, std::int32_t value, int width, int min_digits);
void edit_fixed(std::string& out, double value, int width, int decimals, int scale);
void edit_exponent(std::string& out, double value, int width, int decimals, int scale);
void edit_text(std::string& out, std::string_view text, int width);

enum class NumberRead { ok, invalid };

// An integer field: blanks anywhere are passed over; an optional sign, then digits.
NumberRead read_integer_field(std::string_view field, std::int32_t& value);

// A real number written as: optional sign, digits with at most one point, optional exponent
// (E, e, D or d with an optional sign and digits, or a sign and digits). Without a point the
// last `implied_decimals` digits are decimals; without an exponent the value is divided by
// 10 to the power `scale`. Blanks must already be removed. An empty text, a lone sign or a
// lone point is zero. A magnitude beyond the double range is invalid.
NumberRead read_real_text(std::string_view text, int implied_decimals, int scale, double& value);

// A real field: blanks anywhere are passed over, then read_real_text.
NumberRead read_real_field(std::string_view field, int implied_decimals, int scale, double& value);

}  // namespace conv
