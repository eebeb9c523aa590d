#include "main_model/sections.hpp"

namespace conv {

void convert_solids(MainModelState&) {}

}  // namespace conv
