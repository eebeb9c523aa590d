// The pieces of the free-field conversion: how a deck line is read, and the deck's
// property sets, material table and layers. Only the free-field conversion includes this.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "cards/card_rows.hpp"
#include "records/card_table.hpp"
#include "records/deck_line_reads.hpp"
#include "records/fixed_text.hpp"
#include "records/io_values.hpp"
#include "records/table.hpp"

namespace conv {

using FreeFieldCard = CardBuffer;

// The property sets: the keyword row and three rows per set.
void read_property_sets(int IU, CardTable& LINE, std::int32_t NPSET, FreeFieldCard& CARD,
                        FixedText<72>& C72, PropertyCurve& FCURVE);

// The material table: record q in the scratch material rows, 10-column and 16-column.
void read_material_table(int IU, CardTable& LINE, std::int32_t NTAB, FreeFieldCard& CARD);

// The layer records of deck IFF, each in its 10-column and its 16-column row, after the
// "FREEFIELD" row; a layer may take its five values from the material table.
void read_layers(int IU, CardTable& LINE, int IFF, std::int32_t layer_count, std::int32_t NTAB,
                 FreeFieldCard& CARD);

}  // namespace conv
