// A fixture for running sections of the main-model conversion on their own: the deck and
// the three outputs opened on files of a fresh folder, the items of a run, and the state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/unit_numbers.hpp"
#include "driver/run_items.hpp"
#include "e2e.hpp"
#include "main_model/main_model_state.hpp"
#include "main_model/sections.hpp"
#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/units.hpp"

namespace mm_test {

using conv::MainModelState;

// The units the driver gives the conversion.
constexpr int kDeckUnit = conv::kUnitMainModel;
constexpr int kV5Unit = conv::IOUT5;
constexpr int kListingUnit = conv::IOUTL;
constexpr int kV6Unit = conv::IOUT6;

// The conversion's units opened on files of a fresh folder, and the items of a run. FMT
// starts as the free-field conversion leaves it when its deck gives no format.
class SectionFixture : public testing::Test {
 protected:
  SectionFixture() { run->wave.FMT = "(8F9.0)"; }

  void TearDown() override { conv::close_all_units(); }

  // Opens `deck_text` as the main-model deck and the three outputs, and builds the state.
  MainModelState& open(const std::string& deck_text) {
    dir.write("m.MMA", deck_text);
    conv::open_for_reading(kDeckUnit, (dir / "m.MMA").string());
    conv::open_for_writing(kV5Unit, (dir / "m.v5tqin").string());
    conv::open_for_writing(kListingUnit, (dir / "m.lst").string());
    conv::open_for_writing(kV6Unit, (dir / "m.v6tqin").string());
    state = std::make_unique<MainModelState>(
        conv::ConversionUnits{kDeckUnit, kV5Unit, kListingUnit, kV6Unit}, *LINE, IFLAG, IBAL,
        run->wave);
    return *state;
  }

  // Entry, header cards and count cards.
  MainModelState& read_head(const std::string& deck_text) {
    MainModelState& s = open(deck_text);
    conv::take_entry_values(s);
    conv::read_header_cards(s);
    conv::read_count_cards(s);
    return s;
  }

  // Writes out every unit and returns the content of `name`.
  std::string finished_file(const std::string& name) {
    conv::close_all_units();
    return dir.read(name);
  }

  std::string row(int i) const { return std::string(conv::trim_right(conv::row_text(*LINE, i))); }

  conv_test::TempDir dir;
  std::unique_ptr<conv::RunItems> run = std::make_unique<conv::RunItems>();
  // The run's items by their names.
  conv::CardTable* const LINE = &run->LINE;
  int& IFLAG = run->IFLAG;
  int& IBAL = run->IBAL;
  conv::FixedText<180>& WVN = run->wave.WVN;
  conv::FixedText<24>& FMT = run->wave.FMT;
  conv::FixedText<4>& AKEY = run->wave.AKEY;
  std::unique_ptr<MainModelState> state;
};

}  // namespace mm_test
