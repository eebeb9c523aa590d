// The head of the V6 deck: rulers and comments, the control keywords "TITLE" to "INPWV",
// and the frequency lines "FRQCTRL" and "RDMBASE".
#include <string>

#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"

namespace conv {

void write_v6_head(MainModelState& s) {
  write_column_ruler(s.IOUT6);
  write_layout(s.IOUT6, "(A)", {"#    convert Dravokline -> Tessaquint(V6)"});
  if (s.UNITSYS == 1) {
    write_layout(s.IOUT6, "(A,F10.5,A)", {"#   m, tom, sec", s.GRAV, " m/s/s"});
  } else if (s.UNITSYS == 2) {
    write_layout(s.IOUT6, "(A,F10.5,A)", {"#   feet, tom, sec", s.GRAV, " lb/s/s"});
  }
  write_column_ruler(s.IOUT6);

  write_layout(s.IOUT6, "(A8,A)", {"TITLE   ", s.TITLE56.trimmed()});
  write_layout(s.IOUT6, "(A8,10I8)", {"OUTPUT  ", 1, 1, 1, 1, 1, 0, 1, 0, 0, 0});
  write_keyword_line(s.IOUT6, "MODE", 1);
  write_keyword_line(s.IOUT6, "CMPLXG", 0);
  write_keyword_line(s.IOUT6, "GSQUAD", 0);
  const std::string type_key = std::string(s.KEY4.view()) + "    ";
  write_layout(s.IOUT6, "(2A8,F16.5)", {"TYPE    ", std::string_view(type_key), s.GRAV});
  write_layout(s.IOUT6, "(A8,6I8)",
               {"BOUND   ", s.IBND1(1), s.IBND1(2), s.IBND1(3), s.IBND2(1), s.IBND2(2), s.IBND2(3)});
  write_layout(s.IOUT6, "(A8,I8,2F16.7)", {"BOUNDQ3 ", s.BQ3, s.QB5, s.QB4});
  write_layout(s.IOUT6, "(A8,F16.7)", {"MASCTRL ", s.XMAS});
  write_layout(s.IOUT6, "(A8,2F16.7)", {"TRAVCTRL", 0.0, 0.0});
  write_layout(s.IOUT6, "(A8,I8,F16.7,2I8)", {"ETBCTRL ", 9, 1.5, 0, 0});
  write_layout(s.IOUT6, "(A8,4I8,1P,E8.1,2I8)",
               {"FFCTRL  ", s.FFN(2), s.FFN(3), s.FFOPT, s.FFSIDE, s.XFF, 0, 50});
  write_layout(s.IOUT6, "(A8,I8,F16.7,8X,2I8)", {"INPWV   ", s.NWV, s.DTWV, s.RCFLAG, 0});
  write_layout(s.IOUT6, "(A1,7X,2I8,3F16.2)", {"+", s.MWV, s.NDATA, s.RFLAG, 0.0, s.X9});
}

void write_v6_frequency_lines(MainModelState& s) {
  write_layout(s.IOUT6, "(A8,F16.4,3I8)", {"FRQCTRL ", s.FQ, s.NFK, s.FRQOPT, 0});
  for (int k = 1; k <= s.NFK; ++k) {
    write_layout(s.IOUT6, "(A1,7X,F16.4,I8)", {"+", s.FRKINT(k), s.KINT(k)});
  }
  write_layout(s.IOUT6, "(A8,11I8)", {"RDMBASE ", 0});
  write_column_ruler(s.IOUT6);
}

}  // namespace conv
