// The free-field deck's soil column: the material table, held for one call in scratch rows
// 61 to 99 (10-column form) and 961 to 999 (16-column form), and the layer records in
// 10-column rows after "FREEFIELD" and in 16-column rows.
#include "free_field/ff_sections.hpp"

#include <cmath>

namespace conv {

namespace {

constexpr int kTableRows10 = 60;
constexpr int kTableRows16 = 960;
// A first property value above 0.999 (single precision) refers to a material record.
constexpr double kReferenceLimit = static_cast<double>(0.999f);

// The keyword row of the deck's 10-column layer block, and the row before its first
// 16-column layer row: the ".FRA" deck (3) has the right-hand block.
int keyword_row(int IFF) { return IFF == 3 ? 300 : 100; }
int row_before_16_column_layers(int IFF) { return IFF == 3 ? 700 : 500; }

// The record a layer refers to: its first property value truncated toward zero. A value
// too large for the index arithmetic is held at a number still far past the table.
long long referenced_record(double first_value) {
  const double record = std::trunc(first_value);
  return record > 1.0e15 ? 1000000000000000LL : static_cast<long long>(record);
}

// The scratch row of record m; a row past the card table ends the run naming LINE.
int scratch_row(int first_row, long long m) {
  const long long row = first_row + m;
  check_index("LINE", 1, row, 1, kCardRows);
  return static_cast<int>(row);
}

}  // namespace

void read_material_table(int IU, CardTable& LINE, std::int32_t NTAB, FreeFieldCard& CARD) {
  // A short record keeps the values of the record before it.
  std::int32_t MATNO = 0;
  Table<double, 5> MATP{"MATP"};

  for (std::int32_t q = 1; q <= NTAB; ++q) {
    read_whole_line(IU, CARD);
    parse_card(CARD, {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
    write_row(LINE, kTableRows10 + q, "(I3,2X,F10.4,1P,3E10.4,0P,F10.4)",
              {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
    write_row(LINE, kTableRows16 + q, "(I3,2X,F15.7,1P,3E15.7,0P,F15.7)",
              {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
  }
}

void read_layers(int IU, CardTable& LINE, int IFF, std::int32_t layer_count, std::int32_t NTAB,
                 FreeFieldCard& CARD) {
  // A short record keeps the values of the layer before it, as its material reference
  // left them.
  std::int32_t LAYNO = 0;
  std::int32_t LAYM = 0;
  double LAYH = 0.0;
  Table<double, 5> LAYQ{"LAYQ"};
  std::int32_t record_number = 0;

  const int IROW10 = keyword_row(IFF);
  const int IROW16 = row_before_16_column_layers(IFF);

  write_row(LINE, IROW10, "(A)", {"FREEFIELD"});
  for (std::int32_t r = 1; r <= layer_count; ++r) {
    read_whole_line(IU, CARD);
    parse_card(CARD, {LAYNO, LAYM, LAYH, LAYQ(1), LAYQ(2), LAYQ(3), LAYQ(4), LAYQ(5)});

    // Both card images of the layer carry the same record, each in its own precision.
    const bool is_reference = NTAB >= 1 && LAYQ(1) > kReferenceLimit;
    const long long m = is_reference ? referenced_record(LAYQ(1)) : 0;

    if (is_reference) {
      read_row(LINE, scratch_row(kTableRows10, m), "(I5,5F10.0)",
               {record_number, LAYQ(1), LAYQ(2), LAYQ(3), LAYQ(4), LAYQ(5)});
    }
    write_row(LINE, IROW10 + r, "(2I5,2F10.4,1P,3E10.4,0P,F10.4)",
              {LAYNO, LAYM, LAYH, LAYQ(1), LAYQ(2), LAYQ(3), LAYQ(4), LAYQ(5)});

    if (is_reference) {
      read_row(LINE, scratch_row(kTableRows16, m), "(I5,5F15.0)",
               {record_number, LAYQ(1), LAYQ(2), LAYQ(3), LAYQ(4), LAYQ(5)});
    }
    write_row(LINE, IROW16 + r, "(2I8,1P,6E16.7)",
              {LAYNO, LAYM, LAYH, LAYQ(1), LAYQ(2), LAYQ(3), LAYQ(4), LAYQ(5)});
  }
}

void blank_material_table(CardTable& LINE, std::int32_t NTAB) {
  for (long long r = kTableRows10; r <= kTableRows10 + static_cast<long long>(NTAB); ++r) {
    set_row(LINE, static_cast<int>(r), "");
  }
  for (long long r = kTableRows16; r <= kTableRows16 + static_cast<long long>(NTAB); ++r) {
    set_row(LINE, static_cast<int>(r), "");
  }
}

}  // namespace conv
