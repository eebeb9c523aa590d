// Layout texts parsed into items (records/layout_items.hpp).
#pragma once

#include <string_view>

#include "records/layout_items.hpp"

namespace conv {

// The parsed layout of `text`, cached by text; nullptr when it is not valid notation.
const Layout* find_layout(std::string_view text);

}  // namespace conv
