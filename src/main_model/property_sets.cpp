// The property sets of the main-model deck: each set is a numbered, named pair of curves of
// eleven values. The V6 deck receives them as the "PROPERTY" block at once; the card table
// keeps them in its property rows (the keyword row, then a name row, a first curve row and a
// second curve row per set), over the sets the free-field deck left there, and the V5 deck
// receives those rows later, after the element lines.
#include "cards/card_rows.hpp"
#include "cards/keyword_lines.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// A curve line: up to eleven reals into GCURVE. A short line leaves the later entries as
// the curve line before it set them (0 before the first curve of the conversion).
void read_curve_line(MainModelState& s, PropertyCurve& GCURVE) {
  read_whole_line(s);
  parse_card(s, {GCURVE(1), GCURVE(2), GCURVE(3), GCURVE(4), GCURVE(5), GCURVE(6), GCURVE(7),
                 GCURVE(8), GCURVE(9), GCURVE(10), GCURVE(11)});
}

void write_v6_curve_line(const MainModelState& s, const PropertyCurve& GCURVE) {
  write_layout(s.units.IOUT6, "(11F8.4)",
               {GCURVE(1), GCURVE(2), GCURVE(3), GCURVE(4), GCURVE(5), GCURVE(6), GCURVE(7),
                GCURVE(8), GCURVE(9), GCURVE(10), GCURVE(11)});
}

}  // namespace

void convert_property_sets(MainModelState& s) {
  if (s.counts.NPSET < 1) return;

  // The curve just read; it carries over from one curve line to the next.
  PropertyCurve GCURVE{"GCURVE"};

  write_property_keyword_row(s.LINE);
  write_keyword_line(s.units.IOUT6, "PROPERTY", s.counts.NPSET);

  // The name line goes into the set number and CARD, like the deck's other texts read
  // directly. A name line that gives no value keeps the number of the set before it and,
  // as name, the text of the line read last.
  std::int32_t PSNO = 0;
  for (int j = 1; j <= s.counts.NPSET; ++j) {
    read_direct(s, {PSNO, s.CARD});
    const std::string_view name = s.CARD.trimmed();
    write_property_name_row(s.LINE, j, PSNO, name);
    write_layout(s.units.IOUT6, "(3I8,A40)", {PSNO, 11, 1, name});
    write_layout(s.units.IOUT6, "(11F8.2)",
                 {-4.0, -3.5, -3.0, -2.5, -2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0});

    read_curve_line(s, GCURVE);
    write_v6_curve_line(s, GCURVE);
    write_first_curve_row(s.LINE, j, GCURVE);

    read_curve_line(s, GCURVE);
    write_v6_curve_line(s, GCURVE);
    write_second_curve_row(s.LINE, j, GCURVE);
  }
}

void write_v5_property_rows(MainModelState& s) {
  if (s.counts.NPSET < 1) return;
  copy_property_rows(s.LINE, s.counts.NPSET, s.units.IOUT5);
}

}  // namespace conv
