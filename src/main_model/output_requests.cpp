#include "main_model/sections.hpp"

namespace conv {

void write_output_requests(MainModelState&) {}

}  // namespace conv
