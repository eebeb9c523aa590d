#include "main_model/sections.hpp"

namespace conv {

void convert_property_sets(MainModelState&) {}
void write_v5_property_rows(MainModelState&) {}

}  // namespace conv
