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
#include "main_model/element_tables.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// A solid card: seven integers and five reals.
void read_solid_card(MainModelState& s) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  read_whole_line(s);
  parse_card(s,
             {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6), NN(7), RV(1), RV(2), RV(3), RV(4), RV(5)});
}

// The V6 element line: the seventh integer gives two fields that hold it when it is
// positive and a last field that marks it negative.
void write_v6_solid_line(const MainModelState& s, std::int32_t e) {
  const auto& NN = s.scratch.NN;
  const std::int32_t positive_seventh = NN(7) > 0 ? NN(7) : 0;
  const std::int32_t negative_seventh = NN(7) < 0 ? 1 : 0;
  static const RecordLayout kSolidLine("(11I8)");
  write_layout(s.units.IOUT6, kSolidLine,
               {NN(1), NN(2), NN(3), NN(4), NN(5), s.materials.MMAT(e), positive_seventh,
                positive_seventh, 0, 0, negative_seventh});
}

// One row of "MSOLID" from the material values in RV; stiffnesses in the deck's unit.
void write_msolid_row(const MainModelState& s, std::int32_t material) {
  const auto& RV = s.scratch.RV;
  static const RecordLayout kMaterialRow("(I8,2F16.7,1P,2E16.7,0P,F16.5,I8)");
  write_layout(
      s.units.IOUT6, kMaterialRow,
      {material, RV(1), RV(2), RV(3) * s.unit_system.UNITW, RV(4) * s.unit_system.UNITW, RV(5), 0});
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
    const std::int32_t material = s.materials.MMAT(i);
    if (material <= 0) continue;
    s.materials.MMAT(i) = 0;
    const auto place = std::lower_bound(distinct.begin(), distinct.end(), material, std::greater<>());
    if (place != distinct.end() && *place == material) continue;
    if (distinct.size() <= static_cast<std::size_t>(kMaxMaterialsInUse)) distinct.insert(place, material);
  }
  std::int32_t n = 0;
  for (const std::int32_t material : distinct) {
    ++n;
    s.materials.MMA2(n) = material;
  }
  return n;
}

bool is_material_in_use(const MainModelState& s, std::int32_t material, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    if (s.materials.MMA2(i) == material) return true;
  }
  return false;
}

void step_back_deck_lines(MainModelState& s, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i) step_back(s.units.IU);
}

void convert_solids(MainModelState& s) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  if (s.counts.NSOL <= 0) return;
  const bool has_material_section = s.counts.NMAT >= 1;

  s.materials.MMAT.clear();
  s.materials.MMA2.fill(0);
  write_keyword_line(s.units.IOUT6, "SOLID", s.counts.NSOL);

  for (std::int32_t e = 1; e <= s.counts.NSOL; ++e) {
    read_solid_card(s);
    if (has_material_section) {
      s.materials.MMAT(e) = material_number_of(RV(1));
      static const RecordLayout kNumberedMaterialLine("(5I5,I2,I3,I10)");
      write_layout(s.units.IOUT5, kNumberedMaterialLine,
                   {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6), NN(7), s.materials.MMAT(e)});
    } else {
      // Without material cards every solid carries its own material, numbered by its card.
      static const RecordLayout kOwnMaterialLine("(5I5,I2,I3,F10.3,1P,3E10.4,0P,F7.4)");
      write_layout(
          s.units.IOUT5, kOwnMaterialLine,
          {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6), NN(7), RV(1), RV(2), RV(3), RV(4), RV(5)});
      s.materials.MMAT(e) = e;
    }
    write_v6_solid_line(s, e);
  }

  const std::int32_t n = collect_materials_in_use(s, s.counts.NSOL);
  write_keyword_line(s.units.IOUT6, "MSOLID", n);
  write_ruler(s.units.IOUT6, kSoilMaterialRuler);

  write_material_table_rows(s, has_material_section, n, s.counts.NSOL, read_solid_card,
                            write_msolid_row);
}

void write_material_table_rows(MainModelState& s, bool has_material_section, std::int32_t in_use,
                               std::int32_t cards, void (*read_card)(MainModelState&),
                               void (*write_row)(const MainModelState&, std::int32_t)) {
  if (has_material_section) {
    for (int m = 1; m <= kMaterialImages; ++m) {
      std::int32_t material = 0;
      if (!read_material_image(s.LINE, m, material, s.scratch.RV)) continue;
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
