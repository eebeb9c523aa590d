#include "main_model/sections.hpp"

namespace conv {

void convert_beams(MainModelState&) {}

}  // namespace conv
