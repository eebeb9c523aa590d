// The sections of the main-model conversion, called by READ_MM in this order:
//   entry steps, header cards, count cards, control card images, V5 head, V6 head,
//   companion files' first lines, frequency block (V5 then V6), V5 output-control images,
//   and then the sections that follow them in the deck (boundary lists onwards).
#pragma once

#include "main_model/main_model_state.hpp"

namespace conv {

// ---- Entry (read_mm.cpp): start values, the free-field control card and, with free-field
// layers, the title card.
void take_entry_values(MainModelState& s);

// ---- Header and count cards (header_cards.cpp).
// The ten header cards and the frequency-interval line; writes the frequency card and the
// interval rows.
void read_header_cards(MainModelState& s);
// Count cards A and B, the skipped line, the beam warning box and the derived values.
void read_count_cards(MainModelState& s);

// ---- Control card images and the V5 control part (control_cards.cpp).
// The count, value, free-field control and side cards; the title, wave and frequency cards
// written, or the wave and frequency cards read back.
void build_control_card_images(MainModelState& s);
// Comment line, "CONTROL" line, count line and the control rows; then the layer counts FFN.
void write_v5_head(MainModelState& s);
// The frequency card and the interval rows up to the last frequency interval, stopping at
// the first blank row.
void write_v5_frequency_block(MainModelState& s);
// A one-blank line, then the output-control card images that are in use.
void write_v5_output_control_images(MainModelState& s);

// ---- V6 head and control keywords (v6_head.cpp).
// Rulers, comments and the keywords "TITLE" to "INPWV" with its "+" line.
void write_v6_head(MainModelState& s);
// "FRQCTRL" with one "+" line per interval, "RDMBASE" and the column ruler.
void write_v6_frequency_lines(MainModelState& s);

// ---- Companion files (companion_files.cpp).
// First line of each companion file of the balance mode; the output-control card images and
// possibly the frequency card.
void read_companion_first_lines(MainModelState& s);

// ---- Boundary node lists (boundary_lists.cpp).
// The three lists, lists 1 and 2 read twice; "(16I5)" lines and the "BD..." blocks.
void write_boundary_lists(MainModelState& s);

// ---- Property control and output control (output_control.cpp).
// The property-control line: "(8F10.4)" lines and "PROPCTRL".
void write_property_control(MainModelState& s);
// The second lines of the companion files: "(8F10.4)" lines and "OPCTRL".
void write_output_control(MainModelState& s);

// ---- Output requests of the main model (output_requests.cpp).
// The request lines of the ".MMO" companion file.
void write_output_requests(MainModelState& s);

// ---- Property sets (property_sets.cpp).
// Per set a name line and two curve lines; the property rows and the "PROPERTY" block.
void convert_property_sets(MainModelState& s);
// The V5 lines of the property rows.
void write_v5_property_rows(MainModelState& s);

// ---- Materials (materials.cpp).
// The strain-dependent beam materials, then the material cards (the material card images).
void convert_materials(MainModelState& s);

// ---- Elements (solid_elements.cpp, beam_elements.cpp, spring_void_elements.cpp).
void convert_solids(MainModelState& s);
void convert_beams(MainModelState& s);
void convert_springs_and_fourth_group(MainModelState& s);
void convert_voids(MainModelState& s);

// ---- Nodes and masses (nodes_masses.cpp).
void convert_nodes_and_masses(MainModelState& s);

// ---- Spring material table (spring_materials.cpp).
void write_spring_material_table(MainModelState& s);

// ---- Beam-node ties and input point (ties_input_point.cpp).
void write_ties_and_input_point(MainModelState& s);

// ---- Motion and wave file (motion.cpp).
void write_motion(MainModelState& s);

// ---- Stress output requests (stress_requests.cpp).
void write_stress_requests(MainModelState& s);

// ---- Free-field soil columns, free-field requests and the end of the decks
// (soil_columns.cpp, free_field_requests.cpp): the steps from the left or only column to the
// closing line of the V5 deck.
void write_free_field_part(MainModelState& s);

}  // namespace conv
