// The sections of the main-model conversion, called by READ_MM in this order:
//   entry steps, header cards, count cards, control card images, V5 head, V6 head,
//   companion files' first lines, frequency block (V5 then V6), V5 output-control images,
//   and then the sections that follow them in the deck (boundary lists onwards).
#pragma once

#include "main_model/main_model_state.hpp"

namespace conv {

// ---- Entry (read_mm.cpp): start values, row 5 and, with free-field layers, row 1.
void take_entry_values(MainModelState& s);

// ---- Header and count cards (header_cards.cpp).
// The ten header cards and the frequency-interval line; writes rows 9 to 9 + NFK.
void read_header_cards(MainModelState& s);
// Count cards A and B, the skipped line, the beam warning box and the derived values.
void read_count_cards(MainModelState& s);

// ---- Control card images and the V5 control part (control_cards.cpp).
// Rows 2 to 6; rows 1, 7, 8, 9 written or rows 7 to 9 read back.
void build_control_card_images(MainModelState& s);
// Comment line, "CONTROL" line, count line and rows 1 to 8; then the layer counts FFN.
void write_v5_head(MainModelState& s);
// Rows 9 onwards up to the last frequency interval, stopping at the first blank row.
void write_v5_frequency_block(MainModelState& s);
// A one-blank line, then rows 92 to 95 that are in use.
void write_v5_output_control_images(MainModelState& s);

// ---- V6 head and control keywords (v6_head.cpp).
// Rulers, comments and the keywords "TITLE" to "INPWV" with its "+" line.
void write_v6_head(MainModelState& s);
// "FRQCTRL" with one "+" line per interval, "RDMBASE" and the column ruler.
void write_v6_frequency_lines(MainModelState& s);

// ---- Companion files (companion_files.cpp).
// First line of each companion file of the balance mode; rows 92 to 95 and possibly row 9.
void read_companion_first_lines(MainModelState& s);

}  // namespace conv
