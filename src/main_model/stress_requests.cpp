#include "main_model/sections.hpp"

namespace conv {

void write_stress_requests(MainModelState&) {}

}  // namespace conv
