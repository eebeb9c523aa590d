// The output requests of the free-field companion files and the closing line of the V5 deck,
// the steps that end the main-model conversion around the right soil column.
#pragma once

#include "main_model/main_model_state.hpp"

namespace conv {

// The request blocks of the ".FFO" (BALANCE) or the ".FLO" (UNBALANCE) under the left
// keywords "FFACCL" to "FFSTRL".
void write_left_free_field_requests(MainModelState& s);

// The request blocks of the ".FRO" under the right keywords "FFACCR" to "FFSTRR".
void write_right_free_field_requests(MainModelState& s);

// The last line of the V5 deck: 0 in a 5-column field.
void write_v5_closing_line(MainModelState& s);

}  // namespace conv
