// The node cards of the main-model deck, the last lines the conversion reads: the V5
// "NODAL POINT" lines, the V6 "NODE" block and the V6 "CMASS" block of the nodes that carry
// a mass. On the way the coordinates go to XORD and YORD (by card position, with the last
// card of each node number in NODECARD) for the spring lengths, the input-point node to
// IPN, and the masses to MPC columns 4 and 5 and WV.
#include <cstdint>
#include <cstdlib>

#include "cards/keyword_lines.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/node_number_set.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

// The last digit of a node code as read, without its sign; a 6 counts as 0.
std::int32_t code_digit(std::int32_t code) {
  const auto digit = static_cast<std::int32_t>(std::llabs(static_cast<long long>(code)) % 10);
  return digit == 6 ? 0 : digit;
}

// The nodes of the fourth-group elements, MPC column 3 rows 1 to 2 x NGRP4, gathered once
// so that each node card of code digit 4 looks its number up at once.
NodeNumberSet fourth_group_nodes(const MainModelState& s) {
  NodeNumberSet nodes;
  const long long last_row = 2LL * s.counts.NGRP4;
  for (long long row = 1; row <= last_row; ++row) nodes.insert(s.scratch.MPC(row, 3));
  return nodes;
}

// The V6 node code of node n with code digit c: digit 4 gives 13 on a fourth-group node.
std::int32_t v6_node_code(const NodeNumberSet& fourth_group, std::int32_t c, std::int32_t n) {
  switch (c) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 13;
    case 4: return fourth_group.contains(n) ? 13 : 0;
    case 5: return 5;
    case 7: return 8;
    case 8: return 9;
    case 9: return 10;
    default: return 0;
  }
}

// The "CMASS" block of the NMASS mass entries: a code digit up to 3 puts the mass into the
// line's second and fourth fields; a higher digit writes zeros there and the mass on a "+"
// line of its own.
void write_mass_block(MainModelState& s, std::int32_t NMASS) {
  write_keyword_line(s.units.IOUT6, "CMASS", NMASS);
  static const RecordLayout kMassLine("(I8,3F16.7)");
  static const RecordLayout kMassContinuation("(A1,7X,F32.7)");
  for (std::int32_t m = 1; m <= NMASS; ++m) {
    const double mass = s.scratch.WV(m) * s.unit_system.UNITW;
    if (s.scratch.MPC(m, 5) <= 3) {
      write_layout(s.units.IOUT6, kMassLine, {s.scratch.MPC(m, 4), mass, 0.0, mass});
    } else {
      write_layout(s.units.IOUT6, kMassLine, {s.scratch.MPC(m, 4), 0.0, 0.0, 0.0});
      write_layout(s.units.IOUT6, kMassContinuation, {"+", mass});
    }
  }
}

}  // namespace

void convert_nodes_and_masses(MainModelState& s) {
  static const RecordLayout kSectionName("(A)");
  write_layout(s.units.IOUT5, kSectionName, {"NODAL POINT"});
  write_keyword_line(s.units.IOUT6, "NODE", s.counts.NNODE);

  s.nodes.IPN = 0;
  if (s.counts.NNODE <= 0) return;

  // Number of mass entries (MPC columns 4 and 5, WV), one per node card with a mass.
  std::int32_t NMASS = 0;

  const NodeNumberSet fourth_group = fourth_group_nodes(s);
  // The node number is not reset between cards: a card without one keeps the last.
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= s.counts.NNODE; ++i) {
    std::int32_t code = 0;
    double mass = 0.0;
    read_whole_line(s);
    parse_card(s, {n, s.nodes.XORD(i), s.nodes.YORD(i), code, mass});

    if (mass == 0.0) {
      static const RecordLayout kNodeLine("(I5,2F10.4,I5,F10.4)");
      write_layout(s.units.IOUT5, kNodeLine, {n, s.nodes.XORD(i), s.nodes.YORD(i), code, mass});
    } else {
      static const RecordLayout kMassNodeLine("(I5,2F10.4,I5,1P,E10.3,0P)");
      write_layout(s.units.IOUT5, kMassNodeLine, {n, s.nodes.XORD(i), s.nodes.YORD(i), code, mass});
    }

    // The spring lengths look the coordinates up by node number; a number outside the
    // coordinate table has none.
    if (n >= 1 && n <= kMaxItems) s.nodes.NODECARD(n) = i;

    if (code > 100) s.nodes.IPN = n;
    const std::int32_t c = code_digit(code);

    // A mass that is not a number is not 0.0 either, and makes an entry.
    if (mass != 0.0) {
      NMASS += 1;
      s.scratch.MPC(NMASS, 4) = n;
      s.scratch.MPC(NMASS, 5) = c;
      s.scratch.WV(NMASS) = mass;
    }

    static const RecordLayout kV6NodeLine("(I8,2F16.7,2I8)");
    write_layout(
        s.units.IOUT6, kV6NodeLine,
        {n, s.nodes.XORD(i), s.nodes.YORD(i), v6_node_code(fourth_group, c, n), std::int32_t{0}});
  }

  if (NMASS >= 1) write_mass_block(s, NMASS);
}

}  // namespace conv
