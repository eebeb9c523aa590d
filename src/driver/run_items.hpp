// The items of one run: everything the driver holds from the start of the run to its end
// and hands to the conversions. The driver, the fuzz target of whole conversions and the
// tests all build a run from this one type.
#pragma once

#include <cstdint>

#include "cards/wave_items.hpp"
#include "free_field/read_ff.hpp"
#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/table.hpp"

namespace conv {

// Deck families, the rows of TAIL.
inline constexpr int kFamilyBoth = 1;   // free-field deck for both sides
inline constexpr int kFamilyLeft = 2;   // left free-field deck
inline constexpr int kFamilyRight = 3;  // right free-field deck
inline constexpr int kFamilyMain = 4;   // main-model deck
// Columns of TAIL.
inline constexpr int kDeck = 1;
inline constexpr int kCompanion = 2;

// The balance index IBAL.
inline constexpr std::int32_t kBalance = 1;
inline constexpr std::int32_t kUnbalance = 2;

// The card table is too large for the stack: a run allocates its items once, at its entry.
// A fresh object is the start of a run: the card table blank, IBAL 1, IFLAG 2, the texts
// blank, the free-field conversion's lasting values at their start.
struct RunItems {
  CardTable LINE;
  std::int32_t IBAL = kBalance;
  std::int32_t IFLAG = 2;
  FixedText<256> FIN{"FIN"};
  FixedText<256> FBASE{"FBASE"};
  FixedText<256> FOUT{"FOUT"};
  WaveItems wave;
  // Extensions by deck family (row) and by deck or companion file (column).
  Table2<FixedText<4>, 4, 2> TAIL{"TAIL"};
  Table<FixedText<10>, 2> CBAL{"CBAL"};
  // What the free-field conversion keeps from one of its calls to the next.
  FreeFieldLastingValues free_field;

  RunItems();
  RunItems(const RunItems&) = delete;
  RunItems& operator=(const RunItems&) = delete;
};

// The conversions of a model whose decks are open on their units: the free-field
// conversion once (BALANCE) or twice, left then right (UNBALANCE), then the main-model
// conversion.
void convert_model(RunItems& run);

}  // namespace conv
