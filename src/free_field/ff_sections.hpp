// The pieces of the free-field conversion: how a deck line is read, and the deck's
// property sets, material table and layers. Only the free-field conversion includes this.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "records/card_table.hpp"
#include "records/deck_lines.hpp"
#include "records/fixed_text.hpp"
#include "records/io_values.hpp"
#include "records/table.hpp"

namespace conv {

using FreeFieldCard = CardBuffer;
using PropertyCurve = Table<double, 11>;

// The property sets: row 25 and three rows per set from row 26 on.
void read_property_sets(int IU, CardTable& LINE, std::int32_t NPSET, FreeFieldCard& CARD,
                        FixedText<72>& C72, PropertyCurve& FCURVE);

// The material table: record q in scratch rows 60 + q (10-column) and 960 + q (16-column).
void read_material_table(int IU, CardTable& LINE, std::int32_t NTAB, FreeFieldCard& CARD);

// The layer records of deck IFF, each in its 10-column and its 16-column row, after the
// "FREEFIELD" row; a layer may take its five values from the material table.
void read_layers(int IU, CardTable& LINE, int IFF, std::int32_t layer_count, std::int32_t NTAB,
                 FreeFieldCard& CARD);

// Blanks scratch rows 60 to 60 + NTAB and 960 to 960 + NTAB; nothing when NTAB is negative.
void blank_material_table(CardTable& LINE, std::int32_t NTAB);

}  // namespace conv
