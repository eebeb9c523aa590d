// The nine control card images of the card table (the title card, the count and value
// cards, the free-field control card, the side word, the wave cards and the frequency card)
// and the control part of the V5 deck: its head, its frequency block and its output-control
// card images.
#include <algorithm>

#include "cards/card_rows.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

std::int32_t largest_layer_count(const MainModelState& s) {
  return std::max({s.LAY(1), s.LAY(2), s.LAY(3)});
}

}  // namespace

void build_control_card_images(MainModelState& s) {
  s.FRQOPT = 1;
  write_element_count_card(s.LINE, s.NSOL, s.NBEAM, s.NSPRG, s.NGRP4, s.NVOID, s.NMAT);
  write_node_count_card(s.LINE, s.NNODE, s.NODEB, s.IBND1, s.IBND2);
  write_model_value_card(s.LINE, s.NPROP, s.NPSET, s.NA8, s.QB4, s.QB5, s.XMAS, s.RB7);
  write_free_field_control(s.LINE, s.LAY, s.FFOPT, s.FFSIDE, s.XFF);
  if (s.IBND1(1) > 1 || s.IBND1(2) > 1) write_side_card(s.LINE, s.SIDE5.trimmed());

  if (largest_layer_count(s) == 0) {
    write_title_card(s.LINE, s.KEY4, s.TITLE56, s.UNITSYS);
    write_wave_cards(s.LINE, s.NWV, s.DTWV, s.RCFLAG, s.MWV, s.NDATA, s.RFLAG, s.X9);
    write_frequency_card(s.LINE, s.FQ, s.NFK, 1);
  } else {
    // The free-field deck's wave cards; the third field of the frequency card is not read.
    read_wave_cards(s.LINE, s.NWV, s.DTWV, s.RCFLAG, s.MWV, s.NDATA, s.RFLAG, s.X9);
    read_frequency_card(s.LINE, s.FQ, s.NFK);
  }
}

void write_v5_head(MainModelState& s) {
  write_layout(s.IOUT5, "(A)", {"C convert Dravokline -> Tessaquint(V5.**)"});
  write_layout(s.IOUT5, "(A,3X,5A5)", {"CONTROL", "YES", "YES", "YES", "YES", "NO"});
  write_layout(s.IOUT5, "(I5,I10,I30)", {1, 1, 0});
  copy_control_rows(s.LINE, s.IOUT5);

  // The layer counts as the V6 deck sees them: a deck serving both sides serves each side.
  s.FFN(1) = s.LAY(1);
  s.FFN(2) = s.LAY(2);
  s.FFN(3) = s.LAY(3);
  if (s.FFSIDE == 0) {
    s.FFSIDE = 1;
    s.FFN(2) = s.LAY(1);
    s.FFN(3) = s.LAY(1);
  }
}

void write_v5_frequency_block(MainModelState& s) {
  // The frequency card, then the interval rows of the main-model deck's own NFK, up to the
  // first blank row. Interval rows that a free-field deck with more intervals left behind
  // are not copied: the frequency card announces NFK intervals.
  copy_frequency_rows(s.LINE, s.NFK, s.IOUT5);
}

void write_v5_output_control_images(MainModelState& s) {
  write_list(s.IOUT5, {});
  copy_output_control_rows(s.LINE, s.IOUT5);
}

}  // namespace conv
