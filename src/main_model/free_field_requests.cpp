// The output requests of the free-field companion files (".FFO", ".FLO", ".FRO"): for each
// response kind with requests, the V5 response name and the V6 keyword "FF" + kind code +
// side letter with the count, then one V5 and one V6 line per request line of the file.
#include "main_model/free_field_requests.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "cards/keyword_lines.hpp"
#include "cards/request_lines.hpp"
#include "main_model/model_line_reads.hpp"
#include "records/deck_line_reads.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// The last three characters of a request keyword.
constexpr std::string_view kLeftSide = "L  ";
constexpr std::string_view kRightSide = "R  ";

// The kind codes of the four response kinds, the middle of the request keywords.
using KindCodes = Table<FixedText<3>, 4>;

// The names and kind codes of the four response kinds; the stress requests may have
// replaced the names, so both are set again before each side's requests.
void set_response_names(MainModelState& s, KindCodes& RESP3) {
  s.companions.RESPNAME(1) = "ACCELERATION";
  s.companions.RESPNAME(2) = "VELOCITY";
  s.companions.RESPNAME(3) = "DISPLACEMENT";
  s.companions.RESPNAME(4) = "STRESS";
  RESP3(1) = "ACC";
  RESP3(2) = "VEL";
  RESP3(3) = "DSP";
  RESP3(4) = "STR";
}

// Reads the next request line of kind `kind` from `unit` into N, S and the flags. There is
// no end branch: a companion file that ends here ends the run.
void read_request_line(MainModelState& s, FreeFieldRequest& r, int kind, int unit) {
  // A unit that the driver did not open reads like a file at its end.
  if (!unit_is_open(unit)) fail_io(kErrEndOfFile, unit);
  read_whole_line(unit, s.CARD);
  parse_card(s, {r.N, r.F(1), r.F(2), r.F(3), r.F(4), r.F(5), r.F(6), r.F(7), r.F(8), r.F(9), r.F(10)});
  if (kind == kDisplacement) {
    parse_card(s, {r.N, r.S, r.F(1), r.F(2), r.F(3), r.F(4), r.F(5), r.F(6)});
  }
  for (int i = 1; i <= 10; ++i) r.F(i) = limited_flag(r.F(i));
}

// The V5 and the V6 line of the request just read.
void write_request_lines(const MainModelState& s, const FreeFieldRequest& r, int kind, bool left_side) {
  RequestFlags flags{};
  for (int i = 1; i <= 10; ++i) flags[static_cast<std::size_t>(i - 1)] = r.F(i);
  if (kind == kStress) {
    // The last digit: the largest of f7 to f9 on the left side, 1 on the right.
    const std::int32_t last = left_side ? std::max({r.F(7), r.F(8), r.F(9)}) : 1;
    write_v5_stress_line(s.units.IOUT5, r.N, flags, last);
    write_v6_stress_line(s.units.IOUT6, r.N, flags, last);
    return;
  }
  write_v5_request_line(s.units.IOUT5, kind, r.N, r.S, flags);
  write_v6_request_line(s.units.IOUT6, kind, r.N, r.S, flags, V6RequestEnd::after_groups);
}

// The block of one response kind for one side: the V5 response name, the V6 keyword with
// the count, and `count` requests read from `unit`.
void write_request_block(MainModelState& s, FreeFieldRequest& request, const KindCodes& RESP3,
                         int kind, std::int32_t count, bool left_side, int unit) {
  write_layout(s.units.IOUT5, "(A)", {s.companions.RESPNAME(kind)});
  const std::string keyword =
      "FF" + std::string(RESP3(kind).view()) + std::string(left_side ? kLeftSide : kRightSide);
  write_keyword_line(s.units.IOUT6, keyword, count);
  for (std::int32_t i = 1; i <= count; ++i) {
    read_request_line(s, request, kind, unit);
    write_request_lines(s, request, kind, left_side);
  }
}

}  // namespace

void write_left_free_field_requests(MainModelState& s, FreeFieldRequest& request) {
  KindCodes RESP3{"RESP3"};
  set_response_names(s, RESP3);
  const int unit = s.IBAL == 1 ? s.companions.OO(kCompanionFfo) : s.companions.OO(kCompanionFlo);
  for (int kind = 1; kind <= 4; ++kind) {
    // Only the companion file of the balance mode gave counts; the other row holds 0.
    const std::int32_t count =
        std::max(s.companions.KFOUT(kCompanionFfo, kind), s.companions.KFOUT(kCompanionFlo, kind));
    if (count >= 1) write_request_block(s, request, RESP3, kind, count, true, unit);
  }
}

void write_right_free_field_requests(MainModelState& s, FreeFieldRequest& request) {
  KindCodes RESP3{"RESP3"};
  set_response_names(s, RESP3);
  bool right_requests = false;
  bool main_model_requests = false;
  for (int kind = 1; kind <= 4; ++kind) {
    if (s.companions.KFOUT(kCompanionFro, kind) >= 1) right_requests = true;
    if (s.companions.K4(kind) >= 1) main_model_requests = true;
  }
  if (!right_requests) return;
  // With requests of the main model every kind gets its block, with the count 0 where the
  // ".FRO" has none.
  for (int kind = 1; kind <= 4; ++kind) {
    if (s.companions.KFOUT(kCompanionFro, kind) >= 1 || main_model_requests) {
      write_request_block(s, request, RESP3, kind, s.companions.KFOUT(kCompanionFro, kind), false,
                          s.companions.OO(kCompanionFro));
    }
  }
}

void write_v5_closing_line(MainModelState& s) { write_layout(s.units.IOUT5, "(I5)", {0}); }

}  // namespace conv
