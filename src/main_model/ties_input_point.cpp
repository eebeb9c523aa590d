// Two short V6 blocks after the spring material table: "MPC", which ties the two nodes of
// every beam-node pair in degrees of freedom 1 to 3, and "IPPONT", the input-point node.
#include <cstdint>

#include "cards/keyword_lines.hpp"
#include "main_model/node_number_set.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// Drops every pair whose first node already stands as the first node of an earlier pair
// (column 1 set to 0) and returns the number of pairs that get ties: those whose first
// node is not 0 afterwards. The earlier first nodes are taken as they stand, so once a
// pair is dropped its 0 counts among them; a pair whose first node is 0 as read gets no
// ties and is not counted.
std::int32_t drop_repeated_first_nodes(MainModelState& s, std::int32_t pairs) {
  std::int32_t tied = 0;
  NodeNumberSet earlier_first_nodes;
  for (std::int32_t i = 1; i <= pairs; ++i) {
    if (earlier_first_nodes.contains(s.scratch.MPC(i, 1))) s.scratch.MPC(i, 1) = 0;
    earlier_first_nodes.insert(s.scratch.MPC(i, 1));
    if (s.scratch.MPC(i, 1) != 0) tied += 1;
  }
  return tied;
}

void write_beam_node_ties(MainModelState& s) {
  // Rows 2t - 1 and 2t hold the two node pairs of beam t; 2 x NBEAM wraps as a 32-bit
  // integer.
  const auto pairs = static_cast<std::int32_t>(2LL * s.counts.NBEAM);
  // The number of beam-node pairs that get ties.
  const std::int32_t NTIE = drop_repeated_first_nodes(s, pairs);
  write_keyword_line(s.units.IOUT6, "MPC", static_cast<std::int32_t>(3LL * NTIE));
  static const RecordLayout kTieLine("(4I8)");
  for (std::int32_t i = 1; i <= pairs; ++i) {
    const std::int32_t first = s.scratch.MPC(i, 1);
    if (first == 0) continue;
    const std::int32_t second = s.scratch.MPC(i, 2);
    for (std::int32_t freedom = 1; freedom <= 3; ++freedom) {
      write_layout(s.units.IOUT6, kTieLine, {second, freedom, first, freedom});
    }
  }
}

// The kind of the input point follows RFLAG (1) and X9 (3); both tests are exact, and a
// point that meets neither gets its keyword line alone.
void write_input_point(MainModelState& s) {
  const std::int32_t one = 1;
  write_keyword_line(s.units.IOUT6, "IPPONT", one);
  static const RecordLayout kInputPointLine("(3I8)");
  if (s.wave_card.RFLAG == 1.0) {
    write_layout(s.units.IOUT6, kInputPointLine, {one, s.nodes.IPN, one});
  }
  if (s.wave_card.X9 == 1.0) {
    write_layout(s.units.IOUT6, kInputPointLine, {one, s.nodes.IPN, std::int32_t{3}});
  }
}

}  // namespace

void write_ties_and_input_point(MainModelState& s) {
  if (s.counts.NBEAM >= 1) write_beam_node_ties(s);
  if (s.nodes.IPN >= 1) write_input_point(s);
}

}  // namespace conv
