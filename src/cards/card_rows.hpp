// The rows of the card table LINE: the channel through which the free-field conversion hands
// its card images to the main-model conversion, and the main model's scratch space for its
// own card images. Every row or row range has its name here, and both conversions write and
// read it through the functions below only; the functions take each row's place and its
// written and read layouts from one record of cards/card_row_layouts.hpp.
//
// The map (columns from 1; W written, R read back, C copied to the V5 deck):
//   1          title card: KEY4 1-4, TITLE56 5-60, UNITSYS 61-65. W by a free-field deck with
//              layers, R by the main model when free-field data is present, else W by it; C.
//   2, 3, 4    the main model's count and value cards; 6 its side word. W by the main model; C.
//   5          free-field control card: LAY(1..3) 1-15, FFOPT 16-20, FFSIDE 21-25, XFF 26-35
//              (two decimals), 0 in 36-40. W by every free-field call and by the main model;
//              it carries the layer counts and side values from the first free-field call to
//              the second and into the main model; C.
//   7, 8       wave cards: NWV 1-5, DTWV 6-15 (seven decimals), 0, RCFLAG 21-25, 0; and MWV 1-5,
//              NDATA 6-10, RFLAG 11-20, X9 21-30 (one decimal). W like row 1; R like row 1; C.
//   9          frequency card: FQ 1-10 (four decimals), NFK 11-15, the option 16-20. W by a
//              free-field deck with layers, by the main model's header cards and companion
//              file; R by the main model when free-field data is present; C.
//   10 to 18   frequency intervals h = 1 to 9 in row 9 + h: FRKINT(h) 1-10, KINT(h) 11-15;
//              rows 9 to 20 are copied up to the first row not in use.
//   25 to 49   property sets: "PROPERTY" in row 25; set p in rows 23 + 3p (name), 24 + 3p
//              (first curve, written one 5-column field at a time) and 25 + 3p (second curve).
//              W by both conversions, the main model's sets over the free-field sets; C.
//   51 to 89   material card images m = 1 to 39 in row 50 + m: W by the main model's material
//              cards, R by its solid, beam and spring material tables.
//   60 + q, 960 + q   the free-field conversion's scratch material table, record q = 1 to 39
//              in 10-column and in 16-column form; blank again when the conversion returns.
//   92 to 95   output-control card images. W by the main model's companion files; row 95 R
//              by its output control; those in use C.
//   100, 300   "FREEFIELD" and the 10-column layer images of the left (or only) and of the right
//              free-field deck in the rows after it: W by the free-field conversion; C.
//   500, 700   the rows before the 16-column layer images of the same decks: W by the
//              free-field conversion, R by the main model's soil columns.
#pragma once

#include <cstdint>
#include <string_view>

#include "cards/card_row_layouts.hpp"
#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/table.hpp"

namespace conv {

// Rows first..last of the card table, both included.
struct RowRange {
  int first;
  int last;
};

// ---- Row 1: the title card.
void write_title_card(CardTable& LINE, const FixedText<4>& KEY4, const FixedText<56>& TITLE56,
                      std::int32_t UNITSYS);
void read_title_card(const CardTable& LINE, FixedText<4>& KEY4, FixedText<56>& TITLE56,
                     std::int32_t& UNITSYS);

// ---- Rows 2, 3, 4 and 6: the main model's count cards, value card and side word.
void write_element_count_card(CardTable& LINE, std::int32_t NSOL, std::int32_t NBEAM,
                              std::int32_t NSPRG, std::int32_t NGRP4, std::int32_t NVOID,
                              std::int32_t NMAT);
void write_node_count_card(CardTable& LINE, std::int32_t NNODE, std::int32_t NODEB,
                           const Table<std::int32_t, 3>& IBND1, const Table<std::int32_t, 3>& IBND2);
void write_model_value_card(CardTable& LINE, std::int32_t NPROP, std::int32_t NPSET,
                            std::int32_t NA8, double QB4, double QB5, double XMAS, double RB7);
void write_side_card(CardTable& LINE, std::string_view side);

// ---- Row 5: the free-field control card. Its reads take the row from its first column up
// to the last value they need; a blank row reads as zeros.
void write_free_field_control(CardTable& LINE, const Table<std::int32_t, 3>& LAY,
                              std::int32_t FFOPT, std::int32_t FFSIDE, double XFF);
void read_free_field_control(const CardTable& LINE, Table<std::int32_t, 3>& LAY,
                             std::int32_t& FFOPT, std::int32_t& FFSIDE, double& XFF);
// The three layer counts alone.
void read_layer_counts(const CardTable& LINE, Table<std::int32_t, 3>& LAY);
// FFOPT and FFSIDE alone.
void read_side_values(const CardTable& LINE, std::int32_t& FFOPT, std::int32_t& FFSIDE);

// ---- Rows 7 and 8: the two wave cards, written and read together. The read takes RCFLAG
// from columns 16-20 and again from columns 21-25, so that columns 21-25 decide.
void write_wave_cards(CardTable& LINE, std::int32_t NWV, double DTWV, std::int32_t RCFLAG,
                      std::int32_t MWV, std::int32_t NDATA, double RFLAG, double X9);
void read_wave_cards(const CardTable& LINE, std::int32_t& NWV, double& DTWV, std::int32_t& RCFLAG,
                     std::int32_t& MWV, std::int32_t& NDATA, double& RFLAG, double& X9);

// ---- Row 9: the frequency card, and the interval rows after it: at most 9 intervals.
inline constexpr int kMaxFrequencyIntervals = 9;
void write_frequency_card(CardTable& LINE, double FQ, std::int32_t NFK, std::int32_t option);
// FQ and NFK; the option is not read.
void read_frequency_card(const CardTable& LINE, double& FQ, std::int32_t& NFK);
// Interval h in row 9 + h: FRKINT(h) and KINT(h), taken in this order, so that an h past
// the tables meets the bound of FRKINT.
using IntervalValues = Table<double, kMaxFrequencyIntervals>;
using IntervalCounts = Table<std::int32_t, kMaxFrequencyIntervals>;
void write_interval_row(CardTable& LINE, std::int32_t h, const IntervalValues& FRKINT,
                        const IntervalCounts& KINT);
// The V5 frequency block: row 9, then the interval rows up to row 9 + NFK (row 20 at most),
// stopping at the first row not in use.
void copy_frequency_rows(const CardTable& LINE, std::int32_t NFK, int unit);

// ---- Rows 1 to 8 to the V5 deck, each with trailing blanks removed; a blank row gives an
// empty line.
void copy_control_rows(const CardTable& LINE, int unit);

// ---- Rows 25 to 49: the property sets, set p (1 to 8) in the three rows from 23 + 3p.
using PropertyCurve = Table<double, 11>;
void write_property_keyword_row(CardTable& LINE);
void write_property_name_row(CardTable& LINE, std::int32_t p, std::int32_t PSNO,
                             std::string_view name);
// One 5-column field per value: exactly 1.0 as 1.000, a value below 1.0 with four decimals;
// a value above 1.0 (or not a number) leaves its five columns as they were, and so do the
// columns after the eleventh field.
void write_first_curve_row(CardTable& LINE, std::int32_t p, const PropertyCurve& curve);
void write_second_curve_row(CardTable& LINE, std::int32_t p, const PropertyCurve& curve);
// The V5 copy of the rows in use from row 25 up to the second curve row of set NPSET.
void copy_property_rows(const CardTable& LINE, std::int32_t NPSET, int unit);

// ---- Rows 51 to 89: the material card images, image m (1 to 39) in row 50 + m. An image
// holds the material number and the eight material values.
inline constexpr int kMaterialImages = 39;
inline constexpr int kMaterialValues = 8;
using MaterialValues = Table<double, kMaterialValues>;
void write_material_image(CardTable& LINE, int m, std::int32_t material, const MaterialValues& values);
// False, with nothing read, for an image row that is all blank.
bool read_material_image(const CardTable& LINE, int m, std::int32_t& material, MaterialValues& values);

// ---- Rows 60 + q and 960 + q: the free-field conversion's scratch material table, record q
// in 10-column and in 16-column form. A record number past the card table ends the run
// naming LINE.
using SoilValues = Table<double, 5>;
void write_material_record(CardTable& LINE, std::int32_t q, std::int32_t MATNO,
                           const SoilValues& MATP);
// The five values of record m, as the 10-column or as the 16-column form holds them.
void read_ten_column_record(const CardTable& LINE, long long m, SoilValues& values);
void read_sixteen_column_record(const CardTable& LINE, long long m, SoilValues& values);
// Blanks rows 60 to 60 + NTAB and 960 to 960 + NTAB; nothing when NTAB is negative.
void blank_material_records(CardTable& LINE, std::int32_t NTAB);

// ---- Rows 92 to 95: the output-control card images.
// Row 92: KB6, 0, 0, NOVAL, 0, five blank columns, 1.
void write_output_control_card(CardTable& LINE, std::int32_t KB6, std::int32_t NOVAL);
// Row 93: the free-field request counts KFOUT(file, kind), kind by kind, each kind with the
// ".FFO", ".FLO" and ".FRO" counts in turn.
void write_free_field_request_card(CardTable& LINE, const Table2<std::int32_t, 3, 4>& KFOUT);
// Row 94: the main model's request counts K4(1) to K4(4).
void write_main_request_card(CardTable& LINE, const Table<std::int32_t, 4>& K4);
// Row 95: FFR1, FFR2 (four decimals) and FFI.
void write_output_values_card(CardTable& LINE, double FFR1, double FFR2, std::int32_t FFI);
void read_output_values_card(const CardTable& LINE, double& FFR1, double& FFR2, std::int32_t& FFI);
// Rows 92 to 95 that are in use, to the V5 deck.
void copy_output_control_rows(const CardTable& LINE, int unit);

// ---- The layer rows of the free-field decks: the left (or only) deck's ".FFA" or ".FLA",
// and the right deck's ".FRA". Layer r (1 to 199) has a 10-column image after the
// "FREEFIELD" row of its deck and a 16-column image after the deck's 16-column base row,
// which itself stays blank.
inline constexpr int kMaxLayers = 199;

// One layer record: its number, its set, its height and its five soil values.
struct LayerImage {
  std::int32_t LAYNO = 0;
  std::int32_t LAYM = 0;
  double LAYH = 0.0;
  SoilValues LAYQ{"LAYQ"};
};

void write_layer_keyword_row(CardTable& LINE, SoilSide side);
void write_ten_column_layer(CardTable& LINE, SoilSide side, std::int32_t r, const LayerImage& layer);
void write_sixteen_column_layer(CardTable& LINE, SoilSide side, std::int32_t r,
                                const LayerImage& layer);

// The rows that the main model's soil columns pass over, each row in use of them in turn.
// "FREEFIELD" and the 10-column layer rows of one deck (rows 100 to 299, 300 to 499).
RowRange ten_column_layer_rows(SoilSide side);
// The 16-column rows of one deck, from its base row up to the next deck's base row (rows 500
// to 700, 700 to 900).
RowRange sixteen_column_layer_rows(SoilSide side);
// The soil-property pass of the left column alone stops before the right deck's base row
// (rows 500 to 699).
RowRange left_soil_property_rows();

// Copies the rows in use of `rows` to the V5 deck; returns their number.
int copy_rows_in_use(const CardTable& LINE, RowRange rows, int unit);
// The whole 16-column image of `row`, or its first three values (LAYNO, LAYM, LAYH) alone.
void read_sixteen_column_layer(const CardTable& LINE, int row, LayerImage& layer);
void read_layer_head(const CardTable& LINE, int row, LayerImage& layer);

}  // namespace conv
