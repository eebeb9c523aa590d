// The wave items: the wave-file name, the wave record layout and the wave key. The driver
// owns them for the whole run and hands them as one to both conversions, which change them;
// the driver lists the key and the name at the end.
#pragma once

#include <string_view>

#include "records/fixed_text.hpp"

namespace conv {

// The wave record layout that every free-field call starts FMT from.
inline constexpr std::string_view kDefaultWaveLayout = "(8F9.0)";

struct WaveItems {
  // Wave-file name: set whole by a free-field deck's header card 7; the main-model
  // conversion blanks it and sets columns 1 to 80 from its own header card 7.
  FixedText<180> WVN{"WVN"};
  // Wave record layout, such as "(8F9.0)": set by each free-field call, replaced by a header
  // card 8 that is not blank, possibly rewritten by the motion.
  FixedText<24> FMT{"FMT"};
  // Wave key, "EART", "SINE" or "COSI": header card 6 of every deck, the main model's last.
  FixedText<4> AKEY{"AKEY"};
};

}  // namespace conv
