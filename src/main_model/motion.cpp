#include "main_model/sections.hpp"

namespace conv {

void write_motion(MainModelState&) {}

}  // namespace conv
