/*
 * Routes the main-model line reads through the deck unit and the shared buffer CARD, reads
 * companion lines as 180 columns, and writes V6 "+" lines eleven values each.
 */
#include "main_model/deck_lines.hpp"

#include <vector>

#include "records/deck_lines.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {

void read_whole_line(MainModelState& s) { read_whole_line(s.IU, s.CARD); }

void parse_card(const MainModelState& s, std::span<const Target> targets) { parse_card(s.CARD, targets); }

IoStatus read_direct(MainModelState& s, std::span<const Target> targets) {
  return read_direct(s.IU, targets);
}

void skip_line(MainModelState& s) { skip_line(s.IU); }

bool read_companion_line(MainModelState& s, int unit) {
  // A companion file that the driver did not open reads like one at its end.
  if (!unit_is_open(unit)) return false;
  return read_layout(unit, "(A180)", {Target(s.CARD)}, kBothBranches) == IoStatus::ok;
}

void write_column_ruler(const MainModelState& s) { write_layout(s.IOUT6, "(A)", {s.RULER}); }

void write_continuation_block(int unit, std::span<const std::int32_t> values) {
  std::vector<Value> items(values.begin(), values.end());
  write_layout(unit, "(99('+',7X,11I8,/))", items);
  // With a multiple of 11 values, such as 22, the last "/" has already started one more "+" line,
  // so the unit is stepped back over it.
  if (values.size() % 11 == 0) step_back(unit);
}

}  // namespace conv
