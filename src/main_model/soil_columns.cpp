// The free-field part at the end of the conversion: the soil columns that the free-field
// conversion left in the card table, the free-field requests and the closing line.
//
// A soil column reaches the V5 deck as its 10-column layer rows ("FREEFIELD" and one row per
// layer) and the V6 deck as a soil-property block ("FFLMS" or "FFRMS") and a layer block
// ("FFLEFT" or "FFRIGHT"), parsed from its 16-column layer rows.
#include <string_view>

#include "cards/card_rows.hpp"
#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/free_field_requests.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

constexpr std::string_view kLeftSoilKeyword = "FFLMS";
constexpr std::string_view kLeftLayerKeyword = "FFLEFT";
constexpr std::string_view kRightSoilKeyword = "FFRMS";
constexpr std::string_view kRightLayerKeyword = "FFRIGHT";

// A LAYM of exactly -100 goes to the marker field of the layer line, and its set fields hold 0.
constexpr std::int32_t kBaseLayerMark = -100;

// What this part keeps from one of its steps to the next: the number of layer rows of the
// column copied last, one 16-column layer image, and the request line read last.
struct FreeFieldPart {
  // Layer rows of a soil column after its "FREEFIELD" row.
  std::int32_t NFFLAY = 0;
  LayerImage layer;
  FreeFieldRequest request;
};

// Copies the rows in use of `rows` to the V5 deck; NFFLAY becomes their number less the
// "FREEFIELD" row.
void copy_layer_rows(const MainModelState& s, FreeFieldPart& part, RowRange rows) {
  part.NFFLAY = copy_rows_in_use(s.LINE, rows, s.units.IOUT5) - 1;
}

// One soil-property line per layer row in use: n, POM, DENSM, S3MV, GMV, XLMV, KCON.
void write_soil_property_lines(const MainModelState& s, FreeFieldPart& part, RowRange rows) {
  LayerImage& layer = part.layer;
  static const RecordLayout kSoilPropertyLine("(I8,2F16.7,1P,2E16.7,0P,F16.5,I8)");
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(s.LINE, row)) continue;
    read_sixteen_column_layer(s.LINE, row, layer);
    write_layout(s.units.IOUT6, kSoilPropertyLine,
                 {layer.LAYNO, layer.LAYQ(1), layer.LAYQ(2), layer.LAYQ(3) * s.unit_system.UNITW,
                  layer.LAYQ(4) * s.unit_system.UNITW, layer.LAYQ(5), 0});
  }
}

// One layer line per layer row in use: the layer number, its marker, the layer number again,
// its height, and LAYM twice (0 twice beside the marker -100).
void write_layer_lines(const MainModelState& s, FreeFieldPart& part, RowRange rows) {
  LayerImage& layer = part.layer;
  static const RecordLayout kLayerLine("(3I8,F16.7,4I8)");
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(s.LINE, row)) continue;
    read_layer_head(s.LINE, row, layer);
    std::int32_t marker = 0;
    std::int32_t m = layer.LAYM;
    if (layer.LAYM == kBaseLayerMark) {
      marker = kBaseLayerMark;
      m = 0;
    }
    write_layout(s.units.IOUT6, kLayerLine,
                 {layer.LAYNO, marker, layer.LAYNO, layer.LAYH, m, m, 0, 0});
  }
}

// One soil column of the V6 deck: the soil-property block over `property_rows` and the layer
// block over `layer_rows`.
void write_v6_soil_column(const MainModelState& s, FreeFieldPart& part,
                          std::string_view soil_keyword, std::string_view layer_keyword,
                          RowRange property_rows, RowRange layer_rows) {
  write_keyword_line(s.units.IOUT6, soil_keyword, part.NFFLAY);
  write_ruler(s.units.IOUT6, kSoilMaterialRuler);
  write_soil_property_lines(s, part, property_rows);
  write_keyword_head(s.units.IOUT6, layer_keyword);
  write_layer_lines(s, part, layer_rows);
}

// The left (or only) column. A deck that serves no left side of its own (FFN(2) 0) is
// written under the right keywords.
void write_left_soil_column(const MainModelState& s, FreeFieldPart& part) {
  copy_layer_rows(s, part, ten_column_layer_rows(SoilSide::left));
  if (part.NFFLAY < 1) return;
  const RowRange layer_rows = sixteen_column_layer_rows(SoilSide::left);
  if (s.free_field.FFN(2) != 0) {
    write_v6_soil_column(s, part, kLeftSoilKeyword, kLeftLayerKeyword, left_soil_property_rows(),
                         layer_rows);
  } else {
    write_v6_soil_column(s, part, kRightSoilKeyword, kRightLayerKeyword, left_soil_property_rows(),
                         layer_rows);
  }
}

// The ".FFA" deck serves the right side too: the same column again, in the V6 deck only.
void write_balance_right_soil_column(const MainModelState& s, FreeFieldPart& part) {
  const RowRange layer_rows = sixteen_column_layer_rows(SoilSide::left);
  write_v6_soil_column(s, part, kRightSoilKeyword, kRightLayerKeyword, layer_rows, layer_rows);
}

// The column of the ".FRA" deck.
void write_unbalance_right_soil_column(const MainModelState& s, FreeFieldPart& part) {
  copy_layer_rows(s, part, ten_column_layer_rows(SoilSide::right));
  if (part.NFFLAY < 1) return;
  const RowRange layer_rows = sixteen_column_layer_rows(SoilSide::right);
  write_v6_soil_column(s, part, kRightSoilKeyword, kRightLayerKeyword, layer_rows, layer_rows);
}

}  // namespace

void write_free_field_part(MainModelState& s) {
  FreeFieldPart part;
  write_left_soil_column(s, part);
  if (s.free_field.LAY(1) >= 1) write_balance_right_soil_column(s, part);
  write_left_free_field_requests(s, part.request);
  // Without layers in a ".FRA" deck (always so in a BALANCE model) the decks end here.
  if (s.free_field.LAY(3) == 0) {
    write_v5_closing_line(s);
    return;
  }
  write_unbalance_right_soil_column(s, part);
  write_right_free_field_requests(s, part.request);
  write_v5_closing_line(s);
}

}  // namespace conv
