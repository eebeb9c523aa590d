// The V6 stress blocks of the main model's stress requests, kept in STR in ".MMO" order.
// Element numbers run by group in the order of count card A (solids, beams, springs, fourth
// group); each request goes to the block of its element's group, the fourth group to the
// spring block.
#include <array>

#include "cards/keyword_lines.hpp"
#include "cards/request_lines.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

constexpr int kSolids = 1;
constexpr int kBeams = 2;
constexpr int kSprings = 3;
constexpr int kFourthGroup = 4;
constexpr int kGroupColumn = 9;

// Puts each request whose element lies in a group's range into that group (STR column 9)
// and counts the requests of each group in NN(1) to NN(4).
void assign_groups(MainModelState& s, std::int32_t nstr) {
  const std::array<std::int32_t, 4> group_sizes = {s.counts.NSOL, s.counts.NBEAM, s.counts.NSPRG,
                                                   s.counts.NGRP4};
  std::int32_t lower = 0;
  for (int g = kSolids; g <= kFourthGroup; ++g) {
    // The upper bound grows as a 32-bit integer, wrapping as the deck's integers wrap.
    const std::int32_t upper =
        static_cast<std::int32_t>(static_cast<long long>(lower) + group_sizes[static_cast<std::size_t>(g - 1)]);
    for (std::int32_t r = 1; r <= nstr; ++r) {
      const std::int32_t element = s.stress.STR(r, 1);
      if (lower < element && element <= upper) s.stress.STR(r, kGroupColumn) = g;
    }
    lower = upper;
    for (std::int32_t r = 1; r <= nstr; ++r) {
      if (s.stress.STR(r, kGroupColumn) == g) ++s.scratch.NN(g);
    }
  }
}

void write_request_line(const MainModelState& s, int block, std::int32_t r) {
  auto f = [&s, r](int i) { return s.stress.STR(r, 1 + i); };
  const std::int32_t element = s.stress.STR(r, 1);
  const std::int32_t last = s.stress.STR(r, 8);
  switch (block) {
    case kSolids:
      write_v6_stress_line(s.units.IOUT6, element, {f(1), f(2), f(3), f(4), f(5), f(6)}, last);
      break;
    case kBeams: {
      static const RecordLayout kBeamLine("(I8,8X,2X,I2.2,4I1,I16)");
      write_layout(s.units.IOUT6, kBeamLine, {element, f(3), f(4), f(5), f(6), 0, last});
      break;
    }
    default: {
      static const RecordLayout kSpringLine("(I8,8X,2X,I1,2I2.2,I1,I16)");
      write_layout(s.units.IOUT6, kSpringLine, {element, f(5), f(6), f(3), 0, last});
      break;
    }
  }
}

bool belongs_to_block(std::int32_t group, int block) {
  if (block == kSprings) return group == kSprings || group == kFourthGroup;
  return group == block;
}

void write_block(const MainModelState& s, int block, const char* keyword, std::int32_t nstr) {
  const std::int32_t count = s.scratch.NN(block);
  if (count == 0) return;
  write_keyword_line(s.units.IOUT6, keyword, count);
  for (std::int32_t r = 1; r <= nstr; ++r) {
    if (belongs_to_block(s.stress.STR(r, kGroupColumn), block)) write_request_line(s, block, r);
  }
}

}  // namespace

void write_stress_requests(MainModelState& s) {
  const std::int32_t NSTR = s.companions.K4(4);
  if (NSTR <= 0) return;

  for (int g = kSolids; g <= kFourthGroup; ++g) s.scratch.NN(g) = 0;
  assign_groups(s, NSTR);
  // The fourth group is written in the spring block.
  s.scratch.NN(kSprings) += s.scratch.NN(kFourthGroup);

  write_block(s, kSolids, "STSOLD", NSTR);
  write_block(s, kBeams, "STBEAM", NSTR);
  write_block(s, kSprings, "STSPRG", NSTR);
}

}  // namespace conv
