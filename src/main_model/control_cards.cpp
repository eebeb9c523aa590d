// The nine control card images (rows 1 to 9 of the card table) and the control part of the
// V5 deck: its head, its frequency block and its output-control card images.
#include <algorithm>

#include "main_model/sections.hpp"
#include "records/card_table.hpp"
#include "records/layout.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// The last row the V5 frequency block may reach.
constexpr int kLastFrequencyRow = 20;

std::int32_t largest_layer_count(const MainModelState& s) {
  return std::max({s.LAY(1), s.LAY(2), s.LAY(3)});
}

}  // namespace

void build_control_card_images(MainModelState& s) {
  s.FRQOPT = 1;
  write_row(s.LINE, 2, "(12I5)", {s.NSOL, s.NBEAM, s.NSPRG, s.NGRP4, 0, 0, 0, 0, s.NVOID, 0, s.NMAT});
  write_row(s.LINE, 3, "(12I5)",
            {s.NNODE, s.NODEB, s.IBND1(1), s.IBND1(2), s.IBND1(3), s.IBND2(1), s.IBND2(2), s.IBND2(3)});
  write_row(s.LINE, 4, "(3I5,9F10.4)",
            {s.NPROP, s.NPSET, s.NA8, s.QB4, s.QB5, 0.0, 0.0, s.XMAS, s.RB7});
  write_row(s.LINE, 5, "(5I5,F10.2,I5)", {s.LAY(1), s.LAY(2), s.LAY(3), s.FFOPT, s.FFSIDE, s.XFF, 0});
  if (s.IBND1(1) > 1 || s.IBND1(2) > 1) {
    write_row(s.LINE, 6, "(A)", {s.SIDE5.trimmed()});
  }

  if (largest_layer_count(s) == 0) {
    write_row(s.LINE, 1, "(A4,A56,I5)", {s.KEY4, s.TITLE56, s.UNITSYS});
    write_row(s.LINE, 7, "(I5,F10.7,3I5)", {s.NWV, s.DTWV, 0, s.RCFLAG, 0});
    write_row(s.LINE, 8, "(2I5,2F10.1)", {s.MWV, s.NDATA, s.RFLAG, s.X9});
    write_row(s.LINE, 9, "(F10.4,2I5)", {s.FQ, s.NFK, 1});
  } else {
    // The free-field deck's wave cards. RCFLAG is read from columns 16-20 and again from
    // columns 21-25, so the latter decide. The third field of row 9 is not read.
    read_row(s.LINE, 7, "(I5,F10.0,3I5)", {s.NWV, s.DTWV, s.RCFLAG, s.RCFLAG});
    read_row(s.LINE, 8, "(2I5,2F10.0)", {s.MWV, s.NDATA, s.RFLAG, s.X9});
    read_row(s.LINE, 9, "(F10.0,2I5)", {s.FQ, s.NFK});
  }
}

void write_v5_head(MainModelState& s) {
  write_layout(s.IOUT5, "(A)", {"C convert Dravokline -> Tessaquint(V5.**)"});
  write_layout(s.IOUT5, "(A,3X,5A5)", {"CONTROL", "YES", "YES", "YES", "YES", "NO"});
  write_layout(s.IOUT5, "(I5,I10,I30)", {1, 1, 0});
  for (int row = 1; row <= 8; ++row) copy_row(s.LINE, row, s.IOUT5);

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
  // Row 9, then the interval rows of the main-model deck's own NFK, up to the first blank
  // row. Interval rows that a free-field deck with more intervals left behind are not
  // copied: the frequency card announces NFK intervals.
  const int last_row = std::min(9 + std::max(s.NFK, 0), kLastFrequencyRow);
  for (int row = 9; row <= last_row; ++row) {
    if (!row_in_use(s.LINE, row)) break;
    copy_row(s.LINE, row, s.IOUT5);
  }
}

void write_v5_output_control_images(MainModelState& s) {
  write_list(s.IOUT5, {});
  for (int row = 92; row <= 95; ++row) {
    if (row_in_use(s.LINE, row)) copy_row(s.LINE, row, s.IOUT5);
  }
}

}  // namespace conv
