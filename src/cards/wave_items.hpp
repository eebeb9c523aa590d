// The wave items: the wave-file name, the wave record layout and the wave key. The driver
// owns them for the whole run and hands them as one to both conversions, which change them;
// the driver lists the key and the name at the end.
#pragma once

#include <string>
#include <string_view>

#include "records/diagnostic_place.hpp"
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
  // The header card 8 that gave FMT, for the diagnostic of a layout that cannot be used;
  // unit 0 while FMT is the default.
  FileLine FMT_card;
  // Wave key, "EART", "SINE" or "COSI": header card 6 of every deck, the main model's last.
  FixedText<4> AKEY{"AKEY"};
};

// FMT starts as the default, as at each free-field call.
void start_wave_layout(WaveItems& wave);
// Header card 8 of the deck on `unit`, just read into CARD: when CARD is not blank, its text
// is parsed once more as a free-format list into FMT (the parse has no branch: a value the
// list reader rejects ends the run), and FMT remembers the card's line.
void take_wave_layout(WaveItems& wave, std::string_view CARD, int unit);
// The wave record layout as it stands and where it came from, for the second line of a
// diagnostic of the layout: "the wave record layout "(X,8F9.0)" from line 8 of bal.MMA".
std::string wave_layout_origin(const WaveItems& wave);

}  // namespace conv
