#include "main_model/sections.hpp"

namespace conv {

void write_boundary_lists(MainModelState&) {}

}  // namespace conv
