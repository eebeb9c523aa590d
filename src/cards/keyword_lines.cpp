/*
 * Writes the V6 deck's keyword lines and continuation blocks through the layout writer.
 * keyword_field cuts or pads the keyword to exactly 8 columns, so both head writers left-align it.
 * The continuation writer also steps the unit back over the trailing "+" line that the layout
 * leaves empty.
 */
#include "cards/keyword_lines.hpp"

#include <vector>

#include "records/io_values.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

constexpr std::size_t kKeywordColumns = 8;
constexpr std::string_view kKeywordLineLayout = "(A8,I8)";

}  // namespace

std::string keyword_field(std::string_view keyword) {
  std::string field(keyword.substr(0, kKeywordColumns));
  // The substr cuts a longer keyword and the resize pads a shorter one. For example, "NODE"
  // becomes "NODE" with four blanks, and a 10-character keyword keeps its first 8.
  field.resize(kKeywordColumns, ' ');
  return field;
}

void write_keyword_line(int unit, std::string_view keyword, std::int32_t count) {
  const std::string field = keyword_field(keyword);
  write_layout(unit, kKeywordLineLayout, {std::string_view(field), count});
}

void write_keyword_head(int unit, std::string_view keyword) {
  // The layout stops at the count it is not given.
  const std::string field = keyword_field(keyword);
  write_layout(unit, kKeywordLineLayout, {std::string_view(field)});
}

void write_continuation_block(int unit, std::span<const std::int32_t> values) {
  std::vector<Value> items(values.begin(), values.end());
  write_layout(unit, "(99('+',7X,11I8,/))", items);
  // For example, 22 values fill two lines and 22 % 11 is 0, so the unit steps back. With 23 values
  // the third line holds one value, and it stays. An empty span also gives 0 here.
  if (values.size() % 11 == 0) step_back(unit);
}

}  // namespace conv
