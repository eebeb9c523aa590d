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
  return std::max({s.free_field.LAY(1), s.free_field.LAY(2), s.free_field.LAY(3)});
}

}  // namespace

void build_control_card_images(MainModelState& s) {
  s.frequency.FRQOPT = 1;
  write_element_count_card(s.LINE, s.counts.NSOL, s.counts.NBEAM, s.counts.NSPRG, s.counts.NGRP4,
                           s.counts.NVOID, s.counts.NMAT);
  write_node_count_card(s.LINE, s.counts.NNODE, s.counts.NODEB, s.counts.IBND1, s.counts.IBND2);
  write_model_value_card(s.LINE, s.counts.NPROP, s.counts.NPSET, s.counts.NA8, s.counts.QB4,
                         s.counts.QB5, s.counts.XMAS, s.counts.RB7);
  write_free_field_control(s.LINE, s.free_field.LAY, s.free_field.FFOPT, s.free_field.FFSIDE,
                           s.free_field.XFF);
  if (s.counts.IBND1(1) > 1 || s.counts.IBND1(2) > 1) {
    write_side_card(s.LINE, s.counts.SIDE5.trimmed());
  }

  if (largest_layer_count(s) == 0) {
    write_title_card(s.LINE, s.title.KEY4, s.title.TITLE56, s.unit_system.UNITSYS);
    write_wave_cards(s.LINE, s.wave_card.NWV, s.wave_card.DTWV, s.wave_card.RCFLAG, s.wave_card.MWV,
                     s.wave_card.NDATA, s.wave_card.RFLAG, s.wave_card.X9);
    write_frequency_card(s.LINE, s.frequency.FQ, s.frequency.NFK, 1);
  } else {
    // The free-field deck's wave cards; the third field of the frequency card is not read.
    read_wave_cards(s.LINE, s.wave_card.NWV, s.wave_card.DTWV, s.wave_card.RCFLAG, s.wave_card.MWV,
                    s.wave_card.NDATA, s.wave_card.RFLAG, s.wave_card.X9);
    read_frequency_card(s.LINE, s.frequency.FQ, s.frequency.NFK);
  }
}

void write_v5_head(MainModelState& s) {
  write_layout(s.units.IOUT5, "(A)", {"C convert Dravokline -> Tessaquint(V5.**)"});
  write_layout(s.units.IOUT5, "(A,3X,5A5)", {"CONTROL", "YES", "YES", "YES", "YES", "NO"});
  write_layout(s.units.IOUT5, "(I5,I10,I30)", {1, 1, 0});
  copy_control_rows(s.LINE, s.units.IOUT5);

  // The layer counts as the V6 deck sees them: a deck serving both sides serves each side.
  s.free_field.FFN(1) = s.free_field.LAY(1);
  s.free_field.FFN(2) = s.free_field.LAY(2);
  s.free_field.FFN(3) = s.free_field.LAY(3);
  if (s.free_field.FFSIDE == 0) {
    s.free_field.FFSIDE = 1;
    s.free_field.FFN(2) = s.free_field.LAY(1);
    s.free_field.FFN(3) = s.free_field.LAY(1);
  }
}

void write_v5_frequency_block(MainModelState& s) {
  // The frequency card, then the interval rows of the main-model deck's own NFK, up to the
  // first blank row. Interval rows that a free-field deck with more intervals left behind
  // are not copied: the frequency card announces NFK intervals.
  copy_frequency_rows(s.LINE, s.frequency.NFK, s.units.IOUT5);
}

void write_v5_output_control_images(MainModelState& s) {
  write_list(s.units.IOUT5, {});
  copy_output_control_rows(s.LINE, s.units.IOUT5);
}

}  // namespace conv
