/*
 * Writes a ruler's text as one whole line through the "(A)" layout.
 */
#include "cards/rulers.hpp"

#include "records/layout.hpp"

namespace conv {

void write_ruler(int unit, std::string_view ruler) { write_layout(unit, "(A)", {ruler}); }

void write_column_ruler(int unit) { write_ruler(unit, kColumnRuler); }

}  // namespace conv
