// The free-field part at the end of the conversion: the soil columns that the free-field
// conversion left in the card table, the free-field requests and the closing line.
//
// A soil column reaches the V5 deck as its 10-column rows ("FREEFIELD" and one row per
// layer, rows 100 to 299 or 300 to 499) and the V6 deck as a soil-property block ("FFLMS" or
// "FFRMS") and a layer block ("FFLEFT" or "FFRIGHT"), parsed from its 16-column rows.
#include <string_view>

#include "main_model/free_field_requests.hpp"
#include "main_model/sections.hpp"
#include "records/card_table.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

constexpr std::string_view kSoilRuler =
    "#--n---#------POM------#-----DENSM-----#-----S3MV------#------GMV------#-----XLMV------#--KCON-#";

// The keywords fill their 8-column field: an A8 field right-aligns a shorter text.
constexpr std::string_view kLeftSoilKeyword = "FFLMS   ";
constexpr std::string_view kLeftLayerKeyword = "FFLEFT  ";
constexpr std::string_view kRightSoilKeyword = "FFRMS   ";
constexpr std::string_view kRightLayerKeyword = "FFRIGHT ";

// A LAYM of exactly -100 goes to the marker field of the layer line, and its set fields hold 0.
constexpr std::int32_t kBaseLayerMark = -100;

// Rows first..last of the card table, both included.
struct RowRange {
  int first;
  int last;
};

// The 10-column rows of the left (or only) and the right deck, and their 16-column rows.
constexpr RowRange kLeftCopyRows{100, 299};
constexpr RowRange kRightCopyRows{300, 499};
constexpr RowRange kLeftPropertyRows{500, 699};
constexpr RowRange kLeftLayerRows{500, 700};
constexpr RowRange kRightLayerRows{700, 900};

// Copies the rows in use of `rows` to the V5 deck; NFFLAY becomes their number less the
// "FREEFIELD" row.
void copy_layer_rows(MainModelState& s, RowRange rows) {
  int in_use = 0;
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(s.LINE, row)) continue;
    copy_row(s.LINE, row, s.IOUT5);
    ++in_use;
  }
  s.NFFLAY = in_use - 1;
}

// One soil-property line per layer row in use: n, POM, DENSM, S3MV, GMV, XLMV, KCON.
void write_soil_property_lines(MainModelState& s, RowRange rows) {
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(s.LINE, row)) continue;
    read_row(s.LINE, row, "(2I8,6F16.0)",
             {s.LAYNO, s.LAYM, s.LAYH, s.LAYQ(1), s.LAYQ(2), s.LAYQ(3), s.LAYQ(4), s.LAYQ(5)});
    write_layout(s.IOUT6, "(I8,2F16.7,1P,2E16.7,0P,F16.5,I8)",
                 {s.LAYNO, s.LAYQ(1), s.LAYQ(2), s.LAYQ(3) * s.UNITW, s.LAYQ(4) * s.UNITW, s.LAYQ(5), 0});
  }
}

// One layer line per layer row in use: the layer number, its marker, the layer number again,
// its height, and LAYM twice (0 twice beside the marker -100).
void write_layer_lines(MainModelState& s, RowRange rows) {
  for (int row = rows.first; row <= rows.last; ++row) {
    if (!row_in_use(s.LINE, row)) continue;
    read_row(s.LINE, row, "(2I8,6F16.0)", {s.LAYNO, s.LAYM, s.LAYH});
    std::int32_t marker = 0;
    std::int32_t m = s.LAYM;
    if (s.LAYM == kBaseLayerMark) {
      marker = kBaseLayerMark;
      m = 0;
    }
    write_layout(s.IOUT6, "(3I8,F16.7,4I8)", {s.LAYNO, marker, s.LAYNO, s.LAYH, m, m, 0, 0});
  }
}

// One soil column of the V6 deck: the soil-property block over `property_rows` and the layer
// block over `layer_rows`.
void write_v6_soil_column(MainModelState& s, std::string_view soil_keyword,
                          std::string_view layer_keyword, RowRange property_rows,
                          RowRange layer_rows) {
  write_layout(s.IOUT6, "(A8,I8)", {soil_keyword, s.NFFLAY});
  write_layout(s.IOUT6, "(A)", {kSoilRuler});
  write_soil_property_lines(s, property_rows);
  // The head ends after its keyword field: the layout stops at the count it is not given.
  write_layout(s.IOUT6, "(A8,I8)", {layer_keyword});
  write_layer_lines(s, layer_rows);
}

// The left (or only) column. A deck that serves no left side of its own (FFN(2) 0) is
// written under the right keywords.
void write_left_soil_column(MainModelState& s) {
  copy_layer_rows(s, kLeftCopyRows);
  if (s.NFFLAY < 1) return;
  if (s.FFN(2) != 0) {
    write_v6_soil_column(s, kLeftSoilKeyword, kLeftLayerKeyword, kLeftPropertyRows, kLeftLayerRows);
  } else {
    write_v6_soil_column(s, kRightSoilKeyword, kRightLayerKeyword, kLeftPropertyRows, kLeftLayerRows);
  }
}

// The ".FFA" deck serves the right side too: the same column again, in the V6 deck only.
void write_balance_right_soil_column(MainModelState& s) {
  write_v6_soil_column(s, kRightSoilKeyword, kRightLayerKeyword, kLeftLayerRows, kLeftLayerRows);
}

// The column of the ".FRA" deck.
void write_unbalance_right_soil_column(MainModelState& s) {
  copy_layer_rows(s, kRightCopyRows);
  if (s.NFFLAY < 1) return;
  write_v6_soil_column(s, kRightSoilKeyword, kRightLayerKeyword, kRightLayerRows, kRightLayerRows);
}

}  // namespace

void write_free_field_part(MainModelState& s) {
  write_left_soil_column(s);
  if (s.LAY(1) >= 1) write_balance_right_soil_column(s);
  write_left_free_field_requests(s);
  // Without layers in a ".FRA" deck (always so in a BALANCE model) the decks end here.
  if (s.LAY(3) == 0) {
    write_v5_closing_line(s);
    return;
  }
  write_unbalance_right_soil_column(s);
  write_right_free_field_requests(s);
  write_v5_closing_line(s);
}

}  // namespace conv
