// The free-field conversion: turns one free-field deck into card images in the card table.
#pragma once

#include "records/card_table.hpp"
#include "records/fixed_text.hpp"

namespace conv {

// IU is the unit of the deck (11 ".FFA", 12 ".FLA", 13 ".FRA"), already open for reading.
void READ_FF(int IU, CardTable& LINE, FixedText<180>& WVN, FixedText<24>& FMT, FixedText<4>& AKEY);

}  // namespace conv
