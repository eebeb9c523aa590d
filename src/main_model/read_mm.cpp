#include "main_model/read_mm.hpp"

#include <algorithm>
#include <memory>

#include "cards/card_rows.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "records/card_table.hpp"

namespace conv {

void take_entry_values(MainModelState& s) {
  // All of WVN is blanked, not only the 80 columns this conversion fills, so that the
  // listing's wave line never shows the tail of a longer free-field wave-file name.
  s.wave.WVN.blank();
  s.wave_card.RCFLAG = 0;
  s.title.TITLE72.blank();
  s.counts.SIDE5 = "LEFT ";
  s.companions.K4.fill(0);
  s.companions.NOVAL.fill(0);
  s.title.KEY4.blank();
  s.title.TITLE56.blank();
  s.unit_system.UNITSYS = 2;

  // The free-field control card; a blank card reads as zeros.
  read_free_field_control(s.LINE, s.free_field.LAY, s.free_field.FFOPT, s.free_field.FFSIDE,
                          s.free_field.XFF);
  if (s.free_field.XFF == 0.0) s.free_field.XFF = 5.0;

  // With free-field layers the title card is the free-field deck's.
  if (std::max({s.free_field.LAY(1), s.free_field.LAY(2), s.free_field.LAY(3)}) >= 1) {
    read_title_card(s.LINE, s.title.KEY4, s.title.TITLE56, s.unit_system.UNITSYS);
  }

  s.companions.OO(1) = kUnitFfo;
  s.companions.OO(2) = kUnitFlo;
  s.companions.OO(3) = kUnitFro;
  s.companions.OO(4) = kUnitMmo;

  s.companions.RESPNAME(1) = "ACCELERATION";
  s.companions.RESPNAME(2) = "VELOCITY";
  s.companions.RESPNAME(3) = "DISPLACEMENT";
  s.companions.RESPNAME(4) = "STRESS";
}

void READ_MM(int IU, int IOUT5, int IOUTL, int IOUT6, CardTable& LINE, int& IFLAG, int& IBAL,
             WaveItems& wave) {
  auto state = std::make_unique<MainModelState>(ConversionUnits{IU, IOUT5, IOUTL, IOUT6}, LINE,
                                                IFLAG, IBAL, wave);
  MainModelState& s = *state;

  take_entry_values(s);
  read_header_cards(s);
  read_count_cards(s);
  build_control_card_images(s);
  write_v5_head(s);
  write_v6_head(s);
  read_companion_first_lines(s);
  write_v5_frequency_block(s);
  write_v6_frequency_lines(s);
  write_v5_output_control_images(s);
  write_boundary_lists(s);
  write_property_control(s);
  write_output_control(s);
  write_output_requests(s);
  convert_property_sets(s);
  convert_materials(s);
  convert_solids(s);
  convert_beams(s);
  convert_springs_and_fourth_group(s);
  convert_voids(s);
  write_v5_property_rows(s);
  convert_nodes_and_masses(s);
  write_spring_material_table(s);
  write_ties_and_input_point(s);
  write_motion(s);
  write_stress_requests(s);
  write_free_field_part(s);
}

}  // namespace conv
