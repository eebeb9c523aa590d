/*
 * Reads deck lines in the three ways, with whole-line and skipped reads sharing one "(A180)"
 * layout; parse_card and read_direct hand their targets to the free-format list reader with
 * kBothBranches, and cut_card applies a caller's fixed-column layout to CARD's text.
 */
#include "records/deck_line_reads.hpp"

#include "records/layout.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// A whole deck line into the 180-character card buffer.
const RecordLayout& whole_line() {
  // Built on the first call and reused by read_whole_line and skip_line.
  static const RecordLayout layout("(A180)");
  return layout;
}

}  // namespace

void read_whole_line(int unit, CardBuffer& CARD) { read_layout(unit, whole_line(), {CARD}); }

ReadResult parse_card(const CardBuffer& CARD, std::span<const Target> targets) {
  return read_list_text(CARD.view(), targets, kBothBranches);
}

ReadResult read_direct(int unit, std::span<const Target> targets) {
  return read_list(unit, targets, kBothBranches);
}

// An empty target list makes the layout read consume the line and store nothing.
void skip_line(int unit) { read_layout(unit, whole_line(), std::span<const Target>{}); }

void cut_card(const CardBuffer& CARD, std::string_view layout, std::initializer_list<Target> targets) {
  read_layout_text(CARD.view(), layout, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace conv
