// The fixed-column layout notation ("(I3,2X,F10.4,1P,3E10.4,0P,F10.4)"): writing values into
// records and reading records back into targets.
//
// A layout text is parsed once into a flat list of items and cached by its text; a text
// that is not valid notation is error 62, a data item that does not suit its value error 61.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "records/io_values.hpp"

namespace conv {

// Writes `values` to `unit` by `layout`: one or more records.
void write_layout(int unit, std::string_view layout, std::span<const Value> values);
inline void write_layout(int unit, std::string_view layout, std::initializer_list<Value> values) {
  write_layout(unit, layout, std::span<const Value>(values.begin(), values.size()));
}

// Formats `values` by `layout` as exactly one record of at most `limit` characters (a
// card-table row or a piece of one); more than one record or more than `limit` is error 66.
std::string format_record(std::string_view layout, std::span<const Value> values,
                          std::size_t limit);

// Reads the targets from the next record(s) of `unit` by `layout`.
IoStatus read_layout(int unit, std::string_view layout, std::span<const Target> targets,
                     Branches branches = kNoBranch);
inline IoStatus read_layout(int unit, std::string_view layout, std::initializer_list<Target> targets,
                            Branches branches = kNoBranch) {
  return read_layout(unit, layout, std::span<const Target>(targets.begin(), targets.size()), branches);
}

// Reads the targets from one text record (a card-table row); needing a second record is the
// end-of-file condition.
IoStatus read_layout_text(std::string_view record, std::string_view layout,
                          std::span<const Target> targets, Branches branches = kNoBranch);

}  // namespace conv
