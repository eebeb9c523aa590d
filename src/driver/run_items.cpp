/*
 * Fills the extension table TAIL and the balance names CBAL of a fresh run, and runs one model's
 * conversions over the run's shared card table and wave items.
 */
#include "driver/run_items.hpp"

#include "cards/unit_numbers.hpp"
#include "main_model/read_mm.hpp"

namespace conv {

RunItems::RunItems() {
  TAIL(kFamilyBoth, kDeck) = ".FFA";
  TAIL(kFamilyLeft, kDeck) = ".FLA";
  TAIL(kFamilyRight, kDeck) = ".FRA";
  TAIL(kFamilyMain, kDeck) = ".MMA";
  TAIL(kFamilyBoth, kCompanion) = ".FFO";
  TAIL(kFamilyLeft, kCompanion) = ".FLO";
  TAIL(kFamilyRight, kCompanion) = ".FRO";
  TAIL(kFamilyMain, kCompanion) = ".MMO";
  CBAL(kBalance) = "BALANCE";
  CBAL(kUnbalance) = "UNBALANCE";
}

void convert_model(RunItems& run) {
  // Only IBAL 1 reads the single both-sides deck; any other value reads left then right, both
  // sharing the same lasting values.
  if (run.IBAL == kBalance) {
    READ_FF(kUnitFreeFieldBoth, run.LINE, run.wave, run.free_field);
  } else {
    READ_FF(kUnitFreeFieldLeft, run.LINE, run.wave, run.free_field);
    READ_FF(kUnitFreeFieldRight, run.LINE, run.wave, run.free_field);
  }
  READ_MM(kUnitMainModel, IOUT5, IOUTL, IOUT6, run.LINE, run.IFLAG, run.IBAL, run.wave);
}

}  // namespace conv
