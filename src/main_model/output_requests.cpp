// The output requests of the ".MMO" companion file: per response kind its name line and one
// line per request in the V5 deck, and for acceleration, velocity and displacement a keyword
// line and one line per request in the V6 deck. Stress requests are kept in STR for the V6
// stress blocks written after the motion.
#include "cards/request_lines.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

constexpr int kFlags = 10;
constexpr int kStressFlags = 6;

// One request line of the ".MMO": the point number N (a node; an element for STRESS) and,
// for DISPLACEMENT, the second integer S; both keep their values from line to line, across
// the kinds. The flags f1 to f10 are NN(1) to NN(10).
struct RequestLine {
  std::int32_t N = 0;
  std::int32_t S = 0;
};

// Reads the next request line into N and the flags f1 to f10 (NN(1) to NN(10)); a line that
// cannot be read leaves CARD as it was, and the request repeats the line before.
// A DISPLACEMENT line is parsed once more into N, S and f1 to f6.
void read_request_line(MainModelState& s, RequestLine& line, int kind) {
  auto& NN = s.scratch.NN;
  read_companion_line(s, s.companions.OO(kCompanionMmo));

  parse_card(s, {line.N, NN(1), NN(2), NN(3), NN(4), NN(5), NN(6), NN(7), NN(8), NN(9), NN(10)});

  if (kind == kDisplacement) {
    parse_card(s, {line.N, line.S, NN(1), NN(2), NN(3), NN(4), NN(5), NN(6)});
  }

  for (int i = 1; i <= kFlags; ++i) NN(i) = limited_flag(NN(i));
}

RequestFlags flags_of_line(const MainModelState& s) {
  RequestFlags flags{};
  for (int i = 1; i <= kFlags; ++i) flags[static_cast<std::size_t>(i - 1)] = s.scratch.NN(i);
  return flags;
}

// The r-th stress request: its V5 line, and row r of STR.
void write_stress(MainModelState& s, const RequestLine& line, int r) {
  write_v5_stress_line(s.units.IOUT5, line.N, flags_of_line(s), 1);

  s.stress.STR(r, 1) = line.N;
  for (int i = 1; i <= kStressFlags; ++i) s.stress.STR(r, 1 + i) = s.scratch.NN(i);
  s.stress.STR(r, 8) = 1;
}

void convert_requests_of_kind(MainModelState& s, RequestLine& line, int kind) {
  const std::int32_t count = s.companions.K4(kind);
  if (count <= 0) return;

  static const RecordLayout kResponseName("(A)");
  write_layout(s.units.IOUT5, kResponseName, {s.companions.RESPNAME(kind)});
  // "ACCELE", "VELOCI", "DISPLA": the first six characters of the name.
  static const RecordLayout kKeywordLine("(A6,2X,I8)");
  if (kind != kStress) {
    write_layout(s.units.IOUT6, kKeywordLine, {s.companions.RESPNAME(kind), count});
  }

  for (std::int32_t r = 1; r <= count; ++r) {
    read_request_line(s, line, kind);
    if (kind == kStress) {
      write_stress(s, line, r);
      continue;
    }
    const RequestFlags flags = flags_of_line(s);
    write_v5_request_line(s.units.IOUT5, kind, line.N, line.S, flags);
    write_v6_request_line(s.units.IOUT6, kind, line.N, line.S, flags, V6RequestEnd::zero_field);
    s.scratch.NN.fill(0);
  }
}

}  // namespace

void write_output_requests(MainModelState& s) {
  // A look at the line after the first (or second) line: without one, no request is
  // converted, whatever the counts say.
  const int unit = s.companions.OO(kCompanionMmo);
  if (!read_companion_line(s, unit)) return;
  step_back(unit);
  const bool any_request = s.companions.K4(1) >= 1 || s.companions.K4(2) >= 1 ||
                           s.companions.K4(3) >= 1 || s.companions.K4(4) >= 1;
  if (!any_request) return;

  // The first request line has no line before it: the flags it does not give are 0, not
  // the nodes that the boundary lists left in the scratch row.
  for (int i = 1; i <= kFlags; ++i) s.scratch.NN(i) = 0;

  RequestLine line;
  for (int kind = kAcceleration; kind <= kStress; ++kind) convert_requests_of_kind(s, line, kind);
}

}  // namespace conv
