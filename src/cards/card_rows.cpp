#include "cards/card_rows.hpp"

#include <algorithm>

#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// Each row has the layout it is written with and, where it is read back, the layout it is
// read with: the same columns from column 1, every real field read as "Fw.0" (a real written
// with its decimal point reads back as written; a blank field reads as zero).

// ---- Row 1.
constexpr int kTitleRow = 1;
constexpr std::string_view kTitleLayout = "(A4,A56,I5)";

// ---- Rows 2, 3, 4, 6.
constexpr int kElementCountRow = 2;
constexpr std::string_view kElementCountLayout = "(12I5)";
constexpr int kNodeCountRow = 3;
constexpr std::string_view kNodeCountLayout = "(12I5)";
constexpr int kModelValueRow = 4;
constexpr std::string_view kModelValueLayout = "(3I5,9F10.4)";
constexpr int kSideRow = 6;
constexpr std::string_view kSideLayout = "(A)";
constexpr int kLastControlRow = 8;

// ---- Row 5.
constexpr int kFreeFieldControlRow = 5;
constexpr std::string_view kFreeFieldControlLayout = "(5I5,F10.2,I5)";
constexpr std::string_view kFreeFieldControlReadLayout = "(5I5,F10.0)";

// ---- Rows 7 and 8.
constexpr int kFirstWaveRow = 7;
constexpr std::string_view kFirstWaveLayout = "(I5,F10.7,3I5)";
constexpr std::string_view kFirstWaveReadLayout = "(I5,F10.0,3I5)";
constexpr int kSecondWaveRow = 8;
constexpr std::string_view kSecondWaveLayout = "(2I5,2F10.1)";
constexpr std::string_view kSecondWaveReadLayout = "(2I5,2F10.0)";

// ---- Row 9 and the interval rows.
constexpr int kFrequencyRow = 9;
constexpr std::string_view kFrequencyLayout = "(F10.4,2I5)";
constexpr std::string_view kFrequencyReadLayout = "(F10.0,2I5)";
constexpr std::string_view kIntervalLayout = "(F10.4,I5)";
// The last row the V5 frequency block may reach.
constexpr int kLastFrequencyRow = 20;

// ---- Rows 25 to 49.
constexpr int kPropertyKeywordRow = 25;
constexpr std::string_view kPropertyNameLayout = "(I5,A)";
constexpr std::string_view kFirstCurveFieldOfOne = "(F5.3)";
constexpr std::string_view kFirstCurveFieldBelowOne = "(F5.4)";
constexpr int kCurveFieldColumns = 5;
constexpr std::string_view kSecondCurveLayout = "(11F5.2)";

// The name row of set p; its first and its second curve row follow it.
long long property_name_row(long long p) { return 23 + 3 * p; }

// ---- Rows 51 to 89.
constexpr int kRowBeforeMaterialImages = 50;
constexpr std::string_view kMaterialImageLayout = "(I3,1P,7E14.7,0P,F5.2)";
constexpr std::string_view kMaterialImageReadLayout = "(I3,7F14.0,F5.0)";

// ---- Rows 60 + q and 960 + q.
constexpr int kRowBeforeTenColumnRecords = 60;
constexpr int kRowBeforeSixteenColumnRecords = 960;
constexpr std::string_view kTenColumnRecordLayout = "(I3,2X,F10.4,1P,3E10.4,0P,F10.4)";
constexpr std::string_view kTenColumnRecordReadLayout = "(I5,5F10.0)";
constexpr std::string_view kSixteenColumnRecordLayout = "(I3,2X,F15.7,1P,3E15.7,0P,F15.7)";
constexpr std::string_view kSixteenColumnRecordReadLayout = "(I5,5F15.0)";

// ---- Rows 92 to 95.
constexpr int kOutputControlRow = 92;
constexpr std::string_view kOutputControlLayout = "(5I5,5X,I5)";
constexpr int kFreeFieldRequestRow = 93;
constexpr std::string_view kFreeFieldRequestLayout = "(12I5)";
constexpr int kMainRequestRow = 94;
constexpr std::string_view kMainRequestLayout = "(4I5)";
constexpr int kOutputValuesRow = 95;
constexpr std::string_view kOutputValuesLayout = "(2F10.4,I5)";
constexpr std::string_view kOutputValuesReadLayout = "(2F10.0,I5)";

// ---- The layer rows.
constexpr std::string_view kLayerKeyword = "FREEFIELD";
constexpr std::string_view kTenColumnLayerLayout = "(2I5,2F10.4,1P,3E10.4,0P,F10.4)";
constexpr std::string_view kSixteenColumnLayerLayout = "(2I8,1P,6E16.7)";
constexpr std::string_view kSixteenColumnLayerReadLayout = "(2I8,6F16.0)";

// The "FREEFIELD" row of a deck's 10-column images, and the 16-column base row.
int layer_keyword_row(SoilSide side) { return side == SoilSide::right ? 300 : 100; }
int sixteen_column_base_row(SoilSide side) { return side == SoilSide::right ? 700 : 500; }

// A row number worked out from a count; a row past the card table ends the run naming LINE.
int checked_row(long long row) {
  check_index("LINE", 1, row, 1, kCardRows);
  return static_cast<int>(row);
}

// The row `base` + n.
int row_after(int base, long long n) { return checked_row(base + n); }

}  // namespace

// ---- Row 1.

void write_title_card(CardTable& LINE, const FixedText<4>& KEY4, const FixedText<56>& TITLE56,
                      std::int32_t UNITSYS) {
  write_row(LINE, kTitleRow, kTitleLayout, {KEY4, TITLE56, UNITSYS});
}

void read_title_card(const CardTable& LINE, FixedText<4>& KEY4, FixedText<56>& TITLE56,
                     std::int32_t& UNITSYS) {
  read_row(LINE, kTitleRow, kTitleLayout, {KEY4, TITLE56, UNITSYS});
}

// ---- Rows 2, 3, 4, 6.

void write_element_count_card(CardTable& LINE, std::int32_t NSOL, std::int32_t NBEAM,
                              std::int32_t NSPRG, std::int32_t NGRP4, std::int32_t NVOID,
                              std::int32_t NMAT) {
  write_row(LINE, kElementCountRow, kElementCountLayout,
            {NSOL, NBEAM, NSPRG, NGRP4, 0, 0, 0, 0, NVOID, 0, NMAT});
}

void write_node_count_card(CardTable& LINE, std::int32_t NNODE, std::int32_t NODEB,
                           const Table<std::int32_t, 3>& IBND1, const Table<std::int32_t, 3>& IBND2) {
  write_row(LINE, kNodeCountRow, kNodeCountLayout,
            {NNODE, NODEB, IBND1(1), IBND1(2), IBND1(3), IBND2(1), IBND2(2), IBND2(3)});
}

void write_model_value_card(CardTable& LINE, std::int32_t NPROP, std::int32_t NPSET,
                            std::int32_t NA8, double QB4, double QB5, double XMAS, double RB7) {
  write_row(LINE, kModelValueRow, kModelValueLayout, {NPROP, NPSET, NA8, QB4, QB5, 0.0, 0.0, XMAS, RB7});
}

void write_side_card(CardTable& LINE, std::string_view side) {
  write_row(LINE, kSideRow, kSideLayout, {side});
}

void copy_control_rows(const CardTable& LINE, int unit) {
  for (int row = kTitleRow; row <= kLastControlRow; ++row) copy_row(LINE, row, unit);
}

// ---- Row 5.

void write_free_field_control(CardTable& LINE, const Table<std::int32_t, 3>& LAY,
                              std::int32_t FFOPT, std::int32_t FFSIDE, double XFF) {
  write_row(LINE, kFreeFieldControlRow, kFreeFieldControlLayout,
            {LAY(1), LAY(2), LAY(3), FFOPT, FFSIDE, XFF, 0});
}

void read_free_field_control(const CardTable& LINE, Table<std::int32_t, 3>& LAY,
                             std::int32_t& FFOPT, std::int32_t& FFSIDE, double& XFF) {
  read_row(LINE, kFreeFieldControlRow, kFreeFieldControlReadLayout,
           {LAY(1), LAY(2), LAY(3), FFOPT, FFSIDE, XFF});
}

void read_layer_counts(const CardTable& LINE, Table<std::int32_t, 3>& LAY) {
  read_row(LINE, kFreeFieldControlRow, kFreeFieldControlReadLayout, {LAY(1), LAY(2), LAY(3)});
}

void read_side_values(const CardTable& LINE, std::int32_t& FFOPT, std::int32_t& FFSIDE) {
  // The layer counts before them are read and not kept.
  std::int32_t passed_over[3] = {};
  read_row(LINE, kFreeFieldControlRow, kFreeFieldControlReadLayout,
           {passed_over[0], passed_over[1], passed_over[2], FFOPT, FFSIDE});
}

// ---- Rows 7 and 8.

void write_wave_cards(CardTable& LINE, std::int32_t NWV, double DTWV, std::int32_t RCFLAG,
                      std::int32_t MWV, std::int32_t NDATA, double RFLAG, double X9) {
  write_row(LINE, kFirstWaveRow, kFirstWaveLayout, {NWV, DTWV, 0, RCFLAG, 0});
  write_row(LINE, kSecondWaveRow, kSecondWaveLayout, {MWV, NDATA, RFLAG, X9});
}

void read_wave_cards(const CardTable& LINE, std::int32_t& NWV, double& DTWV, std::int32_t& RCFLAG,
                     std::int32_t& MWV, std::int32_t& NDATA, double& RFLAG, double& X9) {
  read_row(LINE, kFirstWaveRow, kFirstWaveReadLayout, {NWV, DTWV, RCFLAG, RCFLAG});
  read_row(LINE, kSecondWaveRow, kSecondWaveReadLayout, {MWV, NDATA, RFLAG, X9});
}

// ---- Row 9 and the interval rows.

void write_frequency_card(CardTable& LINE, double FQ, std::int32_t NFK, std::int32_t option) {
  write_row(LINE, kFrequencyRow, kFrequencyLayout, {FQ, NFK, option});
}

void read_frequency_card(const CardTable& LINE, double& FQ, std::int32_t& NFK) {
  read_row(LINE, kFrequencyRow, kFrequencyReadLayout, {FQ, NFK});
}

void write_interval_row(CardTable& LINE, std::int32_t h, const IntervalValues& FRKINT,
                        const IntervalCounts& KINT) {
  write_row(LINE, row_after(kFrequencyRow, h), kIntervalLayout, {FRKINT(h), KINT(h)});
}

void copy_frequency_rows(const CardTable& LINE, std::int32_t NFK, int unit) {
  const long long last_row =
      std::min<long long>(kFrequencyRow + std::max<long long>(NFK, 0), kLastFrequencyRow);
  for (int row = kFrequencyRow; row <= last_row; ++row) {
    if (!row_in_use(LINE, row)) break;
    copy_row(LINE, row, unit);
  }
}

// ---- Rows 25 to 49.

void write_property_keyword_row(CardTable& LINE) {
  write_row(LINE, kPropertyKeywordRow, "(A)", {"PROPERTY"});
}

void write_property_name_row(CardTable& LINE, std::int32_t p, std::int32_t PSNO,
                             std::string_view name) {
  write_row(LINE, checked_row(property_name_row(p)), kPropertyNameLayout, {PSNO, name});
}

void write_first_curve_row(CardTable& LINE, std::int32_t p, const PropertyCurve& curve) {
  const int row = checked_row(property_name_row(p) + 1);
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
  write_row(LINE, checked_row(property_name_row(p) + 2), kSecondCurveLayout,
            {curve(1), curve(2), curve(3), curve(4), curve(5), curve(6), curve(7), curve(8),
             curve(9), curve(10), curve(11)});
}

void copy_property_rows(const CardTable& LINE, std::int32_t NPSET, int unit) {
  // Up to the last set's second curve row: the rows of further free-field sets after it
  // stay out of the deck.
  // Rows past the card table meet its bound at the first of them.
  const long long last_row = std::min<long long>(property_name_row(NPSET) + 2, kCardRows + 1);
  copy_rows_in_use(LINE, {kPropertyKeywordRow, static_cast<int>(last_row)}, unit);
}

// ---- Rows 51 to 89.

void write_material_image(CardTable& LINE, int m, std::int32_t material, const MaterialValues& values) {
  write_row(LINE, row_after(kRowBeforeMaterialImages, m), kMaterialImageLayout,
            {material, values(1), values(2), values(3), values(4), values(5), values(6), values(7),
             values(8)});
}

bool read_material_image(const CardTable& LINE, int m, std::int32_t& material, MaterialValues& values) {
  const int row = row_after(kRowBeforeMaterialImages, m);
  if (!row_in_use(LINE, row)) return false;
  read_row(LINE, row, kMaterialImageReadLayout,
           {material, values(1), values(2), values(3), values(4), values(5), values(6), values(7),
            values(8)});
  return true;
}

// ---- Rows 60 + q and 960 + q.

void write_material_record(CardTable& LINE, std::int32_t q, std::int32_t MATNO,
                           const SoilValues& MATP) {
  write_row(LINE, row_after(kRowBeforeTenColumnRecords, q), kTenColumnRecordLayout,
            {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
  write_row(LINE, row_after(kRowBeforeSixteenColumnRecords, q), kSixteenColumnRecordLayout,
            {MATNO, MATP(1), MATP(2), MATP(3), MATP(4), MATP(5)});
}

namespace {

// The record's number field is read and not kept.
void read_record(const CardTable& LINE, int row, std::string_view layout, SoilValues& values) {
  std::int32_t record_number = 0;
  read_row(LINE, row, layout, {record_number, values(1), values(2), values(3), values(4), values(5)});
}

}  // namespace

void read_ten_column_record(const CardTable& LINE, long long m, SoilValues& values) {
  read_record(LINE, row_after(kRowBeforeTenColumnRecords, m), kTenColumnRecordReadLayout, values);
}

void read_sixteen_column_record(const CardTable& LINE, long long m, SoilValues& values) {
  read_record(LINE, row_after(kRowBeforeSixteenColumnRecords, m), kSixteenColumnRecordReadLayout,
              values);
}

void blank_material_records(CardTable& LINE, std::int32_t NTAB) {
  for (int base : {kRowBeforeTenColumnRecords, kRowBeforeSixteenColumnRecords}) {
    for (long long n = 0; n <= NTAB; ++n) set_row(LINE, row_after(base, n), "");
  }
}

// ---- Rows 92 to 95.

void write_output_control_card(CardTable& LINE, std::int32_t KB6, std::int32_t NOVAL) {
  write_row(LINE, kOutputControlRow, kOutputControlLayout, {KB6, 0, 0, NOVAL, 0, 1});
}

void write_free_field_request_card(CardTable& LINE, const Table2<std::int32_t, 3, 4>& KFOUT) {
  write_row(LINE, kFreeFieldRequestRow, kFreeFieldRequestLayout,
            {KFOUT(1, 1), KFOUT(2, 1), KFOUT(3, 1), KFOUT(1, 2), KFOUT(2, 2), KFOUT(3, 2),
             KFOUT(1, 3), KFOUT(2, 3), KFOUT(3, 3), KFOUT(1, 4), KFOUT(2, 4), KFOUT(3, 4)});
}

void write_main_request_card(CardTable& LINE, const Table<std::int32_t, 4>& K4) {
  write_row(LINE, kMainRequestRow, kMainRequestLayout, {K4(1), K4(2), K4(3), K4(4)});
}

void write_output_values_card(CardTable& LINE, double FFR1, double FFR2, std::int32_t FFI) {
  write_row(LINE, kOutputValuesRow, kOutputValuesLayout, {FFR1, FFR2, FFI});
}

void read_output_values_card(const CardTable& LINE, double& FFR1, double& FFR2, std::int32_t& FFI) {
  read_row(LINE, kOutputValuesRow, kOutputValuesReadLayout, {FFR1, FFR2, FFI});
}

void copy_output_control_rows(const CardTable& LINE, int unit) {
  copy_rows_in_use(LINE, {kOutputControlRow, kOutputValuesRow}, unit);
}

// ---- The layer rows.

void write_layer_keyword_row(CardTable& LINE, SoilSide side) {
  write_row(LINE, layer_keyword_row(side), "(A)", {kLayerKeyword});
}

void write_ten_column_layer(CardTable& LINE, SoilSide side, std::int32_t r, const LayerImage& layer) {
  write_row(LINE, row_after(layer_keyword_row(side), r), kTenColumnLayerLayout,
            {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
             layer.LAYQ(4), layer.LAYQ(5)});
}

void write_sixteen_column_layer(CardTable& LINE, SoilSide side, std::int32_t r,
                                const LayerImage& layer) {
  write_row(LINE, row_after(sixteen_column_base_row(side), r), kSixteenColumnLayerLayout,
            {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
             layer.LAYQ(4), layer.LAYQ(5)});
}

RowRange ten_column_layer_rows(SoilSide side) {
  const int keyword_row = layer_keyword_row(side);
  return {keyword_row, keyword_row + kMaxLayers};
}

RowRange sixteen_column_layer_rows(SoilSide side) {
  const int base_row = sixteen_column_base_row(side);
  return {base_row, base_row + kMaxLayers + 1};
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
  read_row(LINE, row, kSixteenColumnLayerReadLayout,
           {layer.LAYNO, layer.LAYM, layer.LAYH, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3),
            layer.LAYQ(4), layer.LAYQ(5)});
}

void read_layer_head(const CardTable& LINE, int row, LayerImage& layer) {
  read_row(LINE, row, kSixteenColumnLayerReadLayout, {layer.LAYNO, layer.LAYM, layer.LAYH});
}

}  // namespace conv
