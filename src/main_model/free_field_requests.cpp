// The output requests of the free-field companion files (".FFO", ".FLO", ".FRO"): for each
// response kind with requests, the V5 response name and the V6 keyword "FF" + kind code +
// side letter with the count, then one V5 and one V6 line per request line of the file.
#include "main_model/free_field_requests.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "main_model/deck_lines.hpp"
#include "records/deck_lines.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// The last three characters of a request keyword.
constexpr std::string_view kLeftSide = "L  ";
constexpr std::string_view kRightSide = "R  ";

// The names and kind codes of the four response kinds; the stress requests may have
// replaced the names, so both are set again before each side's requests.
void set_response_names(MainModelState& s) {
  s.RESPNAME(1) = "ACCELERATION";
  s.RESPNAME(2) = "VELOCITY";
  s.RESPNAME(3) = "DISPLACEMENT";
  s.RESPNAME(4) = "STRESS";
  s.RESP3(1) = "ACC";
  s.RESP3(2) = "VEL";
  s.RESP3(3) = "DSP";
  s.RESP3(4) = "STR";
}

std::int32_t largest_of(std::int32_t a, std::int32_t b, std::int32_t c) { return std::max({a, b, c}); }

// Reads the next request line of kind `kind` from `unit` into N, S and the flags. There is
// no end branch: a companion file that ends here ends the run.
void read_request_line(MainModelState& s, int kind, int unit) {
  MainModelState::FreeFieldRequest& r = s.FFREQ;
  // A unit that the driver did not open reads like a file at its end.
  if (!unit_is_open(unit)) fail_io(kErrEndOfFile, unit);
  read_whole_line(unit, s.CARD);
  parse_card(s, {r.N, r.F(1), r.F(2), r.F(3), r.F(4), r.F(5), r.F(6), r.F(7), r.F(8), r.F(9), r.F(10)});
  if (kind == kDisplacement) {
    parse_card(s, {r.N, r.S, r.F(1), r.F(2), r.F(3), r.F(4), r.F(5), r.F(6)});
  }
  for (int i = 1; i <= 10; ++i) {
    if (r.F(i) > 1) r.F(i) = 1;
  }
}

// The V5 and the V6 line of the request just read.
void write_request_lines(MainModelState& s, int kind, bool left_side) {
  const MainModelState::FreeFieldRequest& r = s.FFREQ;
  auto f = [&r](int i) { return r.F(i); };
  switch (kind) {
    case kAcceleration: {
      const std::int32_t first = largest_of(f(3), f(4), f(5));
      const std::int32_t second = largest_of(f(8), f(9), f(10));
      write_layout(s.IOUT5, "(I5,2(2X,8I1))",
                   {r.N, 0, f(1), first, 0, 0, 0, f(2), 1, 0, f(6), second, 0, 0, 0, f(7), 1});
      write_layout(s.IOUT6, "(2I8,3(2X,6I1))",
                   {r.N, 0, 0, f(1), first, 0, f(2), 1, 0, 0, 0, 0, 0, 0, 0, f(6), second, 0, f(7), 1});
      break;
    }
    case kVelocity: {
      const std::int32_t first = largest_of(f(1), f(2), f(3));
      const std::int32_t second = largest_of(f(4), f(5), f(6));
      write_layout(s.IOUT5, "(I5,2(2X,8I1))",
                   {r.N, 0, 0, 0, 0, first, 0, 0, 1, 0, 0, 0, 0, second, 0, 0, 1});
      write_layout(s.IOUT6, "(2I8,3(2X,6I1))",
                   {r.N, 0, 0, 0, first, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, second, 0, 0, 1});
      break;
    }
    case kDisplacement: {
      const std::int32_t first = largest_of(f(1), f(2), f(3));
      const std::int32_t second = largest_of(f(4), f(5), f(6));
      write_layout(s.IOUT5, "(2I5,2(2X,8I1))",
                   {r.N, r.S, 0, 0, 0, 0, first, 0, 0, 1, 0, 0, 0, 0, second, 0, 0, 1});
      write_layout(s.IOUT6, "(2I8,3(2X,6I1))",
                   {r.N, r.S, 0, 0, first, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, second, 0, 0, 1});
      break;
    }
    case kStress: {
      // The last digit: the largest of f7 to f9 on the left side, 1 on the right.
      const std::int32_t last = left_side ? largest_of(f(7), f(8), f(9)) : 1;
      write_layout(s.IOUT5, "(I5,4X,6I1,2X,3I1)",
                   {r.N, f(1), f(2), f(3), f(4), f(5), f(6), last, 0, 0});
      write_layout(s.IOUT6, "(I8,8X,2(2X,I1,I2.2,I3.3),I8)",
                   {r.N, f(1), f(2), f(3), f(4), f(5), f(6), last});
      break;
    }
  }
}

// The block of one response kind for one side: the V5 response name, the V6 keyword with
// the count, and `count` requests read from `unit`.
void write_request_block(MainModelState& s, int kind, std::int32_t count, bool left_side, int unit) {
  write_layout(s.IOUT5, "(A)", {s.RESPNAME(kind)});
  const std::string keyword =
      "FF" + std::string(s.RESP3(kind).view()) + std::string(left_side ? kLeftSide : kRightSide);
  write_layout(s.IOUT6, "(A8,I8)", {std::string_view(keyword), count});
  for (std::int32_t i = 1; i <= count; ++i) {
    read_request_line(s, kind, unit);
    write_request_lines(s, kind, left_side);
  }
}

}  // namespace

void write_left_free_field_requests(MainModelState& s) {
  set_response_names(s);
  const int unit = s.IBAL == 1 ? s.OO(kCompanionFfo) : s.OO(kCompanionFlo);
  for (int kind = 1; kind <= 4; ++kind) {
    // Only the companion file of the balance mode gave counts; the other row holds 0.
    const std::int32_t count = std::max(s.KFOUT(kCompanionFfo, kind), s.KFOUT(kCompanionFlo, kind));
    if (count >= 1) write_request_block(s, kind, count, true, unit);
  }
}

void write_right_free_field_requests(MainModelState& s) {
  set_response_names(s);
  bool right_requests = false;
  bool main_model_requests = false;
  for (int kind = 1; kind <= 4; ++kind) {
    if (s.KFOUT(kCompanionFro, kind) >= 1) right_requests = true;
    if (s.K4(kind) >= 1) main_model_requests = true;
  }
  if (!right_requests) return;
  // With requests of the main model every kind gets its block, with the count 0 where the
  // ".FRO" has none.
  for (int kind = 1; kind <= 4; ++kind) {
    if (s.KFOUT(kCompanionFro, kind) >= 1 || main_model_requests) {
      write_request_block(s, kind, s.KFOUT(kCompanionFro, kind), false, s.OO(kCompanionFro));
    }
  }
}

void write_v5_closing_line(MainModelState& s) { write_layout(s.IOUT5, "(I5)", {0}); }

}  // namespace conv
