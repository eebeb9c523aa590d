#include "main_model/sections.hpp"

namespace conv {

void write_spring_material_table(MainModelState&) {}

}  // namespace conv
