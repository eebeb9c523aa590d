// Property control (the deck line after the boundary lists) and output control (the second
// lines of the companion files). Each fills the 20 values of its table PRVAL, from zeros,
// and writes them to the V5 deck in "(8F10.4)" lines and to the V6 deck after its keyword
// line.
#include <algorithm>
#include <vector>

#include "cards/card_rows.hpp"
#include "cards/rule_constants.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/diagnostic_place.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

constexpr int kValuesPerV5Line = 8;
constexpr int kV5Lines = 3;
constexpr int kPropertyValuesPerV6Line = 11;
constexpr int kOutputValuesPerV6Line = 10;

// The property-control or the output-control values.
constexpr int kMaxControlValues = 20;
using ControlValues = Table<double, kMaxControlValues>;

// Output-control defaults for values that the output-values card gives as zero, besides
// kDefaultFfr1.
constexpr double kDefaultFfr2 = 50.0;
constexpr std::int32_t kDefaultFfi = 300;

// PRVAL(1) to PRVAL(count) as targets of a read. PRVAL holds 20 values: a count above 20
// ends the run at index 21 with the error naming PRVAL.
std::vector<Target> control_value_targets(ControlValues& PRVAL, std::int32_t count) {
  std::vector<Target> targets;
  for (std::int32_t i = 1; i <= count; ++i) targets.emplace_back(PRVAL(i));
  return targets;
}

// PRVAL(first) to PRVAL(last) as values of a write; none when last < first. A line that
// would hold value 21 ends the run with the error naming PRVAL as it is built.
std::vector<Value> control_values(const ControlValues& PRVAL, int first, int last) {
  std::vector<Value> values;
  for (int i = first; i <= last; ++i) values.emplace_back(PRVAL(i));
  return values;
}

// The first `count` values of PRVAL to the V5 deck, eight to a line, at most three lines.
void write_v5_control_values(const MainModelState& s, const ControlValues& PRVAL, int count) {
  for (int line = 1; line <= kV5Lines; ++line) {
    const int first = kValuesPerV5Line * (line - 1) + 1;
    if (count < first) break;
    const int last = std::min(count, kValuesPerV5Line * line);
    write_layout(s.units.IOUT5, "(8F10.4)", control_values(PRVAL, first, last));
  }
}

// The "+" lines of the first `count` values of PRVAL, `per_line` to a line, each line
// written by `layout` ("+" and the values).
void write_v6_control_values(const MainModelState& s, const ControlValues& PRVAL, int count,
                             int per_line, std::string_view layout) {
  for (int first = 1; first <= count; first += per_line) {
    std::vector<Value> values{Value("+")};
    const std::vector<Value> line_values =
        control_values(PRVAL, first, std::min(count, first + per_line - 1));
    values.insert(values.end(), line_values.begin(), line_values.end());
    write_layout(s.units.IOUT6, layout, values);
  }
}

// The companion files of the balance mode, by their position in OO and NOVAL.
std::vector<int> companions_of_balance_mode(const MainModelState& s) {
  if (s.IBAL == 1) return {1, kCompanionMmo};
  return {2, 3, kCompanionMmo};
}

}  // namespace

void write_property_control(MainModelState& s) {
  ControlValues PRVAL{"PRVAL"};
  read_whole_line(s);
  parse_card(s, control_value_targets(PRVAL, kMaxControlValues));

  // A count above 20 ends the run at the "+" line that would hold value 21.
  write_layout(
      s.units.IOUT6, "(A8,2I8,4F8.3,2I8)",
      {"PROPCTRL", 0, s.counts.NPROP, 5.0, s.counts.RB7, s.counts.RB7, s.counts.RB7, 1, 0});
  write_v6_control_values(s, PRVAL, s.counts.NPROP, kPropertyValuesPerV6Line, "(A1,7X,11F8.4)");
  write_v5_control_values(s, PRVAL, s.counts.NPROP);
}

void write_output_control(MainModelState& s) {
  // A later file overwrites the positions its line gives and leaves the others. A count
  // above 20 ends the run at that file's second line, before "OPCTRL", whether or not the
  // line is there; so no count above 20 reaches the writes below.
  // The count comes from the file's first line, which the diagnostic of a count above 20
  // names.
  ControlValues PRVAL{"PRVAL"};
  for (int k : companions_of_balance_mode(s)) {
    if (s.companions.NOVAL(k) < 1) continue;
    std::vector<Target> targets;
    naming_value_origin(
        {kErrBounds},
        [&s, k] {
          return "the count of output-control values on " + line_of_unit({s.companions.OO(k), 1});
        },
        [&] { targets = control_value_targets(PRVAL, s.companions.NOVAL(k)); });
    if (!read_companion_line(s, s.companions.OO(k))) continue;
    parse_card(s, targets);
  }

  const std::int32_t NOMAX = std::max(
      {s.companions.NOVAL(1), s.companions.NOVAL(2), s.companions.NOVAL(3), s.companions.NOVAL(4)});
  write_layout(s.units.IOUT6, "(A8,9I8)", {"OPCTRL  ", 2, 0, 0, 0, 0, NOMAX, 1, 0, 0});
  if (NOMAX < 1) return;

  // The output-values card holds FFR1 and FFR2 with four decimals; the V6 deck gets them as
  // rounded there.
  read_output_values_card(s.LINE, s.companions.FFR1, s.companions.FFR2, s.companions.FFI);
  if (s.companions.FFR1 == 0.0) s.companions.FFR1 = kDefaultFfr1;
  if (s.companions.FFR2 == 0.0) s.companions.FFR2 = kDefaultFfr2;
  if (s.companions.FFI == 0) s.companions.FFI = kDefaultFfi;
  write_layout(s.units.IOUT6, "(A1,7X,2F16.7,I8)",
               {"+", s.companions.FFR1, s.companions.FFR2, s.companions.FFI});

  // The "+" line holds ten values; more than ten go on further "+" lines of ten.
  write_v6_control_values(s, PRVAL, NOMAX, kOutputValuesPerV6Line, "(A1,7X,10F8.4)");
  write_v5_control_values(s, PRVAL, NOMAX);
}

}  // namespace conv
