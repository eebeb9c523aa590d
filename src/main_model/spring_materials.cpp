// The spring material table: SPMAT completed from the material card images when the deck has a MATERIAL section, the springs whose fifth value F is positive scaled
// by F and their length (a length of 0.0 adds a warning box after the block), and the V6
// "MSPRG" block, one property row and one "+" line for
// every spring and fourth-group element by running number.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cards/card_rows.hpp"
#include "cards/keyword_lines.hpp"
#include "cards/message_box.hpp"
#include "cards/rulers.hpp"
#include "main_model/sections.hpp"
#include "records/diagnostic_place.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

// NSPRG + NGRP4, the number of rows of the table; worked in 64 bits and wrapped to 32, as
// the deck's 32-bit integers wrap.
std::int32_t spring_entries(const MainModelState& s) {
  return static_cast<std::int32_t>(static_cast<long long>(s.counts.NSPRG) + s.counts.NGRP4);
}

// The five values of one row of SPMAT.
using SpringValues = std::array<double, 5>;

// Every material card image in use gives its values 2 to 6 to the rows of its material
// number; a later image of the same number overwrites an earlier one. The images are read
// once, in card-table order, through RV, which keeps the last of them.
void take_values_from_material_images(MainModelState& s) {
  std::unordered_map<std::int32_t, SpringValues> values_of_material;
  for (int m = 1; m <= kMaterialImages; ++m) {
    std::int32_t material = 0;
    if (!read_material_image(s.LINE, m, material, s.scratch.RV)) continue;
    values_of_material[material] = {s.scratch.RV(2), s.scratch.RV(3) * s.unit_system.UNITW,
                                    s.scratch.RV(4) * s.unit_system.UNITW, s.scratch.RV(5),
                                    s.scratch.RV(6)};
  }

  const std::int32_t entries = spring_entries(s);
  for (std::int32_t k = 1; k <= entries; ++k) {
    const auto found = values_of_material.find(s.springs.MSP(k, 3));
    if (found == values_of_material.end()) continue;
    const SpringValues& values = found->second;
    for (int column = 1; column <= 5; ++column) {
      s.springs.SPMAT(k, column) = values[static_cast<std::size_t>(column - 1)];
    }
  }
}

struct NodePoint {
  double x = 0.0;
  double y = 0.0;
};

// The coordinates of node n: those of the last node card whose number is n, (0.0, 0.0)
// when no node card carries it. A number outside 1 to 99999 lies outside the coordinate
// table and ends the run with the error naming XORD.
NodePoint node_point(const MainModelState& s, std::int32_t n) {
  check_index(s.nodes.XORD.name(), 1, n, 1, kMaxItems);
  const std::int32_t card = s.nodes.NODECARD(n);
  if (card == 0) return {};
  return {s.nodes.XORD(card), s.nodes.YORD(card)};
}

// Node `which` (1 or 2) of spring k. A node number outside the coordinate table names the
// spring card it came from: "the second node of spring 3, from line 43 of bal.MMA".
NodePoint spring_node_point(const MainModelState& s, std::int32_t k, int which) {
  NodePoint point;
  naming_value_origin(
      {kErrBounds},
      [&s, k, which] {
        const FileLine first = s.springs.first_spring_card;
        return std::string(which == 1 ? "the first" : "the second") + " node of spring " +
               std::to_string(k) + ", from " + line_of_unit({first.unit, first.line + k - 1});
      },
      [&s, &point, k, which] { point = node_point(s, s.springs.MSP(k, which)); });
  return point;
}

// A spring with a positive fifth value F: the first value times F, the second and third
// times F and divided by the spring's length. Returns the running number of the first such
// spring whose length is 0.0 (its second and third values are then not finite), 0 when
// there is none.
std::int32_t scale_springs_by_length(MainModelState& s) {
  std::int32_t first_of_zero_length = 0;
  for (std::int32_t k = 1; k <= s.counts.NSPRG; ++k) {
    if (!(s.springs.SPMAT(k, 5) > 0.0)) continue;
    const double f = s.springs.SPMAT(k, 5);
    s.springs.SPMAT(k, 1) = s.springs.SPMAT(k, 1) * f;
    const NodePoint i = spring_node_point(s, k, 1);
    const NodePoint j = spring_node_point(s, k, 2);
    const double dx = i.x - j.x;
    const double dy = i.y - j.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    s.springs.SPMAT(k, 2) = s.springs.SPMAT(k, 2) * f / length;
    s.springs.SPMAT(k, 3) = s.springs.SPMAT(k, 3) * f / length;
    if (length == 0.0 && first_of_zero_length == 0) first_of_zero_length = k;
  }
  return first_of_zero_length;
}

// The warning after the "MSPRG" block, on the console and then in the listing; the run
// goes on.
void write_zero_length_box(const MainModelState& s, std::int32_t k) {
  show_message_box(s.units.IOUTL,
                   {"   WARNING... spring (", std::to_string(k), ") has zero length !"},
                   "      !!! (MSPRG VALUES NOT FINITE) !!!");
}

void write_msprg_block(MainModelState& s) {
  const std::int32_t entries = spring_entries(s);
  write_keyword_line(s.units.IOUT6, "MSPRG", entries);
  write_ruler(s.units.IOUT6, kSpringPropertyRuler);
  write_ruler(s.units.IOUT6, kSpringLengthRuler);
  static const RecordLayout kPropertyLine("(2I8,1P,5E16.7,0P)");
  static const RecordLayout kLengthLine("(A1,31X,4F16.7)");
  for (std::int32_t k = 1; k <= entries; ++k) {
    const double s1 = s.springs.SPMAT(k, 1);
    const double s2 = s.springs.SPMAT(k, 2);
    const double s3 = s.springs.SPMAT(k, 3);
    const double s4 = s.springs.SPMAT(k, 4);
    if (k <= s.counts.NSPRG) {
      const std::int32_t kscd = s.springs.SPMAT(k, 5) > 0.0 ? 1 : 0;
      write_layout(s.units.IOUT6, kPropertyLine, {k, kscd, s1, s2, 0.0, s3, 0.0});
      write_layout(s.units.IOUT6, kLengthLine, {"+", s4, 0.0, s4, 0.0});
    } else {
      // A fourth-group element: its stiffness under AKRY, its length under XLMRY, never
      // marked under KSCD.
      write_layout(s.units.IOUT6, kPropertyLine, {k, std::int32_t{0}, 0.0, 0.0, 0.0, 0.0, s2});
      write_layout(s.units.IOUT6, kLengthLine, {"+", 0.0, 0.0, 0.0, s4});
    }
  }
}

}  // namespace

void write_spring_material_table(MainModelState& s) {
  if (spring_entries(s) >= 1 && s.counts.NMAT >= 1) take_values_from_material_images(s);
  const std::int32_t first_of_zero_length = scale_springs_by_length(s);
  if (spring_entries(s) < 1) return;
  write_msprg_block(s);
  if (first_of_zero_length != 0) write_zero_length_box(s, first_of_zero_length);
}

}  // namespace conv
