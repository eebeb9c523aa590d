// The two ways a line of a free-field deck is read: whole into the line buffer CARD and
// then parsed from it, or straight from the deck as a free-format list.
#include "free_field/ff_sections.hpp"

#include "records/layout.hpp"
#include "records/value_list.hpp"

namespace conv {

void read_whole_line(int IU, FreeFieldCard& CARD) { read_layout(IU, "(A180)", {CARD}); }

IoStatus parse_card(const FreeFieldCard& CARD, std::span<const Target> targets) {
  return read_list_text(CARD.view(), targets, kBothBranches);
}

IoStatus parse_card(const FreeFieldCard& CARD, std::initializer_list<Target> targets) {
  return parse_card(CARD, std::span<const Target>(targets.begin(), targets.size()));
}

void read_direct(int IU, std::initializer_list<Target> targets) {
  read_list(IU, targets, kBothBranches);
}

void cut_card(const FreeFieldCard& CARD, std::string_view layout,
              std::initializer_list<Target> targets) {
  read_layout_text(CARD.view(), layout, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace conv
