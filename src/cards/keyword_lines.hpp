// The keyword lines and continuation blocks of the V6 deck. A keyword line carries its
// keyword in the keyword field, columns 1 to 8 (the keyword followed by blanks), and its
// values after it; a continuation line carries "+" in column 1 and blanks in columns 2 to 8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace conv {

// The keyword field: the keyword followed by blanks up to 8 characters (an A8 field would
// right-align a shorter text).
std::string keyword_field(std::string_view keyword);

// A block head "(A8,I8)": the keyword and the block's count.
void write_keyword_line(int unit, std::string_view keyword, std::int32_t count);
// A block head that ends after its keyword field.
void write_keyword_head(int unit, std::string_view keyword);

// Writes `values` to `unit` as V6 continuation lines by "(99('+',7X,11I8,/))", 11 to a line.
// When their number is a multiple of 11 the layout leaves a line holding only "+" and
// 7 blanks; the unit is stepped back over it so that the next line written replaces it.
void write_continuation_block(int unit, std::span<const std::int32_t> values);

}  // namespace conv
