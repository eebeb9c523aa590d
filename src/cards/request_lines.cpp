/*
 * Builds the request lines of both decks. Flags are read 1-based, folded three at a time by mx,
 * and placed into fixed digit groups: ACCELERATION uses ten flags and the other kinds six. Each
 * writer first takes the shared vector from line_values, which also empties it, then fills it and
 * writes it through a RecordLayout that is built once. So the vector's contents are only valid
 * until the next line starts.
 */
#include "cards/request_lines.hpp"

#include <algorithm>
#include <vector>

#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace conv {

namespace {

using V5Group = std::array<std::int32_t, 8>;
using V6Group = std::array<std::int32_t, 6>;

// The largest of three flags.
std::int32_t mx(std::int32_t a, std::int32_t b, std::int32_t c) { return std::max({a, b, c}); }

// Flag fi, 1-based.
std::int32_t flag(const RequestFlags& f, int i) { return f[static_cast<std::size_t>(i - 1)]; }

// The first and second digit group of the V5 line: ACCELERATION uses f1 to f10, VELOCITY and
// DISPLACEMENT f1 to f6.
std::array<V5Group, 2> v5_groups(int kind, const RequestFlags& f) {
  // For example, f3=0, f4=1 and f5=0 put 1 in the third digit. f2 lands in the seventh digit, and
  // the eighth digit is always 1.
  auto fl = [&f](int i) { return flag(f, i); };
  if (kind == kAcceleration) {
    return {V5Group{0, fl(1), mx(fl(3), fl(4), fl(5)), 0, 0, 0, fl(2), 1},
            V5Group{0, fl(6), mx(fl(8), fl(9), fl(10)), 0, 0, 0, fl(7), 1}};
  }
  // VELOCITY and DISPLACEMENT share these groups. Only the fifth digit varies, and the eighth is
  // 1.
  return {V5Group{0, 0, 0, 0, mx(fl(1), fl(2), fl(3)), 0, 0, 1},
          V5Group{0, 0, 0, 0, mx(fl(4), fl(5), fl(6)), 0, 0, 1}};
}

// The first and third digit group of the V6 line; the second is six zeros.
std::array<V6Group, 2> v6_groups(int kind, const RequestFlags& f) {
  auto fl = [&f](int i) { return flag(f, i); };
  if (kind == kAcceleration) {
    return {V6Group{0, fl(1), mx(fl(3), fl(4), fl(5)), 0, fl(2), 1},
            V6Group{0, fl(6), mx(fl(8), fl(9), fl(10)), 0, fl(7), 1}};
  }
  // In V6 the folded digit moves to the third of six places, and the last digit is 1.
  return {V6Group{0, 0, mx(fl(1), fl(2), fl(3)), 0, 0, 1}, V6Group{0, 0, mx(fl(4), fl(5), fl(6)), 0, 0, 1}};
}

// The values of the line in hand, emptied for each line. The storage lives as long as the
// run, so a line costs no allocation.
std::vector<Value>& line_values() {
  // Because the vector is static, clearing it keeps its capacity but drops the previous line's
  // values.
  static std::vector<Value> values;
  values.clear();
  return values;
}

template <std::size_t N>
void append(std::vector<Value>& values, const std::array<std::int32_t, N>& digits) {
  values.insert(values.end(), digits.begin(), digits.end());
}

void append_stress_flags(std::vector<Value>& values, const RequestFlags& f) {
  // Only f1 to f6 are taken for a stress line, whatever the flags beyond them hold.
  for (int i = 1; i <= 6; ++i) values.emplace_back(flag(f, i));
}

}  // namespace

// For example, 3 gives 1, 1 gives 1, 0 gives 0 and -2 gives -2.
std::int32_t limited_flag(std::int32_t flag) { return std::min(flag, std::int32_t{1}); }

void write_v5_request_line(int unit, int kind, std::int32_t N, std::int32_t S, const RequestFlags& f) {
  static const RecordLayout kPointLine("(I5,2(2X,8I1))");
  static const RecordLayout kDisplacementLine("(2I5,2(2X,8I1))");
  std::vector<Value>& values = line_values();
  values.emplace_back(N);
  // Only a V5 DISPLACEMENT line carries S. That is why kDisplacementLine has the one extra I5.
  if (kind == kDisplacement) values.emplace_back(S);
  for (const V5Group& group : v5_groups(kind, f)) append(values, group);
  write_layout(unit, kind == kDisplacement ? kDisplacementLine : kPointLine, values);
}

void write_v6_request_line(int unit, int kind, std::int32_t N, std::int32_t S, const RequestFlags& f,
                           V6RequestEnd end) {
  static const RecordLayout kRequestLine("(2I8,3(2X,6I1))");
  static const RecordLayout kRequestLineWithZeroField("(2I8,3(2X,6I1),I16.6)");
  const std::array<V6Group, 2> groups = v6_groups(kind, f);
  std::vector<Value>& values = line_values();
  values.emplace_back(N);
  // V6 always writes the second I8 field, holding 0 in place of S unless the kind is DISPLACEMENT.
  values.emplace_back(kind == kDisplacement ? S : 0);
  append(values, groups[0]);
  // The middle group is default-initialised, so its six digits are 0.
  append(values, V6Group{});
  append(values, groups[1]);
  if (end == V6RequestEnd::zero_field) {
    values.emplace_back(0);
    write_layout(unit, kRequestLineWithZeroField, values);
  } else {
    write_layout(unit, kRequestLine, values);
  }
}

void write_v5_stress_line(int unit, std::int32_t N, const RequestFlags& f, std::int32_t T) {
  static const RecordLayout kStressLine("(I5,4X,6I1,2X,3I1)");
  std::vector<Value>& values = line_values();
  values.emplace_back(N);
  append_stress_flags(values, f);
  // T, 0 and 0 fill the trailing 3I1 field after the six flag digits.
  values.insert(values.end(), {Value(T), Value(0), Value(0)});
  write_layout(unit, kStressLine, values);
}

void write_v6_stress_line(int unit, std::int32_t N, const RequestFlags& f, std::int32_t T) {
  // The six flags are taken in two rounds of I1, I2.2 and I3.3. For example, f2=5 prints "05" and
  // f3=7 prints "007".
  static const RecordLayout kStressLine("(I8,8X,2(2X,I1,I2.2,I3.3),I8)");
  std::vector<Value>& values = line_values();
  values.emplace_back(N);
  append_stress_flags(values, f);
  values.emplace_back(T);
  write_layout(unit, kStressLine, values);
}

}  // namespace conv
