// The first lines of the companion files (".FFO", or ".FLO" and ".FRO", then ".MMO"): request
// counts, output-control values and the frequency option, and the output-control card
// images (and the frequency card again from the ".MMO").
#include "cards/card_rows.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// First line of free-field companion k (1 ".FFO", 2 ".FLO", 3 ".FRO").
void read_free_field_first_line(MainModelState& s, int k) {
  if (!read_companion_line(s, s.companions.OO(k))) return;

  // The three first counts are taken only together: a line that runs out or holds a bad
  // value before its third value gives nothing at all. A "/" before it ends the list
  // normally, and the values before the "/" are taken.
  std::int32_t first = s.companions.KFOUT(k, 1);
  std::int32_t second = s.companions.KFOUT(k, 2);
  std::int32_t third = s.companions.KFOUT(k, 3);
  if (read_list_text(s.CARD.view(), {first, second, third}, kBothBranches) != IoStatus::ok) return;

  parse_card(s, {s.companions.KFOUT(k, 1), s.companions.KFOUT(k, 2), s.companions.KFOUT(k, 3),
                 s.companions.NOVAL(k), s.companions.FFR1, s.companions.FFR2, s.companions.FFI,
                 s.companions.KFOUT(k, 4), s.frequency.FRQOPT});
  if (s.companions.NOVAL(k) >= 1) {
    write_output_values_card(s.LINE, s.companions.FFR1, s.companions.FFR2, s.companions.FFI);
    write_output_control_card(s.LINE, s.counts.KB6, s.companions.NOVAL(k));
  }
}

}  // namespace

void read_companion_first_lines(MainModelState& s) {
  s.companions.KFOUT.fill(0);
  s.companions.NOVAL.fill(0);
  s.companions.FFR1 = 0.0;
  s.companions.FFR2 = 0.0;
  s.companions.FFI = 0;

  write_output_control_card(s.LINE, s.counts.KB6, 0);
  write_main_request_card(s.LINE, s.companions.K4);

  if (s.IBAL == 1) {
    read_free_field_first_line(s, 1);
  } else {
    read_free_field_first_line(s, 2);
    read_free_field_first_line(s, 3);
  }
  write_free_field_request_card(s.LINE, s.companions.KFOUT);

  const int mmo = kCompanionMmo;
  if (!read_companion_line(s, s.companions.OO(mmo))) return;
  parse_card(s, {s.companions.K4(1), s.companions.K4(2), s.companions.K4(3),
                 s.companions.NOVAL(mmo), s.companions.FFR1, s.companions.FFR2, s.companions.FFI,
                 s.companions.K4(4), s.frequency.FRQOPT});

  if (s.frequency.FRQOPT == 0) s.frequency.FRQOPT = 1;
  // A negative option leaves the frequency card as it was.
  if (s.frequency.FRQOPT >= 1) {
    write_frequency_card(s.LINE, s.frequency.FQ, s.frequency.NFK, s.frequency.FRQOPT);
  }
  write_output_control_card(s.LINE, s.counts.KB6, s.companions.NOVAL(mmo));
  write_main_request_card(s.LINE, s.companions.K4);
  if (s.companions.NOVAL(mmo) >= 1) {
    write_output_values_card(s.LINE, s.companions.FFR1, s.companions.FFR2, s.companions.FFI);
  }
}

}  // namespace conv
