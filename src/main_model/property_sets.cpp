// The property sets of the main-model deck: each set is a numbered, named pair of curves of
// eleven values. The V6 deck receives them as the "PROPERTY" block at once; the card table
// keeps them in rows 25 to 49 (row 25 the keyword, then a name row, a first curve row and a
// second curve row per set), over the sets the free-field deck left there, and the V5 deck
// receives those rows later, after the element lines.
#include "main_model/deck_lines.hpp"
#include "main_model/sections.hpp"
#include "records/card_table.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// Row of the keyword "PROPERTY"; set j takes the three rows from 26 + 3(j - 1) on.
constexpr int kPropertyKeywordRow = 25;

int name_row_of_set(int j) { return 26 + 3 * (j - 1); }

// A curve line: up to eleven reals into GCURVE. A short line leaves the later entries as
// the curve line before it set them (0 before the first curve of the run).
void read_curve_line(MainModelState& s) {
  read_whole_line(s);
  parse_card(s, {s.GCURVE(1), s.GCURVE(2), s.GCURVE(3), s.GCURVE(4), s.GCURVE(5), s.GCURVE(6),
                 s.GCURVE(7), s.GCURVE(8), s.GCURVE(9), s.GCURVE(10), s.GCURVE(11)});
}

void write_v6_curve_line(const MainModelState& s) {
  write_layout(s.IOUT6, "(11F8.4)",
               {s.GCURVE(1), s.GCURVE(2), s.GCURVE(3), s.GCURVE(4), s.GCURVE(5), s.GCURVE(6),
                s.GCURVE(7), s.GCURVE(8), s.GCURVE(9), s.GCURVE(10), s.GCURVE(11)});
}

// The first curve row, one 5-column field per value: exactly 1.0 as 1.000, a value below
// 1.0 with four decimals; a value above 1.0 (or not a number) leaves its five columns as
// they were, and so do the columns after the eleventh field.
void write_first_curve_row(MainModelState& s, int row) {
  for (int k = 1; k <= 11; ++k) {
    const double v = s.GCURVE(k);
    if (v == 1.0) {
      write_row_piece(s.LINE, row, 5 * k - 4, 5 * k, "(F5.3)", {v});
    } else if (v < 1.0) {
      write_row_piece(s.LINE, row, 5 * k - 4, 5 * k, "(F5.4)", {v});
    }
  }
}

void write_second_curve_row(MainModelState& s, int row) {
  write_row(s.LINE, row, "(11F5.2)",
            {s.GCURVE(1), s.GCURVE(2), s.GCURVE(3), s.GCURVE(4), s.GCURVE(5), s.GCURVE(6),
             s.GCURVE(7), s.GCURVE(8), s.GCURVE(9), s.GCURVE(10), s.GCURVE(11)});
}

}  // namespace

void convert_property_sets(MainModelState& s) {
  if (s.NPSET < 1) return;

  write_row(s.LINE, kPropertyKeywordRow, "(A)", {"PROPERTY"});
  write_layout(s.IOUT6, "(A8,I8)", {"PROPERTY", s.NPSET});

  // The name line goes into the set number and CARD, like the deck's other texts read
  // directly. A name line that gives no value keeps the number of the set before it and,
  // as name, the text of the line read last.
  std::int32_t PSNO = 0;
  for (int j = 1; j <= s.NPSET; ++j) {
    const int row = name_row_of_set(j);

    read_direct(s, {PSNO, s.CARD});
    const std::string_view name = s.CARD.trimmed();
    write_row(s.LINE, row, "(I5,A)", {PSNO, name});
    write_layout(s.IOUT6, "(3I8,A40)", {PSNO, 11, 1, name});
    write_layout(s.IOUT6, "(11F8.2)",
                 {-4.0, -3.5, -3.0, -2.5, -2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0});

    read_curve_line(s);
    write_v6_curve_line(s);
    write_first_curve_row(s, row + 1);

    read_curve_line(s);
    write_v6_curve_line(s);
    write_second_curve_row(s, row + 2);
  }
}

void write_v5_property_rows(MainModelState& s) {
  if (s.NPSET < 1) return;
  // Up to the last set's second curve row: the rows of further free-field sets after it
  // stay out of the deck.
  const int last_row = name_row_of_set(s.NPSET) + 2;
  for (int row = kPropertyKeywordRow; row <= last_row; ++row) {
    if (row_in_use(s.LINE, row)) copy_row(s.LINE, row, s.IOUT5);
  }
}

}  // namespace conv
