// Where a layout places its fields in a record: the columns of its data fields and literal
// texts, so that two layouts meant for the same record (one that writes a card-table row and
// one that reads it back) can be laid side by side.
#pragma once

#include <string_view>
#include <vector>

#include "records/layout_items.hpp"

namespace conv {

// One field of a record: a data item (integer, fixed, exponent, text) or a literal text.
struct LayoutField {
  ItemKind kind = ItemKind::literal;
  long long first = 0;  // its first column, from 1
  long long width = 0;  // its columns; 0 for an A item without a width, which takes its value's
};

// The fields of the first record that `text` lays out, in the order the layout places them,
// with groups and repeat counts expanded; columns that no field takes are blank. The list
// ends at the first "/" or at the closing parenthesis, and after an A item without a width,
// whose columns depend on its value. Empty when the text is not valid notation.
std::vector<LayoutField> layout_fields(std::string_view text);

}  // namespace conv
