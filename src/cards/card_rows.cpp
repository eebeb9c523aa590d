#include "cards/card_rows.hpp"

#include <algorithm>

#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// The layouts of the rows are in cards/card_row_layouts.hpp; here are the rest of the rules
// of the rows: the limits of the copies and the pieces of the first curve row.

// The last of the control rows 1 to 8 that go to the V5 deck as they are.
constexpr int kLastControlRow = 8;
// The last row the V5 frequency block may reach.
constexpr int kLastFrequencyRow = 20;

// The pieces of the first curve row: one value in each 5-column piece, exactly 1.0 and a
// value below 1.0 each by a layout of its own.
constexpr std::string_view kFirstCurveFieldOfOne = "(F5.3)";
constexpr std::string_view kFirstCurveFieldBelowOne = "(F5.4)";
constexpr int kCurveFieldColumns = 5;

constexpr std::string_view kPropertyKeyword = "PROPERTY";
constexpr std::string_view kLayerKeyword = "FREEFIELD";

// The row of member n of `rows` (n = 0: the row itself, or the row before a family's first
// member), of the right deck's rows for the right side, unchecked.
long long row_number(const CardRow& rows, long long n, SoilSide side = SoilSide::left) {
  return rows.row + (side == SoilSide::right ? rows.right_deck_rows : 0) + rows.step * n;
}

// One row of a record's rows.
struct CardRowAt {
  const CardRow& rows;
  int row;
};

// Member n of `rows`, in the row that row_number gives; a row past the card table ends the
// run naming LINE.
CardRowAt at(const CardRow& rows, long long n = 0, SoilSide side = SoilSide::left) {
  const long long row = row_number(rows, n, side);
  check_index("LINE", 1, row, 1, kCardRows);
  return {rows, static_cast<int>(row)};
}

// Writes the row by its record's written layout.
void write_card(CardTable& LINE, CardRowAt card, std::initializer_list<Value> values) {
  write_row(LINE, card.row, card.rows.written, values);
}

// Reads the row by its record's read layout.
void read_card(const CardTable& LINE, CardRowAt card, std::initializer_list<Target> targets) {
  read_row(LINE, card.row, card.rows.read, targets);
}

}  // namespace

// ---- Row 1.

void write_title_card(CardTable& LINE, const FixedText<4>& KEY4, const FixedText<56>& TITLE56,
                      std::int32_t UNITSYS) {
  write_card(LINE, at(kTitleCard), {KEY4, TITLE56, UNITSYS});
}

void read_title_card(const CardTable& LINE, FixedText<4>& KEY4, FixedText<56>& TITLE56,
                     std::int32_t& UNITSYS) {
  read_card(LINE, at(kTitleCard), {KEY4, TITLE56, UNITSYS});
}

// ---- Rows 2, 3, 4, 6.

void write_element_count_card(CardTable& LINE, std::int32_t NSOL, std::int32_t NBEAM,
                              std::int32_t NSPRG, std::int32_t NGRP4, std::int32_t NVOID,
                              std::int32_t NMAT) {
  write_card(LINE, at(kElementCountCard),
             {NSOL, NBEAM, NSPRG, NGRP4, 0, 0, 0, 0, NVOID, 0, NMAT});
}

void write_node_count_card(CardTable& LINE, std::int32_t NNODE, std::int32_t NODEB,
                           const Table<std::int32_t, 3>& IBND1, const Table<std::int32_t, 3>& IBND2) {
  write_card(LINE, at(kNodeCountCard),
             {NNODE, NODEB, IBND1(1), IBND1(2), IBND1(3), IBND2(1), IBND2(2), IBND2(3)});
}

void write_model_value_card(CardTable& LINE, std::int32_t NPROP, std::int32_t NPSET,
                            std::int32_t NA8, double QB4, double QB5, double XMAS, double RB7) {
  write_card(LINE, at(kModelValueCard),
             {NPROP, NPSET, NA8, QB4, QB5, 0.0, 0.0, XMAS, RB7});
}

void write_side_card(CardTable& LINE, std::string_view side) {
  write_card(LINE, at(kSideCard), {side});
}

void copy_control_rows(const CardTable& LINE, int unit) {
  for (int row = kTitleCard.row; row <= kLastControlRow; ++row) copy_row(LINE, row, unit);
}

// ---- Row 5.

void write_free_field_control(CardTable& LINE, const Table<std::int32_t, 3>& LAY,
                              std::int32_t FFOPT, std::int32_t FFSIDE, double XFF) {
  write_card(LINE, at(kFreeFieldControlCard),
             {LAY(1), LAY(2), LAY(3), FFOPT, FFSIDE, XFF, 0});
}

void read_free_field_control(const CardTable& LINE, Table<std::int32_t, 3>& LAY,
                             std::int32_t& FFOPT, std::int32_t& FFSIDE, double& XFF) {
  read_card(LINE, at(kFreeFieldControlCard),
            {LAY(1), LAY(2), LAY(3), FFOPT, FFSIDE, XFF});
}

void read_layer_counts(const CardTable& LINE, Table<std::int32_t, 3>& LAY) {
  read_card(LINE, at(kFreeFieldControlCard), {LAY(1), LAY(2), LAY(3)});
}

void read_side_values(const CardTable& LINE, std::int32_t& FFOPT, std::int32_t& FFSIDE) {
  // The layer counts before them are read and not kept.
  std::int32_t passed_over[3] = {};
  read_card(LINE, at(kFreeFieldControlCard),
            {passed_over[0], passed_over[1], passed_over[2], FFOPT, FFSIDE});
}

// ---- Rows 7 and 8.

void write_wave_cards(CardTable& LINE, std::int32_t NWV, double DTWV, std::int32_t RCFLAG,
                      std::int32_t MWV, std::int32_t NDATA, double RFLAG, double X9) {
  write_card(LINE, at(kFirstWaveCard), {NWV, DTWV, 0, RCFLAG, 0});
  write_card(LINE, at(kSecondWaveCard), {MWV, NDATA, RFLAG, X9});
}

void read_wave_cards(const CardTable& LINE, std::int32_t& NWV, double& DTWV, std::int32_t& RCFLAG,
                     std::int32_t& MWV, std::int32_t& NDATA, double& RFLAG, double& X9) {
  read_card(LINE, at(kFirstWaveCard), {NWV, DTWV, RCFLAG, RCFLAG});
  read_card(LINE, at(kSecondWaveCard), {MWV, NDATA, RFLAG, X9});
}

// ---- Row 9 and the interval rows.

void write_frequency_card(CardTable& LINE, double FQ, std::int32_t NFK, std::int32_t option) {
  write_card(LINE, at(kFrequencyCard), {FQ, NFK, option});
}

void read_frequency_card(const CardTable& LINE, double& FQ, std::int32_t& NFK) {
  read_card(LINE, at(kFrequencyCard), {FQ, NFK});
}

void write_interval_row(CardTable& LINE, std::int32_t h, const IntervalValues& FRKINT,
                        const IntervalCounts& KINT) {
  write_card(LINE, at(kIntervalRows, h), {FRKINT(h), KINT(h)});
}

void copy_frequency_rows(const CardTable& LINE, std::int32_t NFK, int unit) {
  const long long last_row =
      std::min<long long>(kFrequencyCard.row + std::max<long long>(NFK, 0), kLastFrequencyRow);
  for (int row = kFrequencyCard.row; row <= last_row; ++row) {
    if (!row_in_use(LINE, row)) break;
    copy_row(LINE, row, unit);
  }
}

// ---- Rows 25 to 49.

void write_property_keyword_row(CardTable& LINE) {
  write_card(LINE, at(kPropertyKeywordRow), {kPropertyKeyword});
}

void write_property_name_row(CardTable& LINE, std::int32_t p, std::int32_t PSNO,
                             std::string_view name) {
  write_card(LINE, at(kPropertyNameRows, p), {PSNO, name});
}

void write_first_curve_row(CardTable& LINE, std::int32_t p, const PropertyCurve& curve) {
  const int row = at(kFirstCurveRows, p).row;
  for (int k = 1; k <= PropertyCurve::size(); ++k) {
    const double v = curve(k);
    const int last = kCurveFieldColumns * k;
    const int first = last - kCurveFieldColumns + 1;
    if (v == 1.0) {
      write_row_piece(LINE, row, first, last, kFirstCurveFieldOfOne, {v});
    } else if (v < 1.0) {
      write_row_piece(LINE, row, first, last, kFirstCurveFieldBelowOne, {v});
    }
  }
}

void write_second_curve_row(CardTable& LINE, std::int32_t p, const PropertyCurve& curve) {
  write_card(LINE, at(kSecondCurveRows, p),
             {curve(1), curve(2), curve(3), curve(4), curve(5), curve(6), curve(7), curve(8),
              curve(9), curve(10), curve(11)});
}

void copy_property_rows(const CardTable& LINE, std::int32_t NPSET, int unit) {
  // Up to the last set's second curve row: the rows of further free-field sets after it
  // stay out of the deck.
  // Rows past the card table meet its bound at the first of them.
  const long long last_row = std::min<long long>(row_number(kSecondCurveRows, NPSET), kCardRows + 1);
  copy_rows_in_use(LINE, {kPropertyKeywordRow.row, static_cast<int>(last_row)}, unit);
}

// ---- Rows 51 to 89.

void write_material_image(CardTable& LINE, int m, std::int32_t material, const MaterialValues& values) {
  write_card(LINE, at(kMaterialImageRows, m),
             {material, values(1), values(2), values(3), values(4), values(5), values(6), values(7),
              values(8)});
}

bool read_material_image(const CardTable& LINE, int m, std::int32_t& material, MaterialValues& values) {
  const CardRowAt image = at(kMaterialImageRows, m);
  if (!row_in_use(LINE, image.row)) return false;
  read_card(LINE, image,
            {material, values(1), values(2), values(3), values(4), values(5), values(6), values(7),
             values(8)});
  return true;
}

// ---- Rows 60 + q and 960 + q.

void write_material_record(CardTable& LINE, std::int32_t q, std::int32_t MATNO,
                           const SoilValues& MATP) {
  for (const CardRow* rows : {&kTenColumnRecordRows, &kSixteenColumnRecordRows}) {
    write_card(LINE, at(*rows, q), {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
  }
}

namespace {

// The record's number field is read and not kept.
void read_record(const CardTable& LINE, const CardRow& rows, long long m, SoilValues& values) {
  std::int32_t record_number = 0;
  read_card(LINE, at(rows, m),
            {record_number, values(1), values(2), values(3), values(4), values(5)});
}

}  // namespace

void read_ten_column_record(const CardTable& LINE, long long m, SoilValues& values) {
  read_record(LINE, kTenColumnRecordRows, m, values);
}

void read_sixteen_column_record(const CardTable& LINE, long long m, SoilValues& values) {
  read_record(LINE, kSixteenColumnRecordRows, m, values);
}

void blank_material_records(CardTable& LINE, std::int32_t NTAB) {
  for (const CardRow* rows : {&kTenColumnRecordRows, &kSixteenColumnRecordRows}) {
    for (long long n = 0; n <= NTAB; ++n) set_row(LINE, at(*rows, n).row, "");
  }
}

// ---- Rows 92 to 95.

void write_output_control_card(CardTable& LINE, std::int32_t KB6, std::int32_t NOVAL) {
  write_card(LINE, at(kOutputControlCard), {KB6, 0, 0, NOVAL, 0, 1});
}

void write_free_field_request_card(CardTable& LINE, const Table2<std::int32_t, 3, 4>& KFOUT) {
  write_card(LINE, at(kFreeFieldRequestCard),
             {KFOUT(1, 1), KFOUT(2, 1), KFOUT(3, 1), KFOUT(1, 2), KFOUT(2, 2), KFOUT(3, 2),
              KFOUT(1, 3), KFOUT(2, 3), KFOUT(3, 3), KFOUT(1, 4), KFOUT(2, 4), KFOUT(3, 4)});
}

void write_main_request_card(CardTable& LINE, const Table<std::int32_t, 4>& K4) {
  write_card(LINE, at(kMainRequestCard), {K4(1), K4(2), K4(3), K4(4)});
}

void write_output_values_card(CardTable& LINE, double FFR1, double FFR2, std::int32_t FFI) {
  write_card(LINE, at(kOutputValuesCard), {FFR1, FFR2, FFI});
}

void read_output_values_card(const CardTable& LINE, double& FFR1, double& FFR2, std::int32_t& FFI) {
  read_card(LINE, at(kOutputValuesCard), {FFR1, FFR2, FFI});
}

void copy_output_control_rows(const CardTable& LINE, int unit) {
  copy_rows_in_use(LINE, {kOutputControlCard.row, kOutputValuesCard.row}, unit);
}

// ---- The layer rows.

void write_layer_keyword_row(CardTable& LINE, SoilSide side) {
  write_card(LINE, at(kLayerKeywordRows, 0, side), {kLayerKeyword});
}

void write_ten_column_layer(CardTable& LINE, SoilSide side, std::int32_t r, const LayerImage& layer) {
  write_card(LINE, at(kTenColumnLayerRows, r, side),
             {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
              layer.LAYQ(4), layer.LAYQ(5)});
}

void write_sixteen_column_layer(CardTable& LINE, SoilSide side, std::int32_t r,
                                const LayerImage& layer) {
  write_card(LINE, at(kSixteenColumnLayerRows, r, side),
             {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
              layer.LAYQ(4), layer.LAYQ(5)});
}

RowRange ten_column_layer_rows(SoilSide side) {
  return {at(kLayerKeywordRows, 0, side).row, at(kTenColumnLayerRows, kMaxLayers, side).row};
}

RowRange sixteen_column_layer_rows(SoilSide side) {
  return {at(kSixteenColumnLayerRows, 0, side).row, at(kSixteenColumnLayerRows, kMaxLayers + 1, side).row};
}

RowRange left_soil_property_rows() {
  const RowRange rows = sixteen_column_layer_rows(SoilSide::left);
  return {rows.first, rows.last - 1};
}

int copy_rows_in_use(const CardTable& LINE, RowRange rows, int unit) {
  int in_use = 0;
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(LINE, row)) continue;
    copy_row(LINE, row, unit);
    ++in_use;
  }
  return in_use;
}

void read_sixteen_column_layer(const CardTable& LINE, int row, LayerImage& layer) {
  read_card(LINE, {kSixteenColumnLayerRows, row},
            {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
             layer.LAYQ(4), layer.LAYQ(5)});
}

void read_layer_head(const CardTable& LINE, int row, LayerImage& layer) {
  read_card(LINE, {kSixteenColumnLayerRows, row}, {layer.LAYNO, layer.LAYM, layer.LAYH});
}

}  // namespace conv
