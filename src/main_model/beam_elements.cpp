// The beam element cards: the V5 element lines, the V6 "BEAM" block, the two beam-node
// pairs of every beam in MPC, and the "MBEAM" table of the materials the beams use, taken
// from the material card images, or, in a deck without material cards, from the beam cards
// themselves, read a second time.
#include <cstdint>

#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/element_tables.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// The element kind of a beam on its V5 line.
constexpr std::int32_t kBeamKind = -2;

// A beam card: six integers and eight reals.
void read_beam_card(MainModelState& s) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  read_whole_line(s);
  parse_card(s, {NN(1), NN(2), NN(3), NN(4), NN(5), NN(6), RV(1), RV(2), RV(3), RV(4), RV(5), RV(6),
                 RV(7), RV(8)});
}

void write_v5_beam_lines(const MainModelState& s, bool has_material_section) {
  const auto& NN = s.scratch.NN;
  const auto& RV = s.scratch.RV;
  if (has_material_section) {
    static const RecordLayout kNumberedMaterialLine("(6I5,I10)");
    write_layout(s.units.IOUT5, kNumberedMaterialLine,
                 {NN(1), NN(2), NN(3), NN(4), NN(5), kBeamKind, material_number_of(RV(1))});
    return;
  }
  // The beam's own values; the fourth stands twice and the third not at all.
  static const RecordLayout kOwnMaterialLine("(6I5,F10.3,1P,3E10.4,0P,F7.4)");
  static const RecordLayout kOwnMaterialSecondLine("(1P,3E10.3,0P)");
  write_layout(s.units.IOUT5, kOwnMaterialLine,
               {NN(1), NN(2), NN(3), NN(4), NN(5), kBeamKind, RV(1), RV(2), RV(4), RV(4), RV(5)});
  write_layout(s.units.IOUT5, kOwnMaterialSecondLine, {RV(6), RV(7), RV(8)});
}

// The two lines of one material of "MBEAM", from the material values in RV.
void write_mbeam_pair(const MainModelState& s, std::int32_t material) {
  const auto& RV = s.scratch.RV;
  static const RecordLayout kPropertyLine("(I8,2F16.7,1P,E32.7,0P,F16.5)");
  static const RecordLayout kSectionLine("(A1,7X,F16.7,1P,E16.7,0P,2F16.5)");
  write_layout(s.units.IOUT6, kPropertyLine,
               {material, RV(1), RV(2), RV(4) * s.unit_system.UNITW, RV(5)});
  write_layout(s.units.IOUT6, kSectionLine, {"+", RV(6), RV(7), RV(8), RV(8)});
}

void convert_beam_cards(MainModelState& s) {
  auto& NN = s.scratch.NN;
  auto& RV = s.scratch.RV;
  const bool has_material_section = s.counts.NMAT >= 1;

  s.materials.MMAT.clear();
  s.materials.MMA2.fill(0);
  write_keyword_line(s.units.IOUT6, "BEAM", s.counts.NBEAM);

  for (std::int32_t k = 1; k <= s.counts.NBEAM; ++k) {
    read_beam_card(s);
    write_v5_beam_lines(s, has_material_section);
    // Without material cards every beam carries its own material, numbered by its card.
    s.materials.MMAT(k) = has_material_section ? material_number_of(RV(1)) : k;
    static const RecordLayout kBeamLine("(11I8)");
    write_layout(s.units.IOUT6, kBeamLine, {NN(1), NN(3), NN(5), s.materials.MMAT(k), 0, 0});
    // Beam k's node pairs: the first in row 2k - 1, the second in row 2k.
    const long long first_pair = 2LL * k - 1;
    s.scratch.MPC(first_pair, 1) = NN(2);
    s.scratch.MPC(first_pair, 2) = NN(3);
    s.scratch.MPC(first_pair + 1, 1) = NN(4);
    s.scratch.MPC(first_pair + 1, 2) = NN(5);
  }

  const std::int32_t count = collect_materials_in_use(s, s.counts.NBEAM);
  write_keyword_line(s.units.IOUT6, "MBEAM", count);
  write_ruler(s.units.IOUT6, kBeamPropertyRuler);
  write_ruler(s.units.IOUT6, kBeamSectionRuler);

  write_material_table_rows(s, has_material_section, count, s.counts.NBEAM, read_beam_card,
                            write_mbeam_pair);
}

}  // namespace

void convert_beams(MainModelState& s) {
  // The beam-node pairs start from an empty table, also in a deck without beams.
  s.scratch.MPC.clear();
  if (s.counts.NBEAM >= 1) convert_beam_cards(s);
  // Nothing of the material collection is left for the later sections.
  s.materials.MMAT.clear();
  s.materials.MMA2.fill(0);
}

}  // namespace conv
