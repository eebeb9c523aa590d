// The part of the main-model conversion after the motion run on its own: the free-field
// soil columns that the free-field conversion left in the card table, the request blocks of
// the free-field companion files and the closing line of the V5 deck. The fixture opens the
// sections' units, knows the companion units and fills the layer rows by hand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/units.hpp"
#include "section_fixture.hpp"

namespace mm_test {

// One free-field layer as the free-field conversion leaves it: the 10-column row as text
// and the values of the 16-column row.
struct Layer {
  std::string row10;
  std::int32_t number;
  std::int32_t set;
  double height;
  std::array<double, 5> q;
};

inline const std::string kClosingLine = "    0";

// The sections' units opened, the companion units known, and the layer rows filled by hand.
class FreeFieldPart : public SectionFixture {
 public:
  conv::MainModelState& prepare(int ibal, std::array<int, 3> lay, int ffn2, double unitw = 1.0) {
    IBAL = ibal;
    conv::MainModelState& s = open("");
    for (int i = 1; i <= 4; ++i) s.companions.OO(i) = 20 + i;
    for (int i = 1; i <= 3; ++i) s.free_field.LAY(i) = lay[static_cast<std::size_t>(i - 1)];
    s.free_field.FFN(2) = ffn2;
    s.unit_system.UNITW = unitw;
    return s;
  }

  // The layers of the left (or only) deck from row 100 and 500, or of the right deck from
  // rows 300 and 700.
  void put_layers(int row10, int row16, const std::vector<Layer>& layers) {
    if (layers.empty()) return;
    conv::set_row(*LINE, row10, "FREEFIELD");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      const int r = static_cast<int>(i) + 1;
      conv::set_row(*LINE, row10 + r, l.row10);
      conv::write_row(*LINE, row16 + r, "(2I8,1P,6E16.7)",
                      {l.number, l.set, l.height, l.q[0], l.q[1], l.q[2], l.q[3], l.q[4]});
    }
  }
  void put_left_layers(const std::vector<Layer>& layers) { put_layers(100, 500, layers); }
  void put_right_layers(const std::vector<Layer>& layers) { put_layers(300, 700, layers); }

  // A companion file of `lines` opened on `unit`.
  void companion(int unit, const std::string& name, const std::vector<std::string>& lines) {
    dir.write(name, deck(lines));
    conv::open_for_reading(unit, (dir / name).string());
  }

  // Runs the section; the fatal error it ends with, or number 0 when it ends normally.
  conv::FatalError run(conv::MainModelState& s) {
    try {
      conv::write_free_field_part(s);
    } catch (const conv::FatalError& error) {
      return error;
    }
    return {};
  }

  // Runs the section, expects a normal end and compares both decks byte for byte.
  void expect_decks(conv::MainModelState& s, const std::vector<std::string>& v5,
                    const std::vector<std::string>& v6) {
    EXPECT_EQ(run(s).number, 0);
    EXPECT_EQ(finished_file("m.v5tqin"), conv_test::crlf(v5));
    EXPECT_EQ(dir.read("m.v6tqin"), v6.empty() ? "" : conv_test::crlf(v6));
  }
};

}  // namespace mm_test
