#include "main_model/model_line_reads.hpp"

#include "records/deck_line_reads.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {

void read_whole_line(MainModelState& s) { read_whole_line(s.units.IU, s.CARD); }

void parse_card(const MainModelState& s, std::span<const Target> targets) { parse_card(s.CARD, targets); }

IoStatus read_direct(MainModelState& s, std::span<const Target> targets) {
  return read_direct(s.units.IU, targets);
}

void skip_line(MainModelState& s) { skip_line(s.units.IU); }

bool read_companion_line(MainModelState& s, int unit) {
  // A companion file that the driver did not open reads like one at its end.
  if (!unit_is_open(unit)) return false;
  static const RecordLayout kWholeLine("(A180)");
  return read_layout(unit, kWholeLine, {Target(s.CARD)}, kBothBranches) == IoStatus::ok;
}

}  // namespace conv
