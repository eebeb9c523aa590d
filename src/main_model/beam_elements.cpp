// The beam element cards: the V5 element lines, the V6 "BEAM" block, the two beam-node
// pairs of every beam in MPC, and the "MBEAM" table of the materials the beams use, taken
// from the material card images, or, in a deck without material cards, from the beam cards
// themselves, read a second time.
#include <cstdint>

#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/deck_lines.hpp"
#include "main_model/element_tables.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// The element kind of a beam on its V5 line.
constexpr std::int32_t kBeamKind = -2;

// A beam card: six integers and eight reals.
void read_beam_card(MainModelState& s) {
  read_whole_line(s);
  parse_card(s, {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.NN(6), s.RV(1), s.RV(2), s.RV(3),
                 s.RV(4), s.RV(5), s.RV(6), s.RV(7), s.RV(8)});
}

void write_v5_beam_lines(const MainModelState& s, bool has_material_section) {
  if (has_material_section) {
    static const RecordLayout kNumberedMaterialLine("(6I5,I10)");
    write_layout(s.IOUT5, kNumberedMaterialLine,
                 {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), kBeamKind,
                  material_number_of(s.RV(1))});
    return;
  }
  // The beam's own values; the fourth stands twice and the third not at all.
  static const RecordLayout kOwnMaterialLine("(6I5,F10.3,1P,3E10.4,0P,F7.4)");
  static const RecordLayout kOwnMaterialSecondLine("(1P,3E10.3,0P)");
  write_layout(s.IOUT5, kOwnMaterialLine,
               {s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), kBeamKind, s.RV(1), s.RV(2), s.RV(4),
                s.RV(4), s.RV(5)});
  write_layout(s.IOUT5, kOwnMaterialSecondLine, {s.RV(6), s.RV(7), s.RV(8)});
}

// The two lines of one material of "MBEAM", from the material values in RV.
void write_mbeam_pair(const MainModelState& s, std::int32_t material) {
  static const RecordLayout kPropertyLine("(I8,2F16.7,1P,E32.7,0P,F16.5)");
  static const RecordLayout kSectionLine("(A1,7X,F16.7,1P,E16.7,0P,2F16.5)");
  write_layout(s.IOUT6, kPropertyLine,
               {material, s.RV(1), s.RV(2), s.RV(4) * s.UNITW, s.RV(5)});
  write_layout(s.IOUT6, kSectionLine,
               {"+", s.RV(6), s.RV(7), s.RV(8), s.RV(8)});
}

void convert_beam_cards(MainModelState& s) {
  const bool has_material_section = s.NMAT >= 1;

  s.MMAT.clear();
  s.MMA2.fill(0);
  write_keyword_line(s.IOUT6, "BEAM", s.NBEAM);

  for (std::int32_t k = 1; k <= s.NBEAM; ++k) {
    read_beam_card(s);
    write_v5_beam_lines(s, has_material_section);
    // Without material cards every beam carries its own material, numbered by its card.
    s.MMAT(k) = has_material_section ? material_number_of(s.RV(1)) : k;
    static const RecordLayout kBeamLine("(11I8)");
    write_layout(s.IOUT6, kBeamLine, {s.NN(1), s.NN(3), s.NN(5), s.MMAT(k), 0, 0});
    // Beam k's node pairs: the first in row 2k - 1, the second in row 2k.
    const long long first_pair = 2LL * k - 1;
    s.MPC(first_pair, 1) = s.NN(2);
    s.MPC(first_pair, 2) = s.NN(3);
    s.MPC(first_pair + 1, 1) = s.NN(4);
    s.MPC(first_pair + 1, 2) = s.NN(5);
  }

  const std::int32_t count = collect_materials_in_use(s, s.NBEAM);
  write_keyword_line(s.IOUT6, "MBEAM", count);
  write_ruler(s.IOUT6, kBeamPropertyRuler);
  write_ruler(s.IOUT6, kBeamSectionRuler);

  write_material_table_rows(s, has_material_section, count, s.NBEAM, read_beam_card, write_mbeam_pair);
}

}  // namespace

void convert_beams(MainModelState& s) {
  // The beam-node pairs start from an empty table, also in a deck without beams.
  s.MPC.clear();
  if (s.NBEAM >= 1) convert_beam_cards(s);
  // Nothing of the material collection is left for the later sections.
  s.MMAT.clear();
  s.MMA2.fill(0);
}

}  // namespace conv
