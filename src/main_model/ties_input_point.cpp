#include "main_model/sections.hpp"

namespace conv {

void write_ties_and_input_point(MainModelState&) {}

}  // namespace conv
