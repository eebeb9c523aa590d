// How the main-model conversion reads its deck and companion lines.
//
// The main model reads its deck lines in the three ways of records/deck_line_reads.hpp, on its
// own deck unit and with its own CARD.
#pragma once

#include <initializer_list>
#include <span>

#include "main_model/main_model_state.hpp"
#include "records/io_values.hpp"

namespace conv {

// Whole-line read of the next deck line into CARD.
void read_whole_line(MainModelState& s);

// Parses CARD into the targets; stops silently where the list stops.
void parse_card(const MainModelState& s, std::span<const Target> targets);
inline void parse_card(const MainModelState& s, std::initializer_list<Target> targets) {
  parse_card(s, std::span<const Target>(targets.begin(), targets.size()));
}

// Direct free-format read of the next deck line(s) into the targets; IoStatus::end when the
// read met the end of the deck, IoStatus::error when it met a bad value.
IoStatus read_direct(MainModelState& s, std::span<const Target> targets);
inline IoStatus read_direct(MainModelState& s, std::initializer_list<Target> targets) {
  return read_direct(s, std::span<const Target>(targets.begin(), targets.size()));
}

// Reads one deck line and takes nothing from it.
void skip_line(MainModelState& s);

// Reads the next line of a companion file into CARD. False when no line could be read (the
// file is absent, at its end or unreadable); CARD then holds what it held before.
bool read_companion_line(MainModelState& s, int unit);

}  // namespace conv
