// The input motion of the model: the MOTION title lines of both decks, then, by the wave key
// and the mode flag, an analytic motion card, a reference to the wave file by its name, the
// missing-wave-file box, or the wave values copied from the wave file into both decks.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/message_box.hpp"
#include "cards/rule_constants.hpp"
#include "main_model/sections.hpp"
#include "records/deck_line_reads.hpp"
#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// The keyword field of the V6 motion lines: the keyword followed by blanks.
constexpr std::string_view kMotionKeyword = "MOTION  ";

// The unit number written on the V5 motion card that refers to the wave file.
constexpr std::int32_t kV5WaveUnit = 79;

// Columns 1 to 80 of WVN lose their leading blanks and take blanks at their end; columns 81
// to 180 stay as they are.
void move_wave_name_left(MainModelState& s) {
  const std::string_view name = s.wave.WVN.piece(1, 80);
  const std::size_t first = name.find_first_not_of(' ');
  const std::string moved = first == std::string_view::npos ? "" : std::string(name.substr(first));
  s.wave.WVN.set_piece(1, 80, moved);
}

// The wave-file name: columns 1 to 80 of WVN, trailing blanks removed.
std::string_view wave_name(const MainModelState& s) { return trim_right(s.wave.WVN.piece(1, 80)); }

// The factor on WVR1 and WVR2 of the V6 motion line: 32.2 in the feet system unless the
// title key is TQRC, else 1.0. The V5 card keeps them as read.
double acceleration_factor(const MainModelState& s) {
  return (s.unit_system.UNITSYS == 2 && s.wave_card.RCFLAG == 0) ? kGravityFeet : 1.0;
}

// The box on the console, then in the listing; the run goes on.
void write_missing_wave_box(const MainModelState& s) {
  show_message_box(s.units.IOUTL,
                   {"   WARNING... wave-data file (", wave_name(s), ") is not exist !"},
                   "      !!! (WITHOUT MOTION WAVE) !!!");
}

// The box of a wave file that ends, or holds a value that cannot be read, before NDATA
// values: on the console, then in the listing; the run goes on.
void write_short_wave_file_box(const MainModelState& s) {
  show_message_box(
      s.units.IOUTL,
      {"   WARNING... wave-data file (", wave_name(s), ") holds fewer values than NDATA !"},
      "      !!! (MISSING VALUES SET TO 0.0) !!!");
}

// The V5 motion card that names the wave record layout, the wave unit and the header lines.
void write_v5_wave_card(const MainModelState& s) {
  write_layout(s.units.IOUT5, "(2F10.4,6X,A24,2I5)",
               {s.wave_card.WVR1, s.wave_card.WVR2, s.wave.FMT, kV5WaveUnit, s.wave_card.NHEAD});
}

// The V6 motion data line of a vertical-motion deck, which also carries 1 and NHEAD.
void write_v6_vertical_wave_line(const MainModelState& s, double factor) {
  write_layout(s.units.IOUT6, "(2F16.7,A4,4X,A24,2I8)",
               {s.wave_card.WVR1 * factor, s.wave_card.WVR2 * factor, s.wave.AKEY, s.wave.FMT, 1,
                s.wave_card.NHEAD});
}

// The V6 motion data line that names the wave record layout.
void write_v6_wave_line(const MainModelState& s, double factor) {
  write_layout(s.units.IOUT6, "(2F16.7,A4,4X,A24)",
               {s.wave_card.WVR1 * factor, s.wave_card.WVR2 * factor, s.wave.AKEY, s.wave.FMT});
}

// The V6 MOTION header line is replaced by a line that names the wave file, and the motion
// data line follows it.
void write_v6_reference_by_name(const MainModelState& s, double factor) {
  step_back(s.units.IOUT6);
  write_layout(s.units.IOUT6, "(A8,A24,A56,I8)",
               {kMotionKeyword, s.title.TITLE72.trimmed(), wave_name(s), 0});
  write_v6_wave_line(s, factor);
}

// SINE, COSI or any other key that is not an earthquake record.
void write_analytic_motion(const MainModelState& s, double factor) {
  if (s.wave.AKEY.view() == kWaveKeySine) {
    write_layout(s.units.IOUT5, "(2F10.4,A4)", {s.wave_card.WVR1, s.wave_card.WVR2, s.wave.AKEY});
  } else if (s.wave.AKEY.view() == kWaveKeyCosine) {
    write_layout(s.units.IOUT5, "(2F10.4,A4,A2)",
                 {s.wave_card.WVR1, s.wave_card.WVR2, s.wave.AKEY, "NE"});
  }
  write_layout(s.units.IOUT6, "(2F16.7,A4)",
               {s.wave_card.WVR1 * factor, s.wave_card.WVR2 * factor, s.wave.AKEY});
}

// The earthquake record named by the deck, not copied: the decks refer to the wave file.
void write_reference_by_name(const MainModelState& s, double factor) {
  write_v5_wave_card(s);
  if (s.title.KEY4.view() == "VERT") {
    const std::string file_name = "  FILE-NAME: " + std::string(wave_name(s));
    step_back(s.units.IOUT6);
    write_layout(s.units.IOUT6, "(A8,A23,';',A56)",
                 {kMotionKeyword, std::string_view(file_name), s.title.TITLE72.trimmed()});
    write_v6_vertical_wave_line(s, factor);
  } else {
    write_v6_reference_by_name(s, factor);
  }
}

// The wave file was asked for but is not there: the box, then the reference by name; a
// vertical-motion deck keeps its MOTION header line.
void write_missing_wave_file(const MainModelState& s, double factor) {
  write_missing_wave_box(s);
  write_v5_wave_card(s);
  if (s.title.KEY4.view() == "VERT") {
    write_v6_vertical_wave_line(s, factor);
  } else {
    write_v6_reference_by_name(s, factor);
  }
}

// How the read of the wave values ended.
enum class WaveRead {
  complete,         // all NDATA values read
  short_file,       // the file ended, or held a value that cannot be read, before them
  unusable_layout,  // FMT cannot read reals; the write of the values reports it, unless it
                    // can write them
};

// Reads NDATA wave values into WV from position 1 by the layout FMT, after the NHEAD header
// lines. WV is cleared first, so the positions a short read does not reach hold 0.0 (and
// not the node masses the table held before). An end of file or a bad value ends only the
// read, and so does a layout that cannot read reals. NDATA above the capacity of WV meets
// its bound before any value is read.
WaveRead read_wave_values(MainModelState& s) {
  for (std::int32_t i = 1; i <= s.wave_card.NHEAD; ++i) skip_line(kUnitWave);
  s.scratch.WV.clear();
  std::vector<Target> values;
  for (std::int32_t i = 1; i <= s.wave_card.NDATA; ++i) values.emplace_back(s.scratch.WV(i));
  const ReadResult read = read_layout(kUnitWave, s.wave.FMT.view(), values, kBothBranches);
  // A layout that is no notation (62) or whose items do not suit reals (61) is left to the
  // write; a value that cannot be read (64) makes the file short, as its end does.
  if (read.condition == IoCondition::layout_syntax || read.condition == IoCondition::type_mismatch) {
    return WaveRead::unusable_layout;
  }
  // Without values to read nothing can be missing, even in an empty file.
  if (read.status == IoStatus::ok || values.empty()) return WaveRead::complete;
  return WaveRead::short_file;
}

// The digit of decimals of the rewritten layout, 7 - K, with K the rounded common logarithm
// of the largest absolute wave value plus 0.999. From about 3.17E6 on K is 7 or more, and
// the digit stays at 0: values too wide for F9.0 then fill their fields with asterisks.
std::int32_t wave_decimals(double largest) {
  const double k = std::round(std::log(largest) / kLogOfTen + kWaveDigitShift);
  return k >= 7.0 ? 0 : 7 - static_cast<std::int32_t>(k);
}

// The default layout "(8F9.0)" becomes "(8F9.6)", or "(8f9.d)" with fewer decimals when the
// largest absolute wave value needs more digits before the point.
void rewrite_wave_layout(MainModelState& s) {
  // Only the layout the free-field decks start from is rewritten.
  if (s.wave.FMT.trimmed() != kDefaultWaveLayout) return;
  s.wave.FMT = "(8F9.6)";
  // The largest absolute wave value.
  double WVMAX = 0.0;
  for (std::int32_t i = 1; i <= s.wave_card.NDATA; ++i) {
    if (std::fabs(s.scratch.WV(i)) > WVMAX) WVMAX = std::fabs(s.scratch.WV(i));
  }
  if (WVMAX > 1.0) {
    const Value pieces[] = {"(8f9.", wave_decimals(WVMAX), ")"};
    s.wave.FMT = format_record("(A,I1,A)", pieces, s.wave.FMT.size());
  }
}

// Writes WV(1) to WV(NDATA) to both decks by the layout FMT, the V5 deck first. A layout
// that is no notation (62), whose data items do not suit reals (61) or that makes a record
// too long (66) is the fault of the header card 8 that gave it, and the diagnostic names
// that card.
void write_wave_values(const MainModelState& s) {
  std::vector<Value> values;
  for (std::int32_t i = 1; i <= s.wave_card.NDATA; ++i) values.emplace_back(s.scratch.WV(i));
  naming_value_origin({kErrTypeMismatch, kErrLayoutSyntax, kErrRecordOverflow},
                      [&s] { return wave_layout_origin(s.wave); },
                      [&s, &values] {
                        write_layout(s.units.IOUT5, s.wave.FMT.view(), values);
                        write_layout(s.units.IOUT6, s.wave.FMT.view(), values);
                      });
}

// The earthquake record copied: the motion lines name the layout as the deck gave it, then
// the values follow in both decks.
void write_copied_wave(MainModelState& s, double factor) {
  write_layout(s.units.IOUT5, "(2F10.4,6X,A24,2I5)",
               {s.wave_card.WVR1, s.wave_card.WVR2, s.wave.FMT});
  write_v6_wave_line(s, factor);
  // Read only, like every input: a file that vanished since its existence test is not found,
  // and none is created in its place.
  open_for_reading(kUnitWave, wave_name(s));
  const WaveRead read = read_wave_values(s);
  if (read == WaveRead::short_file) write_short_wave_file_box(s);
  rewrite_wave_layout(s);
  write_wave_values(s);
  // A layout that the write takes but the read cannot (a literal, which only a write
  // places) ended the read early as a short file does: the values after it hold 0.0.
  if (read == WaveRead::unusable_layout) write_short_wave_file_box(s);
}

}  // namespace

void write_motion(MainModelState& s) {
  move_wave_name_left(s);
  const double factor = acceleration_factor(s);

  const std::string file_name = "  FILE-NAME: " + std::string(wave_name(s));
  write_layout(s.units.IOUT5, "(A,2X,A)", {"MOTION", std::string_view(file_name)});
  write_layout(s.units.IOUT5, "(A)", {s.title.TITLE72.trimmed()});
  // The MOTION header line; a reference by name steps back over it.
  write_layout(s.units.IOUT6, "(A8,A24)", {kMotionKeyword, s.title.TITLE72.trimmed()});

  if (s.wave.AKEY.view() != kWaveKeyEarthquake) {
    write_analytic_motion(s, factor);
  } else if (s.IFLAG != 1) {
    write_reference_by_name(s, factor);
  } else if (!file_exists(wave_name(s))) {
    write_missing_wave_file(s, factor);
  } else {
    write_copied_wave(s, factor);
  }
}

}  // namespace conv
