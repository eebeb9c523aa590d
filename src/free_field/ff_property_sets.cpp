// The free-field deck's property sets: row 25 holds "PROPERTY", and set p takes its name
// row 23 + 3p, its first curve row 24 + 3p and its second curve row 25 + 3p.
#include "free_field/ff_sections.hpp"

namespace conv {

namespace {

// The first curve row, one 5-column field per value: 1.0 as 1.000, a value below 1.0 with
// four decimals, and a value above 1.0 (or not a number) leaves its field as it was.
void write_first_curve_row(CardTable& LINE, int row, const PropertyCurve& FCURVE) {
  for (int k = 1; k <= 11; ++k) {
    const double v = FCURVE(k);
    if (v == 1.0) {
      write_row_piece(LINE, row, 5 * k - 4, 5 * k, "(F5.3)", {v});
    } else if (v < 1.0) {
      write_row_piece(LINE, row, 5 * k - 4, 5 * k, "(F5.4)", {v});
    }
  }
}

void write_second_curve_row(CardTable& LINE, int row, const PropertyCurve& FCURVE) {
  write_row(LINE, row, "(11F5.2)",
            {FCURVE(1), FCURVE(2), FCURVE(3), FCURVE(4), FCURVE(5), FCURVE(6), FCURVE(7),
             FCURVE(8), FCURVE(9), FCURVE(10), FCURVE(11)});
}

void parse_curve(const FreeFieldCard& CARD, PropertyCurve& FCURVE) {
  parse_card(CARD, {FCURVE(1), FCURVE(2), FCURVE(3), FCURVE(4), FCURVE(5), FCURVE(6), FCURVE(7),
                    FCURVE(8), FCURVE(9), FCURVE(10), FCURVE(11)});
}

}  // namespace

void read_property_sets(int IU, CardTable& LINE, std::int32_t NPSET, FreeFieldCard& CARD,
                        FixedText<72>& C72, PropertyCurve& FCURVE) {
  // The set number carries over from one name line to the next when a line gives none.
  std::int32_t PSNO = 0;

  write_row(LINE, 25, "(A)", {"PROPERTY"});
  for (std::int32_t p = 1; p <= NPSET; ++p) {
    read_direct(IU, {PSNO, C72});
    write_row(LINE, 23 + 3 * p, "(I5,A)", {PSNO, C72});

    read_whole_line(IU, CARD);
    parse_curve(CARD, FCURVE);
    write_first_curve_row(LINE, 24 + 3 * p, FCURVE);

    read_whole_line(IU, CARD);
    parse_curve(CARD, FCURVE);
    write_second_curve_row(LINE, 25 + 3 * p, FCURVE);
  }
}

}  // namespace conv
