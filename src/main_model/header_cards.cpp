// The ten header cards, the frequency-interval line and the two count cards of the
// main-model deck, and the values derived from them.
#include <vector>

#include "cards/card_rows.hpp"
#include "cards/message_box.hpp"
#include "cards/rule_constants.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// The deck's unit code as the conversion counts it: 0 and 2 metric, 1 feet, a negative
// code v becomes 3 - v, 3 and above stay.
std::int32_t unit_system_of_code(std::int32_t code) {
  if (code == 0) return 1;
  if (code == 1) return 2;
  if (code == 2) return 1;
  if (code < 0) return static_cast<std::int32_t>(3LL - code);  // wraps as a 32-bit integer
  return code;
}

void read_frequency_intervals(MainModelState& s) {
  read_whole_line(s);
  // The pairs FRKINT(k), KINT(k), k = 1 to NFK. A count of 10 or more meets the bound of
  // FRKINT at its tenth pair.
  std::vector<Target> pairs;
  for (int k = 1; k <= s.frequency.NFK; ++k) {
    pairs.emplace_back(s.frequency.FRKINT(k));
    pairs.emplace_back(s.frequency.KINT(k));
  }
  parse_card(s, pairs);
  for (int k = 1; k <= s.frequency.NFK; ++k) {
    write_interval_row(s.LINE, k, s.frequency.FRKINT, s.frequency.KINT);
  }
}

// In the listing only, between "+" lines of 65 signs.
void write_beam_warning_box(const MainModelState& s) {
  write_message_box(s.units.IOUTL, 65,
                    {{"   WARNING... The STRAIN-DEPENDENT MATERIALS OF BEAM WAS IGNORED. "}});
}

}  // namespace

void read_header_cards(MainModelState& s) {
  // Card 1: one integer, not used.
  std::int32_t header1_value = 0;
  read_whole_line(s);
  parse_card(s, {header1_value});

  // Card 2: the title card, unless the free-field deck's title card was taken at entry.
  read_direct(s, {s.CARD});
  if (s.title.KEY4 == "") {
    const Target title[] = {s.title.KEY4, s.title.TITLE56};
    read_layout_text(s.CARD.view(), "(A4,A56)", title);
  }

  // Card 3: the 72-character text.
  read_direct(s, {s.CARD});
  {
    const Target text[] = {s.title.TITLE72};
    read_layout_text(s.CARD.view(), "(A72)", text);
  }

  // Card 4: the unit code counts only when the title card gave a unit field of 0.
  std::int32_t deck_unit_code = 0;
  read_whole_line(s);
  parse_card(s, {deck_unit_code, s.counts.XMAS});
  if (s.unit_system.UNITSYS == 0) s.unit_system.UNITSYS = unit_system_of_code(deck_unit_code);

  // Card 5: the wave card; values 2 and 3 both go to MWV.
  read_whole_line(s);
  parse_card(s, {s.wave_card.NWV, s.wave_card.MWV, s.wave_card.MWV, s.wave_card.NDATA,
                 s.wave_card.DTWV, s.wave_card.WVR1, s.wave_card.WVR2, s.wave_card.NHEAD});

  // Card 6: the wave key.
  read_direct(s, {s.CARD});
  {
    const Target key[] = {s.wave.AKEY};
    read_layout_text(s.CARD.view(), "(A4)", key);
  }

  // Card 7: the wave-file name, parsed once more from CARD into columns 1 to 80 of WVN.
  read_direct(s, {s.CARD});
  {
    const Target name[] = {TextRef{s.wave.WVN.data(), 80, s.wave.WVN.name()}};
    read_list_text(s.CARD.view(), name, kBothBranches);
  }

  // Card 8: the wave record format, when the card holds one.
  read_direct(s, {s.CARD});
  take_wave_layout(s.wave, s.CARD.view(), s.units.IU);

  // Card 9.
  read_whole_line(s);
  parse_card(s, {s.wave_card.X9});

  // Card 10: the frequency card, written to the card table at once.
  read_whole_line(s);
  parse_card(s, {s.frequency.FQ, s.frequency.NFK});
  write_frequency_card(s.LINE, s.frequency.FQ, s.frequency.NFK, 1);

  read_frequency_intervals(s);
}

void read_count_cards(MainModelState& s) {
  // Count card A: value 7 goes to the side switch ISIDE and is replaced there by value 15.
  std::int32_t ISIDE = 0;
  read_whole_line(s);
  parse_card(s, {s.counts.NSOL, s.counts.NBEAM, s.counts.NSPRG, s.counts.NGRP4, s.counts.NVOID,
                 s.counts.NNODE, ISIDE, s.counts.NA8, s.counts.IBND1(1), s.counts.IBND1(2),
                 s.counts.IBND1(3), s.counts.IBND2(1), s.counts.IBND2(2), s.counts.IBND2(3), ISIDE,
                 s.counts.NMAT});
  if (ISIDE >= 2) s.counts.SIDE5 = "RIGHT";

  // Count card B; value 8 is not used further, and NSKIP asks for one line to be skipped.
  std::int32_t count_b_value8 = 0;
  std::int32_t NSKIP = 0;
  read_whole_line(s);
  parse_card(s, {s.counts.NPROP, s.counts.NPSET, s.counts.NSDBM, s.counts.QB4, s.counts.QB5,
                 s.counts.KB6, s.counts.RB7, count_b_value8, NSKIP});

  if (NSKIP >= 1) skip_line(s);

  if (s.counts.NSDBM >= 1 && s.counts.NBEAM >= 1) write_beam_warning_box(s);

  s.wave_card.RCFLAG = (s.title.KEY4.view() == "TQRC") ? 1 : 0;
  // Worked in 64 bits and wrapped to 32, as the deck's 32-bit integers wrap.
  long long nodeb = static_cast<long long>(s.counts.NNODE) + 1;
  if (s.counts.IBND1(3) == 2) nodeb -= s.counts.IBND2(3);
  s.counts.NODEB = static_cast<std::int32_t>(nodeb);
  if (s.counts.KB6 > 1) s.counts.KB6 = 1;
  // A NaN X9 fails the comparison and gives 0.0.
  s.wave_card.RFLAG = (s.wave_card.X9 < kRecordFlagLimit) ? 1.0 : 0.0;
  if (s.unit_system.UNITSYS == 2) {
    s.unit_system.GRAV = kGravityFeet;
  } else if (s.unit_system.UNITSYS < 2) {
    s.unit_system.GRAV = kGravityMetric;
  } else {
    s.unit_system.GRAV = 1.0;
  }
  s.counts.BQ3 = (s.counts.QB4 > 0.0) ? 1 : 0;
  if (s.counts.XMAS == 0.0) s.counts.XMAS = 0.5;
  if (s.counts.RB7 == 0.0) s.counts.RB7 = kDefaultRb7;
}

}  // namespace conv
