#include "cards/message_box.hpp"

#include <string>

#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {

void write_message_box(int unit, int plus_signs, std::initializer_list<BoxRecord> records) {
  // The writer's own blank comes before this one: the line shows two blanks, then the signs.
  std::string plus_line(static_cast<std::size_t>(plus_signs) + 1, '+');
  plus_line.front() = ' ';
  write_list(unit, {});
  write_list(unit, {plus_line});
  for (const BoxRecord& record : records) write_list(unit, record);
  write_list(unit, {plus_line});
}

void show_message_box(int listing_unit, BoxRecord message, std::string_view note) {
  for (int unit : {kConsoleOut, listing_unit}) {
    write_message_box(unit, kBoxPlusSigns, {message, {note}});
  }
}

}  // namespace conv
