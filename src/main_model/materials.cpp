// The MATERIAL section of the main-model deck: the strain-dependent beam materials are
// passed over, then each material card becomes one line of the V5 "MATERIAL" block and one
// material card image in the card table, from which the solid, beam and spring sections
// build the V6 material tables. The section also fixes the unit factor
// UNITW and opens the V5 element lines with "ELEMENT".
#include <span>
#include <string>

#include "cards/card_rows.hpp"
#include "cards/message_box.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/converter_stop.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// Columns of the V5 material line, built in CARD before it is written.
constexpr int kMaterialLineColumns = 80;

// Each strain-dependent beam material is a head line read directly, whose two integers both
// go into the point count N, followed by three groups of ceil(N / 10) lines that are passed
// over. A head line that gives no value leaves N as the material before it left it.
//
// Once a head line has met the end of the deck, every later head line meets it too and
// changes nothing: with N of 1 or more the first skipped line ends the run, and with N of 0
// or less the remaining materials pass over nothing. So the loop stops there rather than
// reading the end of the deck up to NSDBM times.
void pass_over_strain_dependent_beam_materials(MainModelState& s) {
  std::int32_t N = 0;
  for (std::int32_t m = 1; m <= s.counts.NSDBM; ++m) {
    const IoStatus status = read_direct(s, {N, N});
    if (N >= 1) {
      const long long lines = 3 * ((static_cast<long long>(N) + 9) / 10);
      for (long long i = 1; i <= lines; ++i) skip_line(s);
    }
    if (status == IoStatus::end) return;
  }
}

// The material cards, in card order: the material number, the eight material values into
// RV(1) to RV(8) and a tenth value that is not used. A short card leaves the number and the
// values it does not reach as the card before it left them.
void convert_material_cards(MainModelState& s) {
  auto& RV = s.scratch.RV;
  std::int32_t MATNO = 0;
  std::int32_t tenth_value = 0;

  write_layout(s.units.IOUT5, "(A)", {"MATERIAL"});
  for (int m = 1; m <= s.counts.NMAT; ++m) {
    read_whole_line(s);
    parse_card(s, {MATNO, RV(1), RV(2), RV(3), RV(4), RV(5), RV(6), RV(7), RV(8), tenth_value});

    const Value material[] = {MATNO, RV(1), RV(2), RV(3), RV(4), RV(5), RV(6), RV(7), RV(8)};

    // The V5 line is built in CARD, cleared first, and written with trailing blanks removed.
    s.CARD.blank();
    s.CARD.set_piece(1, kMaterialLineColumns,
                     format_record("(I3,2X,F10.4,1P,3E10.4,0P,2F10.4,1P,E10.3,0P,F5.2)", material,
                                   kMaterialLineColumns));
    write_material_image(s.LINE, m, MATNO, RV);
    write_layout(s.units.IOUT5, "(A)", {s.CARD.trimmed()});
  }
}

// The element sections search the 39 material card images: a 40th card would reach no
// material table, and from the 50th on the cards would overwrite the free-field layer rows.
// Such a deck stops the run after its box, on the console and in the listing.
void stop_at_too_many_material_cards(const MainModelState& s) {
  if (s.counts.NMAT <= kMaterialImages) return;
  show_message_box(
      s.units.IOUTL,
      {"   ERROR... number of material cards (", std::to_string(s.counts.NMAT), ") exceeds 39 !"},
      kStopNote);
  stop_converter();
}

}  // namespace

void convert_materials(MainModelState& s) {
  pass_over_strain_dependent_beam_materials(s);
  stop_at_too_many_material_cards(s);
  if (s.counts.NMAT >= 1) convert_material_cards(s);
  s.unit_system.UNITW = s.unit_system.UNITSYS == 2 ? 1000.0 : 1.0;
  write_layout(s.units.IOUT5, "(A)", {"ELEMENT"});
}

}  // namespace conv
