// The output requests of the free-field companion files and the closing line of the V5 deck,
// the steps that end the main-model conversion around the right soil column.
#pragma once

#include <cstdint>

#include "main_model/main_model_state.hpp"
#include "records/table.hpp"

namespace conv {

// One request line of a free-field companion file: the point number N, the second integer S
// of a DISPLACEMENT line and the flags f1 to f10. They start at 0 and keep their values from
// one request line to the next, from the left side's requests on to the right side's.
struct FreeFieldRequest {
  std::int32_t N = 0;
  std::int32_t S = 0;
  Table<std::int32_t, 10> F{"F"};
};

// The request blocks of the ".FFO" (BALANCE) or the ".FLO" (UNBALANCE) under the left
// keywords "FFACCL" to "FFSTRL".
void write_left_free_field_requests(MainModelState& s, FreeFieldRequest& request);

// The request blocks of the ".FRO" under the right keywords "FFACCR" to "FFSTRR".
void write_right_free_field_requests(MainModelState& s, FreeFieldRequest& request);

// The last line of the V5 deck: 0 in a 5-column field.
void write_v5_closing_line(MainModelState& s);

}  // namespace conv
