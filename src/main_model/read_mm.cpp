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
  s.WVN.blank();
  s.RCFLAG = 0;
  s.TITLE72.blank();
  s.SIDE5 = "LEFT ";
  s.K4.fill(0);
  s.NOVAL.fill(0);
  s.KEY4.blank();
  s.TITLE56.blank();
  s.UNITSYS = 2;

  // The free-field control card; a blank card reads as zeros.
  read_free_field_control(s.LINE, s.LAY, s.FFOPT, s.FFSIDE, s.XFF);
  if (s.XFF == 0.0) s.XFF = 5.0;

  // With free-field layers the title card is the free-field deck's.
  if (std::max({s.LAY(1), s.LAY(2), s.LAY(3)}) >= 1) read_title_card(s.LINE, s.KEY4, s.TITLE56, s.UNITSYS);

  s.OO(1) = kUnitFfo;
  s.OO(2) = kUnitFlo;
  s.OO(3) = kUnitFro;
  s.OO(4) = kUnitMmo;

  s.RESPNAME(1) = "ACCELERATION";
  s.RESPNAME(2) = "VELOCITY";
  s.RESPNAME(3) = "DISPLACEMENT";
  s.RESPNAME(4) = "STRESS";
}

void READ_MM(int IU, int IOUT5, int IOUTL, int IOUT6, CardTable& LINE, int& IFLAG, int& IBAL,
             FixedText<180>& WVN, FixedText<24>& FMT, FixedText<4>& AKEY) {
  auto state = std::make_unique<MainModelState>(IU, IOUT5, IOUTL, IOUT6, LINE, IFLAG, IBAL, WVN,
                                                FMT, AKEY);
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
