// Numbers from the characters of a fixed-column field or of a free-format value. Each
// reader returns IoCondition::none with the value, or IoCondition::unreadable_number (error
// 64), after which the value is not to be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/io_values.hpp"

namespace conv {

// An integer field: blanks anywhere are passed over; an optional sign, then digits.
IoCondition read_integer_field(std::string_view field, std::int32_t& value);

// A real number written as: optional sign, digits with at most one point, optional exponent
// (E, e, D or d with an optional sign and digits, or a sign and digits). Without a point the
// last `implied_decimals` digits are decimals; without an exponent the value is divided by
// 10 to the power `scale`. Blanks must already be removed. A number whose mantissa holds no
// digit (an empty text, a lone sign, a lone point, "E5", "-.E5", "--1") is zero when the
// rest is a valid exponent. A magnitude beyond the double range is invalid.
IoCondition read_real_text(std::string_view text, int implied_decimals, int scale, double& value);

// A free-format value read as a real: the rules of read_real_text without implied decimals
// or scale factor, except that the mantissa must hold a digit.
IoCondition read_real_value(std::string_view text, double& value);

// The real written plainly at the start of `text` (an optional sign, digits with at most
// one point, an optional exponent of E or e with digits) when it has at most 19 significant
// digits and a power of ten within 10^-22 to 10^22, the usual value of a deck: how many
// characters it takes, with its value; 0 when the text does not begin with such a number.
// A value so written ends where the prefix ends and reads as read_real_value reads it.
std::size_t read_short_real_prefix(std::string_view text, double& value);

// A real field: blanks anywhere are passed over, then the rules of read_real_text.
IoCondition read_real_field(std::string_view field, int implied_decimals, int scale, double& value);

}  // namespace conv
