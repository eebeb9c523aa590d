/*
 * Keeps the wave record layout FMT together with the card line it came from. start_wave_layout
 * resets both to the default. take_wave_layout overwrites them only from a card that is not blank,
 * and wave_layout_origin reports the pair.
 */
#include "cards/wave_items.hpp"

#include "records/last_record_read.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {

void start_wave_layout(WaveItems& wave) {
  wave.FMT = kDefaultWaveLayout;
  wave.FMT_card = FileLine{};
}

void take_wave_layout(WaveItems& wave, std::string_view CARD, int unit) {
  if (trim_right(CARD).empty()) return;
  read_list_text(CARD, {wave.FMT});
  wave.FMT_card = line_just_read(unit);
}

std::string wave_layout_origin(const WaveItems& wave) {
  std::string origin = "the wave record layout " + quoted_line(wave.FMT.trimmed());
  if (wave.FMT_card.unit == 0) return origin + ", the converter's default";
  return origin + " from " + line_of_file(wave.FMT_card.line, unit_file_name(wave.FMT_card.unit));
}

}  // namespace conv
