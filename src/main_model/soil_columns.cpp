#include "main_model/sections.hpp"

namespace conv {

void write_free_field_part(MainModelState&) {}

}  // namespace conv
