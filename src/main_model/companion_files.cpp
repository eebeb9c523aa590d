// The first lines of the companion files (".FFO", or ".FLO" and ".FRO", then ".MMO"): request
// counts, output-control values and the frequency option, and the output-control card
// images (and the frequency card again from the ".MMO").
#include "cards/card_rows.hpp"
#include "main_model/deck_lines.hpp"
#include "main_model/sections.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// First line of free-field companion k (1 ".FFO", 2 ".FLO", 3 ".FRO").
void read_free_field_first_line(MainModelState& s, int k) {
  if (!read_companion_line(s, s.OO(k))) return;

  // The three first counts are taken only together: a line that runs out or holds a bad
  // value before its third value gives nothing at all. A "/" before it ends the list
  // normally, and the values before the "/" are taken.
  std::int32_t first = s.KFOUT(k, 1);
  std::int32_t second = s.KFOUT(k, 2);
  std::int32_t third = s.KFOUT(k, 3);
  if (read_list_text(s.CARD.view(), {first, second, third}, kBothBranches) != IoStatus::ok) return;

  parse_card(s, {s.KFOUT(k, 1), s.KFOUT(k, 2), s.KFOUT(k, 3), s.NOVAL(k), s.FFR1, s.FFR2, s.FFI,
                 s.KFOUT(k, 4), s.FRQOPT});
  if (s.NOVAL(k) >= 1) {
    write_output_values_card(s.LINE, s.FFR1, s.FFR2, s.FFI);
    write_output_control_card(s.LINE, s.KB6, s.NOVAL(k));
  }
}

}  // namespace

void read_companion_first_lines(MainModelState& s) {
  s.KFOUT.fill(0);
  s.NOVAL.fill(0);
  s.FFR1 = 0.0;
  s.FFR2 = 0.0;
  s.FFI = 0;

  write_output_control_card(s.LINE, s.KB6, 0);
  write_main_request_card(s.LINE, s.K4);

  if (s.IBAL == 1) {
    read_free_field_first_line(s, 1);
  } else {
    read_free_field_first_line(s, 2);
    read_free_field_first_line(s, 3);
  }
  write_free_field_request_card(s.LINE, s.KFOUT);

  const int mmo = kCompanionMmo;
  if (!read_companion_line(s, s.OO(mmo))) return;
  parse_card(s, {s.K4(1), s.K4(2), s.K4(3), s.NOVAL(mmo), s.FFR1, s.FFR2, s.FFI, s.K4(4), s.FRQOPT});

  if (s.FRQOPT == 0) s.FRQOPT = 1;
  // A negative option leaves the frequency card as it was.
  if (s.FRQOPT >= 1) write_frequency_card(s.LINE, s.FQ, s.NFK, s.FRQOPT);
  write_output_control_card(s.LINE, s.KB6, s.NOVAL(mmo));
  write_main_request_card(s.LINE, s.K4);
  if (s.NOVAL(mmo) >= 1) write_output_values_card(s.LINE, s.FFR1, s.FFR2, s.FFI);
}

}  // namespace conv
