// How the lines of a deck are read. A deck line is read in one of three ways:
//  - whole line: the line goes into the 180-character buffer CARD by "(A180)" (the end of
//    the deck ends the run), and CARD is then parsed as a free-format list that stops
//    silently at a bad value, a "/" or the end of CARD, the targets after that point
//    keeping their values;
//  - direct: one free-format list straight from the deck; lines without a value are
//    passed over, and the end of the deck or a bad value only ends the read;
//  - skipped: one line is read and nothing is taken from it (the end of the deck ends the
//    run).
// CARD is never cleared: it holds the last text a read put into it.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "records/fixed_text.hpp"
#include "records/io_values.hpp"

namespace conv {

using CardBuffer = FixedText<180>;

void read_whole_line(int unit, CardBuffer& CARD);

ReadResult parse_card(const CardBuffer& CARD, std::span<const Target> targets);
inline ReadResult parse_card(const CardBuffer& CARD, std::initializer_list<Target> targets) {
  return parse_card(CARD, std::span<const Target>(targets.begin(), targets.size()));
}

ReadResult read_direct(int unit, std::span<const Target> targets);
inline ReadResult read_direct(int unit, std::initializer_list<Target> targets) {
  return read_direct(unit, std::span<const Target>(targets.begin(), targets.size()));
}

void skip_line(int unit);

// Cuts CARD into texts by a fixed-column layout such as "(A4,A56)".
void cut_card(const CardBuffer& CARD, std::string_view layout, std::initializer_list<Target> targets);

}  // namespace conv
