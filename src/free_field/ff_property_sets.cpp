// The free-field deck's property sets: the keyword row "PROPERTY" and, per set, a name row
// and two curve rows of the card table.
#include "free_field/ff_sections.hpp"

#include "cards/card_rows.hpp"

namespace conv {

namespace {

void parse_curve(const FreeFieldCard& CARD, PropertyCurve& FCURVE) {
  parse_card(CARD, {FCURVE(1), FCURVE(2), FCURVE(3), FCURVE(4), FCURVE(5), FCURVE(6), FCURVE(7),
                    FCURVE(8), FCURVE(9), FCURVE(10), FCURVE(11)});
}

}  // namespace

void read_property_sets(int IU, CardTable& LINE, std::int32_t NPSET, FreeFieldCard& CARD,
                        FixedText<72>& C72, PropertyCurve& FCURVE) {
  // The set number carries over from one name line to the next when a line gives none.
  std::int32_t PSNO = 0;

  write_property_keyword_row(LINE);
  for (std::int32_t p = 1; p <= NPSET; ++p) {
    read_direct(IU, {PSNO, C72});
    write_property_name_row(LINE, p, PSNO, C72.view());

    read_whole_line(IU, CARD);
    parse_curve(CARD, FCURVE);
    write_first_curve_row(LINE, p, FCURVE);

    read_whole_line(IU, CARD);
    parse_curve(CARD, FCURVE);
    write_second_curve_row(LINE, p, FCURVE);
  }
}

}  // namespace conv
