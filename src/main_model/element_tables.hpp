// What the solid and the beam sections share: the material number of an element card, the
// distinct materials in use (MMAT, MMA2), the rows of their material tables taken from the
// material card images, and the second reading of a section's element cards.
#pragma once

#include <cstdint>

#include "main_model/main_model_state.hpp"

namespace conv {

// An element card's material value truncated toward zero. A value beyond the 32-bit range,
// or one that is not a number, gives the smallest integer, as the processor's conversion
// does; such a number is negative and takes no part in the material tables.
std::int32_t material_number_of(double value);

// Collects the distinct positive material numbers of MMAT(1) to MMAT(NE) into MMA2(1) to
// MMA2(n), largest first, and returns n. The positive entries of MMAT are 0 afterwards.
std::int32_t collect_materials_in_use(MainModelState& s, std::int32_t NE);

// Whether `material` is one of MMA2(1) to MMA2(n).
bool is_material_in_use(const MainModelState& s, std::int32_t material, std::int32_t n);

// Steps the main-model deck back over the last `count` lines read.
void step_back_deck_lines(MainModelState& s, std::int32_t count);

// The rows of a material table (MSOLID, MBEAM). With material cards: one row for every card
// image whose material is among the `in_use` materials of MMA2, in card-table order. Without:
// the section's `cards` element cards are read once more, and each gives the row of its own
// values, numbered by its position.
void write_material_table_rows(MainModelState& s, bool has_material_section, std::int32_t in_use,
                               std::int32_t cards, void (*read_card)(MainModelState&),
                               void (*write_row)(const MainModelState&, std::int32_t));

}  // namespace conv
