// The head of the V6 deck: rulers and comments, the control keywords "TITLE" to "INPWV",
// and the frequency lines "FRQCTRL" and "RDMBASE".
#include <string>

#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

// The head goes out in a fixed order: column ruler, conversion comment, one unit-system comment
// with GRAV, a second ruler, then the control keywords. The unit line is written only when UNITSYS
// is 1 or 2; any other value leaves it out and nothing else changes.
void write_v6_head(MainModelState& s) {
  write_column_ruler(s.units.IOUT6);
  write_layout(s.units.IOUT6, "(A)", {"#    convert Dravokline -> Tessaquint(V6)"});
  if (s.unit_system.UNITSYS == 1) {
    write_layout(s.units.IOUT6, "(A,F10.5,A)", {"#   m, tom, sec", s.unit_system.GRAV, " m/s/s"});
  } else if (s.unit_system.UNITSYS == 2) {
    write_layout(s.units.IOUT6, "(A,F10.5,A)",
                 {"#   feet, tom, sec", s.unit_system.GRAV, " lb/s/s"});
  }
  write_column_ruler(s.units.IOUT6);

  write_layout(s.units.IOUT6, "(A8,A)", {"TITLE   ", s.title.TITLE56.trimmed()});
  write_layout(s.units.IOUT6, "(A8,10I8)", {"OUTPUT  ", 1, 1, 1, 1, 1, 0, 1, 0, 0, 0});
  write_keyword_line(s.units.IOUT6, "MODE", 1);
  write_keyword_line(s.units.IOUT6, "CMPLXG", 0);
  write_keyword_line(s.units.IOUT6, "GSQUAD", 0);
  // KEY4 gets four trailing blanks before the second A8 field takes it, so a short key is followed
  // by blanks in that field.
  const std::string type_key = std::string(s.title.KEY4.view()) + "    ";
  write_layout(s.units.IOUT6, "(2A8,F16.5)",
               {"TYPE    ", std::string_view(type_key), s.unit_system.GRAV});
  write_layout(s.units.IOUT6, "(A8,6I8)",
               {"BOUND   ", s.counts.IBND1(1), s.counts.IBND1(2), s.counts.IBND1(3),
                s.counts.IBND2(1), s.counts.IBND2(2), s.counts.IBND2(3)});
  write_layout(s.units.IOUT6, "(A8,I8,2F16.7)",
               {"BOUNDQ3 ", s.counts.BQ3, s.counts.QB5, s.counts.QB4});
  write_layout(s.units.IOUT6, "(A8,F16.7)", {"MASCTRL ", s.counts.XMAS});
  write_layout(s.units.IOUT6, "(A8,2F16.7)", {"TRAVCTRL", 0.0, 0.0});
  write_layout(s.units.IOUT6, "(A8,I8,F16.7,2I8)", {"ETBCTRL ", 9, 1.5, 0, 0});
  write_layout(s.units.IOUT6, "(A8,4I8,1P,E8.1,2I8)",
               {"FFCTRL  ", s.free_field.FFN(2), s.free_field.FFN(3), s.free_field.FFOPT,
                s.free_field.FFSIDE, s.free_field.XFF, 0, 50});
  write_layout(s.units.IOUT6, "(A8,I8,F16.7,8X,2I8)",
               {"INPWV   ", s.wave_card.NWV, s.wave_card.DTWV, s.wave_card.RCFLAG, 0});
  // A continuation of INPWV: "+" in column 1 and seven blanks stand in the keyword field, followed
  // by MWV, NDATA, RFLAG, a zero and X9.
  write_layout(s.units.IOUT6, "(A1,7X,2I8,3F16.2)",
               {"+", s.wave_card.MWV, s.wave_card.NDATA, s.wave_card.RFLAG, 0.0, s.wave_card.X9});
}

void write_v6_frequency_lines(MainModelState& s) {
  write_layout(s.units.IOUT6, "(A8,F16.4,3I8)",
               {"FRQCTRL ", s.frequency.FQ, s.frequency.NFK, s.frequency.FRQOPT, 0});
  // One "+" continuation per frequency step, pairing FRKINT(k) with KINT(k); an NFK of 0 or less
  // writes FRQCTRL alone.
  for (int k = 1; k <= s.frequency.NFK; ++k) {
    write_layout(s.units.IOUT6, "(A1,7X,F16.4,I8)",
                 {"+", s.frequency.FRKINT(k), s.frequency.KINT(k)});
  }
  // RDMBASE carries a single 0 field.
  write_layout(s.units.IOUT6, "(A8,11I8)", {"RDMBASE ", 0});
  write_column_ruler(s.units.IOUT6);
}

}  // namespace conv
