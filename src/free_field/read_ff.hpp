// The free-field conversion: turns one free-field deck into card images in the card table.
#pragma once

#include "records/card_table.hpp"
#include "records/fixed_text.hpp"

namespace conv {

// IU is the unit of the deck (11 ".FFA", 12 ".FLA", 13 ".FRA"), already open for reading.
void READ_FF(int IU, CardTable& LINE, FixedText<180>& WVN, FixedText<24>& FMT, FixedText<4>& AKEY);

// Puts the values that last from one free-field call to the next (the line buffer, the
// title, the layer counts, the frequency intervals, the property curve) back to their
// start of run. Only for tests, which run many conversions in one process.
void reset_free_field_state();

}  // namespace conv
