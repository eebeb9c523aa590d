// The main-model conversion: reads the main-model deck, its companion files and the wave
// file and writes the V5 deck, the V6 deck and the listing's warnings.
#pragma once

#include "cards/wave_items.hpp"
#include "records/card_table.hpp"
#include "records/fixed_text.hpp"

namespace conv {

void READ_MM(int IU, int IOUT5, int IOUTL, int IOUT6, CardTable& LINE, int& IFLAG, int& IBAL,
             WaveItems& wave);

}  // namespace conv
