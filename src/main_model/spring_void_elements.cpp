// The spring, fourth-group and void element cards. Springs and fourth-group elements share
// the V6 "SPRING" block, where each carries its running number k, the row of the spring
// material table: MSP row k gets the element's nodes and material number, SPMAT row k (in a
// deck without material cards) its own spring values. The fourth-group nodes go to MPC
// column 3. Void elements reach the V6 deck only when BQ3 is 1.
#include <cstdint>

#include "cards/keyword_lines.hpp"
#include "main_model/element_tables.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/diagnostic_place.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// The element kinds on the V5 lines.
constexpr std::int32_t kSpringKind = -3;
constexpr std::int32_t kFourthGroupKind = -4;

// A number of the conversion's 32-bit arithmetic: the sum wraps as the deck's integers do.
std::int32_t sum_of_counts(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<long long>(a) + b);
}

// A spring card: five integers and six reals; the nodes stand in the second and fourth
// integer fields.
void convert_spring_card(MainModelState& s, std::int32_t k, bool has_material_section) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  read_whole_line(s);
  if (k == 1) s.springs.first_spring_card = line_just_read(s.units.IU);
  parse_card(s, {NN(1), NN(2), NN(3), NN(4), NN(5), RV(1), RV(2), RV(3), RV(4), RV(5), RV(6)});

  const std::int32_t material = has_material_section ? material_number_of(RV(1)) : k;
  if (has_material_section) {
    static const RecordLayout kNumberedMaterialLine("(2I5,3I10)");
    write_layout(s.units.IOUT5, kNumberedMaterialLine,
                 {NN(1), NN(2), NN(4), kSpringKind, material});
  } else {
    static const RecordLayout kOwnMaterialLine("(2I5,2I10,F10.3,1P,3E10.4,0P,F7.4)");
    static const RecordLayout kOwnMaterialSecondLine("(1P,3E10.3,0P)");
    write_layout(s.units.IOUT5, kOwnMaterialLine,
                 {NN(1), NN(2), NN(4), kSpringKind, RV(1), RV(2), RV(3), RV(4), RV(5)});
    write_layout(s.units.IOUT5, kOwnMaterialSecondLine, {RV(6)});
  }
  static const RecordLayout kSpringLine("(11I8)");
  write_layout(s.units.IOUT6, kSpringLine, {NN(1), NN(2), NN(4), k});

  s.springs.MSP(k, 1) = NN(2);
  s.springs.MSP(k, 2) = NN(4);
  s.springs.MSP(k, 3) = material;
  if (!has_material_section) {
    s.springs.SPMAT(k, 1) = RV(2);
    s.springs.SPMAT(k, 2) = RV(3) * s.unit_system.UNITW;
    s.springs.SPMAT(k, 3) = RV(4) * s.unit_system.UNITW;
    s.springs.SPMAT(k, 4) = RV(5);
    s.springs.SPMAT(k, 5) = RV(6);
  }
}

// Fourth-group card j with running number k: five integers and five reals; the nodes stand
// in the third and fifth integer fields.
void convert_fourth_group_card(MainModelState& s, std::int32_t j, std::int32_t k,
                               bool has_material_section) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  read_whole_line(s);
  parse_card(s, {NN(1), NN(2), NN(3), NN(4), NN(5), RV(1), RV(2), RV(3), RV(4), RV(5)});

  const std::int32_t material = has_material_section ? material_number_of(RV(1)) : k;
  if (has_material_section) {
    static const RecordLayout kNumberedMaterialLine("(I5,2I10,I5,I10)");
    write_layout(s.units.IOUT5, kNumberedMaterialLine,
                 {NN(1), NN(3), NN(5), kFourthGroupKind, material});
  } else {
    static const RecordLayout kOwnMaterialLine("(I5,2I10,I5,F10.3,1P,E20.4,0P,F17.4)");
    write_layout(s.units.IOUT5, kOwnMaterialLine,
                 {NN(1), NN(3), NN(5), kFourthGroupKind, RV(1), RV(3), RV(5)});
  }
  static const RecordLayout kSpringLine("(11I8)");
  write_layout(s.units.IOUT6, kSpringLine, {NN(1), NN(3), NN(5), k});

  // Element j's nodes in rows 2j - 1 and 2j of the fourth-group node list.
  const long long first_node_row = 2LL * j - 1;
  s.scratch.MPC(first_node_row, 3) = NN(3);
  s.scratch.MPC(first_node_row + 1, 3) = NN(5);

  s.springs.MSP(k, 3) = material;
  if (!has_material_section) {
    s.springs.SPMAT(k, 1) = RV(2);
    s.springs.SPMAT(k, 2) = RV(3) * s.unit_system.UNITW;
    s.springs.SPMAT(k, 3) = RV(4) * s.unit_system.UNITW;
    s.springs.SPMAT(k, 4) = RV(5);
  }
}

}  // namespace

void convert_springs_and_fourth_group(MainModelState& s) {
  const bool has_material_section = s.counts.NMAT >= 1;
  const std::int32_t element_count = sum_of_counts(s.counts.NSPRG, s.counts.NGRP4);
  if (element_count >= 1) write_keyword_line(s.units.IOUT6, "SPRING", element_count);

  for (std::int32_t k = 1; k <= s.counts.NSPRG; ++k) {
    convert_spring_card(s, k, has_material_section);
  }
  for (std::int32_t j = 1; j <= s.counts.NGRP4; ++j) {
    convert_fourth_group_card(s, j, sum_of_counts(s.counts.NSPRG, j), has_material_section);
  }
}

void convert_voids(MainModelState& s) {
  auto& NN = s.scratch.NN;
  if (s.counts.NVOID <= 0) return;
  const bool to_v6 = s.counts.BQ3 == 1;
  if (to_v6) write_keyword_line(s.units.IOUT6, "VOID", s.counts.NVOID);
  for (std::int32_t v = 1; v <= s.counts.NVOID; ++v) {
    read_whole_line(s);
    parse_card(s, {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6)});
    static const RecordLayout kV5VoidLine("(6I5)");
    static const RecordLayout kV6VoidLine("(5I8)");
    write_layout(s.units.IOUT5, kV5VoidLine, {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6)});
    if (to_v6) write_layout(s.units.IOUT6, kV6VoidLine, {NN(1), NN(2), NN(3), NN(4), NN(5)});
  }
}

}  // namespace conv
