#include "main_model/sections.hpp"

namespace conv {

void convert_springs_and_fourth_group(MainModelState&) {}
void convert_voids(MainModelState&) {}

}  // namespace conv
