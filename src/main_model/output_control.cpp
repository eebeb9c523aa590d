#include "main_model/sections.hpp"

namespace conv {

void write_property_control(MainModelState&) {}
void write_output_control(MainModelState&) {}

}  // namespace conv
