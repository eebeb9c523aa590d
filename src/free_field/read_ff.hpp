// The free-field conversion: turns one free-field deck into card images in the card table.
#pragma once

#include <cstdint>

#include "cards/card_rows.hpp"
#include "cards/wave_items.hpp"
#include "records/card_table.hpp"
#include "records/deck_line_reads.hpp"
#include "records/fixed_text.hpp"
#include "records/table.hpp"

namespace conv {

// The values that last from one free-field call to the next, for the whole run, and belong
// to this conversion alone: the line buffer, the header card 2 text (later each set's name),
// the title, the layer counts, the frequency intervals and the property curve. The run owns
// them; a fresh object is the start of a run.
struct FreeFieldLastingValues {
  CardBuffer CARD{"CARD"};
  FixedText<72> C72{"C72"};
  FixedText<4> KEY4{"KEY4"};
  FixedText<56> TITLE56{"TITLE56"};
  Table<std::int32_t, 3> LAY{"LAY"};
  IntervalValues FRKINT{"FRKINT"};
  IntervalCounts KINT{"KINT"};
  PropertyCurve FCURVE{"FCURVE"};
};

// IU is the unit of the deck (11 ".FFA", 12 ".FLA", 13 ".FRA"), already open for reading;
// `lasting` holds what the calls before it in the same run left.
void READ_FF(int IU, CardTable& LINE, WaveItems& wave, FreeFieldLastingValues& lasting);

}  // namespace conv
