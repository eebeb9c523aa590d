// The output requests of the ".MMO" companion file: per response kind its name line and one
// line per request in the V5 deck, and for acceleration, velocity and displacement a keyword
// line and one line per request in the V6 deck. Stress requests are kept in STR for the V6
// stress blocks written after the motion.
#include <algorithm>
#include <array>
#include <vector>

#include "main_model/deck_lines.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

constexpr int kFlags = 10;
constexpr int kStressFlags = 6;

std::int32_t mx(std::int32_t a, std::int32_t b, std::int32_t c) { return std::max({a, b, c}); }

void set_group(Table<std::int32_t, 8>& group, const std::array<std::int32_t, 8>& digits) {
  for (int i = 1; i <= 8; ++i) group(i) = digits[static_cast<std::size_t>(i - 1)];
}

void append_group(std::vector<Value>& values, const Table<std::int32_t, 8>& group) {
  for (int i = 1; i <= 8; ++i) values.emplace_back(group(i));
}

// Reads the next request line into N and the flags f1 to f10 (NN(1) to NN(10)); a line that
// cannot be read leaves CARD as it was, and the request repeats the line before.
// A DISPLACEMENT line is parsed once more into N, S and f1 to f6.
void read_request_line(MainModelState& s, int kind) {
  read_companion_line(s, s.OO(kCompanionMmo));

  std::vector<Target> targets{Target(s.N)};
  for (int i = 1; i <= kFlags; ++i) targets.emplace_back(s.NN(i));
  parse_card(s, targets);

  if (kind == kDisplacement) {
    parse_card(s, {s.N, s.S, s.NN(1), s.NN(2), s.NN(3), s.NN(4), s.NN(5), s.NN(6)});
  }

  // A flag is a switch: above 1 it becomes 1; 0 and negative flags stay.
  for (int i = 1; i <= kFlags; ++i) s.NN(i) = std::min(s.NN(i), 1);
}

void write_acceleration(MainModelState& s) {
  auto f = [&s](int i) { return s.NN(i); };
  const std::int32_t first_mx = mx(f(3), f(4), f(5));
  const std::int32_t second_mx = mx(f(8), f(9), f(10));
  set_group(s.F5A, {0, f(1), first_mx, 0, 0, 0, f(2), 1});
  set_group(s.F5B, {0, f(6), second_mx, 0, 0, 0, f(7), 1});

  std::vector<Value> v5{Value(s.N)};
  append_group(v5, s.F5A);
  append_group(v5, s.F5B);
  write_layout(s.IOUT5, "(I5,2(2X,8I1))", v5);

  write_layout(s.IOUT6, "(2I8,3(2X,6I1),I16.6)",
               {s.N, 0,
                0, f(1), first_mx, 0, f(2), 1,
                0, 0, 0, 0, 0, 0,
                0, f(6), second_mx, 0, f(7), 1,
                0});
}

// VELOCITY (f7 to f10 are read but unused) and DISPLACEMENT, which adds S after N.
void write_velocity_or_displacement(MainModelState& s, int kind) {
  auto f = [&s](int i) { return s.NN(i); };
  const std::int32_t first_mx = mx(f(1), f(2), f(3));
  const std::int32_t second_mx = mx(f(4), f(5), f(6));
  set_group(s.F5A, {0, 0, 0, 0, first_mx, 0, 0, 1});
  set_group(s.F5B, {0, 0, 0, 0, second_mx, 0, 0, 1});

  std::vector<Value> v5{Value(s.N)};
  if (kind == kDisplacement) v5.emplace_back(s.S);
  append_group(v5, s.F5A);
  append_group(v5, s.F5B);
  write_layout(s.IOUT5, kind == kDisplacement ? "(2I5,2(2X,8I1))" : "(I5,2(2X,8I1))", v5);

  const std::int32_t second_integer = (kind == kDisplacement) ? s.S : 0;
  write_layout(s.IOUT6, "(2I8,3(2X,6I1),I16.6)",
               {s.N, second_integer,
                0, 0, first_mx, 0, 0, 1,
                0, 0, 0, 0, 0, 0,
                0, 0, second_mx, 0, 0, 1,
                0});
}

// The r-th stress request: its V5 line, and row r of STR.
void write_stress(MainModelState& s, int r) {
  std::vector<Value> v5{Value(s.N)};
  for (int i = 1; i <= kStressFlags; ++i) v5.emplace_back(s.NN(i));
  v5.insert(v5.end(), {Value(1), Value(0), Value(0)});
  write_layout(s.IOUT5, "(I5,4X,6I1,2X,3I1)", v5);

  s.STR(r, 1) = s.N;
  for (int i = 1; i <= kStressFlags; ++i) s.STR(r, 1 + i) = s.NN(i);
  s.STR(r, 8) = 1;
}

void convert_requests_of_kind(MainModelState& s, int kind) {
  const std::int32_t count = s.K4(kind);
  if (count <= 0) return;

  write_layout(s.IOUT5, "(A)", {s.RESPNAME(kind)});
  // "ACCELE", "VELOCI", "DISPLA": the first six characters of the name.
  if (kind != kStress) write_layout(s.IOUT6, "(A6,2X,I8)", {s.RESPNAME(kind), count});

  for (std::int32_t r = 1; r <= count; ++r) {
    s.F5A.fill(0);
    s.F5B.fill(0);
    read_request_line(s, kind);
    if (kind == kStress) {
      write_stress(s, r);
      continue;
    }
    if (kind == kAcceleration) {
      write_acceleration(s);
    } else {
      write_velocity_or_displacement(s, kind);
    }
    s.NN.fill(0);
  }
}

}  // namespace

void write_output_requests(MainModelState& s) {
  // A look at the line after the first (or second) line: without one, no request is
  // converted, whatever the counts say.
  const int unit = s.OO(kCompanionMmo);
  if (!read_companion_line(s, unit)) return;
  step_back(unit);
  const bool any_request = s.K4(1) >= 1 || s.K4(2) >= 1 || s.K4(3) >= 1 || s.K4(4) >= 1;
  if (!any_request) return;

  // The first request line has no line before it: the flags it does not give are 0, not
  // the nodes that the boundary lists left in the scratch row.
  for (int i = 1; i <= kFlags; ++i) s.NN(i) = 0;

  for (int kind = kAcceleration; kind <= kStress; ++kind) convert_requests_of_kind(s, kind);
}

}  // namespace conv
