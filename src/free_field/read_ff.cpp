// READ_FF: one free-field deck (".FFA" for both sides, ".FLA" left, ".FRA" right) into
// card images: the title card, the free-field control card, the wave cards, the frequency
// card and its intervals, then the property sets, the material table and the layers.
#include "free_field/read_ff.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

#include "cards/card_rows.hpp"
#include "cards/rule_constants.hpp"
#include "free_field/ff_sections.hpp"
#include "records/table.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// The values one deck's header cards give; what a short card leaves out stays 0.
struct HeaderValues {
  std::int32_t UNITSYS = 0;
  std::int32_t FFOPT = 0;
  std::int32_t NPSET = 0;
  double XFF = 0.0;
  std::int32_t NTAB = 0;
  std::int32_t FFSIDE = 0;
  std::int32_t NWV = 0;
  std::int32_t MWV = 0;
  std::int32_t NDATA = 0;
  double DTWV = 0.0;
  double X9 = 0.0;
  double FQ = 0.0;
  std::int32_t NFK = 0;
  double RFLAG = 0.0;
  std::int32_t RCFLAG = 0;
};

// Card 10: the NFK pairs FRKINT(h), KINT(h). The table holds nine; when the parse has
// taken nine pairs and the card asks for more, the tenth pair finds no place.
// A slash ends the list, and the pairs after it are not read: the pairs are numbers, so
// the card's first slash is where their list ends when the parse gets that far. Parsed
// from the text before that slash, the parse comes out whole only when it has taken
// every pair.
void read_interval_pairs(FreeFieldLastingValues& s, std::int32_t NFK) {
  std::vector<Target> pairs;
  const std::int32_t parsed = NFK < kMaxFrequencyIntervals ? NFK : kMaxFrequencyIntervals;
  for (std::int32_t h = 1; h <= parsed; ++h) {
    pairs.push_back(s.FRKINT(h));
    pairs.push_back(s.KINT(h));
  }
  const std::string_view before_slash = s.CARD.view().substr(0, s.CARD.view().find('/'));
  const IoStatus status = read_list_text(before_slash, pairs, kBothBranches);
  if (status == IoStatus::ok && NFK > kMaxFrequencyIntervals) {
    check_index(s.FRKINT.name(), 1, kMaxFrequencyIntervals + 1, 1, kMaxFrequencyIntervals);
  }
}

// Header cards 1 to 10, read in deck order; card 10 is read in every deck.
void read_header_cards(int IU, int IFF, FreeFieldLastingValues& s, HeaderValues& h, CardTable& LINE,
                       WaveItems& wave) {
  std::int32_t unused_integer = 0;
  double unused_real_1 = 0.0;
  double unused_real_2 = 0.0;
  double unused_real_3 = 0.0;

  // Card 1: the title; a title with blanks reaches CARD whole only when quoted.
  read_direct(IU, {s.CARD});
  cut_card(s.CARD, "(A4,A56)", {s.KEY4, s.TITLE56});

  // Card 2: a text, kept to name a property set whose name line gives none.
  read_direct(IU, {s.CARD});
  cut_card(s.CARD, "(A72)", {s.C72});

  // Card 3: the unit-system code.
  read_whole_line(IU, s.CARD);
  parse_card(s.CARD, {h.UNITSYS});

  // Card 4: the ten free-field control values; values 5 to 8 are not used.
  read_whole_line(IU, s.CARD);
  parse_card(s.CARD, {s.LAY(IFF), h.FFOPT, h.NPSET, h.XFF, unused_integer, unused_real_1,
                      unused_real_2, unused_real_3, h.NTAB, h.FFSIDE});

  // Card 5: the wave card; values 2 and 3 both go to MWV, values 6 to 8 are not used.
  read_whole_line(IU, s.CARD);
  parse_card(s.CARD, {h.NWV, h.MWV, h.MWV, h.NDATA, h.DTWV, unused_real_1, unused_real_2,
                      unused_integer});

  // Card 6: the wave key.
  read_direct(IU, {s.CARD});
  cut_card(s.CARD, "(A4)", {wave.AKEY});

  // Card 7: the wave-file name, parsed a second time from CARD.
  read_direct(IU, {s.CARD});
  parse_card(s.CARD, {wave.WVN});

  // Card 8: the wave record layout, when the card holds one.
  read_direct(IU, {s.CARD});
  take_wave_layout(wave, s.CARD.view(), IU);

  // Card 9: the frequency card.
  read_whole_line(IU, s.CARD);
  parse_card(s.CARD, {h.X9, h.FQ, h.NFK});

  // Card 10: the frequency intervals; the interval rows only for a deck with layers.
  read_whole_line(IU, s.CARD);
  read_interval_pairs(s, h.NFK);
  if (s.LAY(IFF) >= 1) {
    for (std::int32_t k = 1; k <= h.NFK; ++k) write_interval_row(LINE, k, s.FRKINT, s.KINT);
  }
}

// The deck's code 0 is metric (1), 1 feet (2), 2 metric (1); a negative v is 3 - v and
// 3 or more stays.
std::int32_t remapped_unit_system(std::int32_t code) {
  if (code == 0) return 1;
  if (code < 3) return static_cast<std::int32_t>(3LL - code);
  return code;
}

// The free-field control card keeps the side values of the deck that declares this call's
// side; any other deck takes those already in the card (blank in the first call).
void apply_side_rule(int IFF, const CardTable& LINE, HeaderValues& h) {
  if (static_cast<long long>(h.FFSIDE) + 1 != IFF) read_side_values(LINE, h.FFOPT, h.FFSIDE);
}

}  // namespace

void READ_FF(int IU, CardTable& LINE, WaveItems& wave, FreeFieldLastingValues& lasting) {
  FreeFieldLastingValues& s = lasting;
  HeaderValues h;

  const int IFF = IU % 10;
  read_layer_counts(LINE, s.LAY);
  start_wave_layout(wave);

  read_header_cards(IU, IFF, s, h, LINE, wave);

  h.UNITSYS = remapped_unit_system(h.UNITSYS);
  h.RFLAG = h.X9 < kRecordFlagLimit ? 1.0 : 0.0;
  h.RCFLAG = s.KEY4.view() == "TQRC" ? 1 : 0;
  apply_side_rule(IFF, LINE, h);

  write_free_field_control(LINE, s.LAY, h.FFOPT, h.FFSIDE, h.XFF);

  const std::int32_t layer_count = s.LAY(IFF);
  if (layer_count >= 1) {
    write_title_card(LINE, s.KEY4, s.TITLE56, h.UNITSYS);
    write_wave_cards(LINE, h.NWV, h.DTWV, h.RCFLAG, h.MWV, h.NDATA, h.RFLAG, h.X9);
    write_frequency_card(LINE, h.FQ, h.NFK, 1);
  }

  if (h.NPSET >= 1) read_property_sets(IU, LINE, h.NPSET, s.CARD, s.C72, s.FCURVE);
  if (h.NTAB >= 1) read_material_table(IU, LINE, h.NTAB, s.CARD);
  if (layer_count >= 1) read_layers(IU, LINE, IFF, layer_count, h.NTAB, s.CARD);
  blank_material_records(LINE, h.NTAB);
}

}  // namespace conv
