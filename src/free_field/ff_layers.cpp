// The free-field deck's soil column: the material table, held for one call in the scratch
// material rows of the card table, and the layer records, each in its 10-column and its
// 16-column layer row.
#include "free_field/ff_sections.hpp"

#include <cmath>
#include <string>

#include "cards/card_rows.hpp"
#include "cards/rule_constants.hpp"
#include "records/diagnostic_place.hpp"
#include "records/fatal.hpp"

namespace conv {

namespace {

// The ".FRA" deck (3) has the right-hand layer rows, the others the left-hand ones.
SoilSide side_of_deck(int IFF) { return IFF == 3 ? SoilSide::right : SoilSide::left; }

// The record a layer refers to: its first property value truncated toward zero. A value
// too large for the index arithmetic is held at a number still far past the table.
long long referenced_record(double first_value) {
  const double record = std::trunc(first_value);
  return record > 1.0e15 ? 1000000000000000LL : static_cast<long long>(record);
}

// Reads material record m, which the layer just read from IU names, by `read_record` (in
// 10-column or 16-column form). A record past the card table, or a row that holds no
// number, ends the run naming the layer line.
template <typename ReadRecord>
void read_referenced_record(int IU, long long m, const ReadRecord& read_record) {
  const FileLine layer_line = line_just_read(IU);
  naming_value_origin(
      {kErrBounds, kErrConversion},
      [m, layer_line] {
        return "material record " + std::to_string(m) + ", named by the layer on " + line_of_unit(layer_line);
      },
      read_record);
}

}  // namespace

void read_material_table(int IU, CardTable& LINE, std::int32_t NTAB, FreeFieldCard& CARD) {
  // A short record keeps the values of the record before it.
  std::int32_t MATNO = 0;
  SoilValues MATP{"MATP"};

  for (std::int32_t q = 1; q <= NTAB; ++q) {
    read_whole_line(IU, CARD);
    parse_card(CARD, {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
    write_material_record(LINE, q, MATNO, MATP);
  }
}

void read_layers(int IU, CardTable& LINE, int IFF, std::int32_t layer_count, std::int32_t NTAB,
                 FreeFieldCard& CARD) {
  // A short record keeps the values of the layer before it, as its material reference
  // left them.
  LayerImage layer;
  const SoilSide side = side_of_deck(IFF);

  write_layer_keyword_row(LINE, side);
  for (std::int32_t r = 1; r <= layer_count; ++r) {
    read_whole_line(IU, CARD);
    parse_card(CARD, {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2),
                      layer.LAYQ(3), layer.LAYQ(4), layer.LAYQ(5)});

    // Both card images of the layer carry the same record, each in its own precision.
    const bool is_reference = NTAB >= 1 && layer.LAYQ(1) > kMaterialReferenceLimit;
    const long long m = is_reference ? referenced_record(layer.LAYQ(1)) : 0;

    if (is_reference) {
      read_referenced_record(IU, m, [&] { read_ten_column_record(LINE, m, layer.LAYQ); });
    }
    write_ten_column_layer(LINE, side, r, layer);

    if (is_reference) {
      read_referenced_record(IU, m, [&] { read_sixteen_column_record(LINE, m, layer.LAYQ); });
    }
    write_sixteen_column_layer(LINE, side, r, layer);
  }
}

}  // namespace conv
