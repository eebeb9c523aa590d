// Each row of the card table, or each family of rows, as one record: where its rows lie, the
// layout they are written with and, where they are read back, the layout they are read with
// and how its fields lie on the written ones. The row functions (cards/card_rows.hpp) take
// both layouts from here only, and a test lays every read layout on its written layout.
#pragma once

#include <string_view>

namespace conv {

// The free-field deck whose layer rows are meant: the left (or only) deck's ".FFA" or ".FLA",
// or the right deck's ".FRA".
enum class SoilSide { left, right };

// How the fields of a row's read layout lie on the columns that its written layout fills.
enum class ReadBack {
  // No layout reads the rows back: they are copied to the V5 deck or written over.
  none,
  // Each written field is read back by one field of the same kind over exactly its columns,
  // in order, all of them.
  field_by_field,
  // Field by field over the leading written fields only: the read takes the row from its
  // first column up to the last value it needs, and the written fields after those are not
  // read.
  leading_fields,
  // Field by field, except that the first read field, an integer, takes the columns of the
  // first written field, an integer too, and the blank columns written after it: an integer
  // field passes over blanks, so it reads the number written.
  first_integer_with_blanks_after,
};

struct CardRow {
  std::string_view name{};
  // The row; for a family, the row before its first member: member n lies in row + step * n.
  int row = 0;
  int step = 0;  // 0 for a single row
  // For the layer rows: the right deck's rows lie this many rows after the left deck's.
  int right_deck_rows = 0;
  // The layout the rows are written with; empty for rows written a piece at a time.
  std::string_view written{};
  // The layout they are read back with, and how it lies on the written one; empty and none
  // for rows not read back.
  std::string_view read{};
  ReadBack read_back = ReadBack::none;
};

// ---- Row 1: the title card, KEY4, TITLE56, UNITSYS.
inline constexpr CardRow kTitleCard{.name = "title card",
                                    .row = 1,
                                    .written = "(A4,A56,I5)",
                                    .read = "(A4,A56,I5)",
                                    .read_back = ReadBack::field_by_field};

// ---- Rows 2, 3, 4 and 6: the main model's count cards, value card and side word.
inline constexpr CardRow kElementCountCard{.name = "element count card", .row = 2, .written = "(12I5)"};
inline constexpr CardRow kNodeCountCard{.name = "node count card", .row = 3, .written = "(12I5)"};
inline constexpr CardRow kModelValueCard{.name = "model value card", .row = 4, .written = "(3I5,9F10.4)"};
inline constexpr CardRow kSideCard{.name = "side card", .row = 6, .written = "(A)"};

// ---- Row 5: the free-field control card, LAY(1..3), FFOPT, FFSIDE, XFF and a 0. The reads
// take the row from its first column up to the last value they need (XFF at most), so the 0
// in columns 36-40 is never read.
inline constexpr CardRow kFreeFieldControlCard{.name = "free-field control card",
                                               .row = 5,
                                               .written = "(5I5,F10.2,I5)",
                                               .read = "(5I5,F10.0)",
                                               .read_back = ReadBack::leading_fields};

// ---- Rows 7 and 8: the wave cards.
inline constexpr CardRow kFirstWaveCard{.name = "first wave card",
                                        .row = 7,
                                        .written = "(I5,F10.7,3I5)",
                                        .read = "(I5,F10.0,3I5)",
                                        .read_back = ReadBack::field_by_field};
inline constexpr CardRow kSecondWaveCard{.name = "second wave card",
                                         .row = 8,
                                         .written = "(2I5,2F10.1)",
                                         .read = "(2I5,2F10.0)",
                                         .read_back = ReadBack::field_by_field};

// ---- Row 9: the frequency card, FQ, NFK and the option; rows 9 + h: the intervals.
inline constexpr CardRow kFrequencyCard{.name = "frequency card",
                                        .row = 9,
                                        .written = "(F10.4,2I5)",
                                        .read = "(F10.0,2I5)",
                                        .read_back = ReadBack::field_by_field};
inline constexpr CardRow kIntervalRows{.name = "frequency interval rows",
                                       .row = 9,
                                       .step = 1,
                                       .written = "(F10.4,I5)"};

// ---- Rows 25 to 49: "PROPERTY", then set p in rows 23 + 3p (name), 24 + 3p (first curve,
// written one 5-column piece at a time) and 25 + 3p (second curve).
inline constexpr CardRow kPropertyKeywordRow{.name = "property keyword row", .row = 25, .written = "(A)"};
inline constexpr CardRow kPropertyNameRows{.name = "property set name rows",
                                           .row = 23,
                                           .step = 3,
                                           .written = "(I5,A)"};
inline constexpr CardRow kFirstCurveRows{.name = "first curve rows", .row = 24, .step = 3};
inline constexpr CardRow kSecondCurveRows{.name = "second curve rows",
                                          .row = 25,
                                          .step = 3,
                                          .written = "(11F5.2)"};

// ---- Rows 50 + m: the material card images, the material number and eight values.
inline constexpr CardRow kMaterialImageRows{.name = "material image rows",
                                            .row = 50,
                                            .step = 1,
                                            .written = "(I3,1P,7E14.7,0P,F5.2)",
                                            .read = "(I3,7F14.0,F5.0)",
                                            .read_back = ReadBack::field_by_field};

// ---- Rows 60 + q and 960 + q: the free-field conversion's scratch material table, record q
// in 10-column and in 16-column form. The record number is written in three columns with
// two blank columns after it, and read back with them as one five-column integer field.
inline constexpr CardRow kTenColumnRecordRows{.name = "10-column material record rows",
                                              .row = 60,
                                              .step = 1,
                                              .written = "(I3,2X,F10.4,1P,3E10.4,0P,F10.4)",
                                              .read = "(I5,5F10.0)",
                                              .read_back = ReadBack::first_integer_with_blanks_after};
inline constexpr CardRow kSixteenColumnRecordRows{.name = "16-column material record rows",
                                                  .row = 960,
                                                  .step = 1,
                                                  .written = "(I3,2X,F15.7,1P,3E15.7,0P,F15.7)",
                                                  .read = "(I5,5F15.0)",
                                                  .read_back = ReadBack::first_integer_with_blanks_after};

// ---- Rows 92 to 95: the output-control card images.
inline constexpr CardRow kOutputControlCard{.name = "output control card", .row = 92, .written = "(5I5,5X,I5)"};
inline constexpr CardRow kFreeFieldRequestCard{.name = "free-field request card", .row = 93, .written = "(12I5)"};
inline constexpr CardRow kMainRequestCard{.name = "main request card", .row = 94, .written = "(4I5)"};
inline constexpr CardRow kOutputValuesCard{.name = "output values card",
                                           .row = 95,
                                           .written = "(2F10.4,I5)",
                                           .read = "(2F10.0,I5)",
                                           .read_back = ReadBack::field_by_field};

// ---- The layer rows of the free-field decks: "FREEFIELD" in row 100 (the right deck's in
// row 300) with the 10-column image of layer r after it, and the 16-column image of layer r
// in row 500 + r (700 + r), after a row that stays blank.
inline constexpr int kRightDeckLayerRows = 200;
inline constexpr CardRow kLayerKeywordRows{.name = "layer keyword rows",
                                           .row = 100,
                                           .right_deck_rows = kRightDeckLayerRows,
                                           .written = "(A)"};
inline constexpr CardRow kTenColumnLayerRows{.name = "10-column layer rows",
                                             .row = 100,
                                             .step = 1,
                                             .right_deck_rows = kRightDeckLayerRows,
                                             .written = "(2I5,2F10.4,1P,3E10.4,0P,F10.4)"};
inline constexpr CardRow kSixteenColumnLayerRows{.name = "16-column layer rows",
                                                 .row = 500,
                                                 .step = 1,
                                                 .right_deck_rows = kRightDeckLayerRows,
                                                 .written = "(2I8,1P,6E16.7)",
                                                 .read = "(2I8,6F16.0)",
                                                 .read_back = ReadBack::field_by_field};

// Every record above, in the order above.
inline constexpr const CardRow* kEveryCardRow[] = {
    &kTitleCard,           &kElementCountCard,        &kNodeCountCard,        &kModelValueCard,
    &kSideCard,            &kFreeFieldControlCard,    &kFirstWaveCard,        &kSecondWaveCard,
    &kFrequencyCard,       &kIntervalRows,            &kPropertyKeywordRow,   &kPropertyNameRows,
    &kFirstCurveRows,      &kSecondCurveRows,         &kMaterialImageRows,    &kTenColumnRecordRows,
    &kSixteenColumnRecordRows, &kOutputControlCard,   &kFreeFieldRequestCard, &kMainRequestCard,
    &kOutputValuesCard,    &kLayerKeywordRows,        &kTenColumnLayerRows,   &kSixteenColumnLayerRows,
};

}  // namespace conv
