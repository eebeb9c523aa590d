#include "main_model/sections.hpp"

namespace conv {

void convert_nodes_and_masses(MainModelState&) {}

}  // namespace conv
