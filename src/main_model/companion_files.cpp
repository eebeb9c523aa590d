// The first lines of the companion files (".FFO", or ".FLO" and ".FRO", then ".MMO"): request
// counts, output-control values and the frequency option, and the output-control card
// images in rows 92 to 95 (and row 9 again from the ".MMO").
#include "main_model/deck_lines.hpp"
#include "main_model/sections.hpp"
#include "records/card_table.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

void write_row_92(MainModelState& s, std::int32_t noval) {
  write_row(s.LINE, 92, "(5I5,5X,I5)", {s.KB6, 0, 0, noval, 0, 1});
}

void write_row_94(MainModelState& s) {
  write_row(s.LINE, 94, "(4I5)", {s.K4(1), s.K4(2), s.K4(3), s.K4(4)});
}

void write_row_95(MainModelState& s) {
  write_row(s.LINE, 95, "(2F10.4,I5)", {s.FFR1, s.FFR2, s.FFI});
}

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
    write_row_95(s);
    write_row_92(s, s.NOVAL(k));
  }
}

void write_row_93(MainModelState& s) {
  // The counts by kind, each kind with the ".FFO", ".FLO" and ".FRO" counts in turn.
  write_row(s.LINE, 93, "(12I5)",
            {s.KFOUT(1, 1), s.KFOUT(2, 1), s.KFOUT(3, 1), s.KFOUT(1, 2), s.KFOUT(2, 2), s.KFOUT(3, 2),
             s.KFOUT(1, 3), s.KFOUT(2, 3), s.KFOUT(3, 3), s.KFOUT(1, 4), s.KFOUT(2, 4), s.KFOUT(3, 4)});
}

}  // namespace

void read_companion_first_lines(MainModelState& s) {
  s.KFOUT.fill(0);
  s.NOVAL.fill(0);
  s.FFR1 = 0.0;
  s.FFR2 = 0.0;
  s.FFI = 0;

  write_row_92(s, 0);
  write_row_94(s);

  if (s.IBAL == 1) {
    read_free_field_first_line(s, 1);
  } else {
    read_free_field_first_line(s, 2);
    read_free_field_first_line(s, 3);
  }
  write_row_93(s);

  const int mmo = kCompanionMmo;
  if (!read_companion_line(s, s.OO(mmo))) return;
  parse_card(s, {s.K4(1), s.K4(2), s.K4(3), s.NOVAL(mmo), s.FFR1, s.FFR2, s.FFI, s.K4(4), s.FRQOPT});

  if (s.FRQOPT == 0) s.FRQOPT = 1;
  // A negative option leaves row 9 as it was.
  if (s.FRQOPT >= 1) write_row(s.LINE, 9, "(F10.4,2I5)", {s.FQ, s.NFK, s.FRQOPT});
  write_row_92(s, s.NOVAL(mmo));
  write_row_94(s);
  if (s.NOVAL(mmo) >= 1) write_row_95(s);
}

}  // namespace conv
