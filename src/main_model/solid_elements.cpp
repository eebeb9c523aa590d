// The solid element cards: one V5 element line and one V6 "SOLID" line per card, then the
// "MSOLID" table of the materials the solids use, taken from the material card images, or,
// in a deck without material cards, from the solid cards themselves, read a second time.
//
// This file also holds what the beam section uses in the same way: the collection of the
// distinct materials in use and the reading of the material card images.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "cards/card_rows.hpp"
#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/deck_lines.hpp"
#include "main_model/element_tables.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// A solid card: seven integers and five reals.
void read_solid_card(MainModelState& s) {
  read_whole_line(s);
  parse_card(s, {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.NN(6), s.NN(7), s.RV(1), s.RV(2),
                 s.RV(3), s.RV(4), s.RV(5)});
}

// The V6 element line: the seventh integer gives two fields that hold it when it is
// positive and a last field that marks it negative.
void write_v6_solid_line(const MainModelState& s, std::int32_t e) {
  const std::int32_t positive_seventh = s.NN(7) > 0 ? s.NN(7) : 0;
  const std::int32_t negative_seventh = s.NN(7) < 0 ? 1 : 0;
  static const RecordLayout kSolidLine("(11I8)");
  write_layout(s.IOUT6, kSolidLine,
               {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.MMAT(e), positive_seventh,
                positive_seventh, 0, 0, negative_seventh});
}

// One row of "MSOLID" from the material values in RV; stiffnesses in the deck's unit.
void write_msolid_row(const MainModelState& s, std::int32_t material) {
  static const RecordLayout kMaterialRow("(I8,2F16.7,1P,2E16.7,0P,F16.5,I8)");
  write_layout(s.IOUT6, kMaterialRow,
               {material, s.RV(1), s.RV(2), s.RV(3) * s.UNITW, s.RV(4) * s.UNITW, s.RV(5), 0});
}

}  // namespace

std::int32_t material_number_of(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        whole <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(whole);
}

std::int32_t collect_materials_in_use(MainModelState& s, std::int32_t NE) {
  // The distinct numbers, largest first, gathered in one pass over the cards (the entries
  // after NE are 0: each section clears MMAT before it fills it). One more than MMA2 holds is
  // as good as all of them: MMA2 meets its bound at that one.
  std::vector<std::int32_t> distinct;
  for (std::int32_t i = 1; i <= NE; ++i) {
    const std::int32_t material = s.MMAT(i);
    if (material <= 0) continue;
    s.MMAT(i) = 0;
    const auto place = std::lower_bound(distinct.begin(), distinct.end(), material, std::greater<>());
    if (place != distinct.end() && *place == material) continue;
    if (distinct.size() <= static_cast<std::size_t>(kMaxMaterialsInUse)) distinct.insert(place, material);
  }
  std::int32_t n = 0;
  for (const std::int32_t material : distinct) {
    ++n;
    s.MMA2(n) = material;
  }
  return n;
}

bool is_material_in_use(const MainModelState& s, std::int32_t material, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    if (s.MMA2(i) == material) return true;
  }
  return false;
}

void step_back_deck_lines(MainModelState& s, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i) step_back(s.IU);
}

void convert_solids(MainModelState& s) {
  if (s.NSOL <= 0) return;
  const bool has_material_section = s.NMAT >= 1;

  s.MMAT.clear();
  s.MMA2.fill(0);
  write_keyword_line(s.IOUT6, "SOLID", s.NSOL);

  for (std::int32_t e = 1; e <= s.NSOL; ++e) {
    read_solid_card(s);
    if (has_material_section) {
      s.MMAT(e) = material_number_of(s.RV(1));
      static const RecordLayout kNumberedMaterialLine("(5I5,I2,I3,I10)");
      write_layout(s.IOUT5, kNumberedMaterialLine,
                   {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.NN(6), s.NN(7), s.MMAT(e)});
    } else {
      // Without material cards every solid carries its own material, numbered by its card.
      static const RecordLayout kOwnMaterialLine("(5I5,I2,I3,F10.3,1P,3E10.4,0P,F7.4)");
      write_layout(s.IOUT5, kOwnMaterialLine,
                   {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.NN(6), s.NN(7), s.RV(1),
                    s.RV(2), s.RV(3), s.RV(4), s.RV(5)});
      s.MMAT(e) = e;
    }
    write_v6_solid_line(s, e);
  }

  const std::int32_t n = collect_materials_in_use(s, s.NSOL);
  write_keyword_line(s.IOUT6, "MSOLID", n);
  write_ruler(s.IOUT6, kSoilMaterialRuler);

  write_material_table_rows(s, has_material_section, n, s.NSOL, read_solid_card, write_msolid_row);
}

void write_material_table_rows(MainModelState& s, bool has_material_section, std::int32_t in_use,
                               std::int32_t cards, void (*read_card)(MainModelState&),
                               void (*write_row)(const MainModelState&, std::int32_t)) {
  if (has_material_section) {
    for (int m = 1; m <= kMaterialImages; ++m) {
      std::int32_t material = 0;
      if (!read_material_image(s.LINE, m, material, s.RV)) continue;
      if (is_material_in_use(s, material, in_use)) write_row(s, material);
    }
    return;
  }
  step_back_deck_lines(s, cards);
  for (std::int32_t k = 1; k <= cards; ++k) {
    read_card(s);
    write_row(s, k);
  }
}

}  // namespace conv
