// The rulers of the V6 deck: comment lines that begin with "#" and mark the columns of the
// lines below them.
#pragma once

#include <string_view>

namespace conv {

// The column ruler: the 8- and 16-column grid, 96 characters.
inline constexpr std::string_view kColumnRuler =
    "#--1---#---2---#---3---#---4---#---5---#---6---#---7---#---8---#---9---#--10---#--11---#--12---#";

// Above the soil material rows: the solid material table "MSOLID" and the soil-property
// blocks "FFLMS" and "FFRMS" of the free-field columns.
inline constexpr std::string_view kSoilMaterialRuler =
    "#--n---#------POM------#-----DENSM-----#-----S3MV------#------GMV------#-----XLMV------#--KCON-#";

// Above the beam material table "MBEAM": its property line and its "+" line.
inline constexpr std::string_view kBeamPropertyRuler =
    "#--n---#------POM------#-----DENSM-----#---------------#------GMV------#-----XLMV------#";
inline constexpr std::string_view kBeamSectionRuler =
    "#------#-----ACRM------#------RINM-----#-----EFAMX-----#-----EFAMY-----#";

// Above the spring material table "MSPRG": its property line and its "+" line.
inline constexpr std::string_view kSpringPropertyRuler =
    "#--n---#--KSCD-#-----DENSM-----#------AKX------#------AKY------#------AKZ------#------AKRY-----#";
inline constexpr std::string_view kSpringLengthRuler =
    "#--1---#---2---#---3---#---4---#------XLMX-----#------XLMY-----#------XLMZ-----#-----XLMRY-----#";

// Writes `ruler` as one line of `unit`.
void write_ruler(int unit, std::string_view ruler);
void write_column_ruler(int unit);

}  // namespace conv
