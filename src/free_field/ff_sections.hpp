// The pieces of the free-field conversion: how a deck line is read, and the deck's
// property sets, material table and layers. Only the free-field conversion includes this.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/io_values.hpp"
#include "records/table.hpp"

namespace conv {

using FreeFieldCard = FixedText<180>;
using PropertyCurve = Table<double, 11>;

// Whole-line read: the next deck line into CARD by "(A180)"; the end of the deck ends the run.
void read_whole_line(int IU, FreeFieldCard& CARD);

// Parses CARD as a free-format list. A short list or a value its target cannot take ends the
// parse there and the remaining targets keep their values.
IoStatus parse_card(const FreeFieldCard& CARD, std::span<const Target> targets);
IoStatus parse_card(const FreeFieldCard& CARD, std::initializer_list<Target> targets);

// Direct read: one free-format list straight from the deck. Blank lines are passed over; the
// end of the deck and an unreadable value are passed over too, leaving the targets not yet
// reached as they were.
void read_direct(int IU, std::initializer_list<Target> targets);

// Cuts CARD into texts by a fixed-column layout such as "(A4,A56)".
void cut_card(const FreeFieldCard& CARD, std::string_view layout,
              std::initializer_list<Target> targets);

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
