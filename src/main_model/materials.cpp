#include "main_model/sections.hpp"

namespace conv {

void convert_materials(MainModelState&) {}

}  // namespace conv
