// The decimal constants of the conversion rules and the wave keys.
//
// The rules compute with their decimal constants as single-precision values held in double
// precision: 32.2 is 32.20000076293945, so an amplitude of 1.0 multiplied by it prints as
// 32.2000008 with 7 decimals.
#pragma once

#include <string_view>

namespace conv {

// A single-precision constant held in double precision.
constexpr double single_precision(float value) { return static_cast<double>(value); }

// Gravity of the metric system, 9.800000190734863.
inline constexpr double kGravityMetric = single_precision(9.8f);
// Gravity of the feet system, 32.20000076293945; also the factor of the V6 motion line's
// accelerations in the feet system.
inline constexpr double kGravityFeet = single_precision(32.2f);
// RB7 when count card B gives 0, 0.6499999761581421.
inline constexpr double kDefaultRb7 = single_precision(0.65f);
// X9 below this, 0.8999999761581421, sets the record flag RFLAG.
inline constexpr double kRecordFlagLimit = single_precision(0.9f);
// A free-field layer whose first property value is above this, 0.9990000128746033, refers
// to a material-table record.
inline constexpr double kMaterialReferenceLimit = single_precision(0.999f);
// Added to the common logarithm of the largest wave value to count its digits before the
// point, 0.9990000128746033.
inline constexpr double kWaveDigitShift = single_precision(0.999f);
// The first output value when the output-values card gives 0, 0.10000000149011612.
inline constexpr double kDefaultFfr1 = single_precision(0.1f);
// The natural logarithm of 10, 2.3025851249694824.
inline constexpr double kLogOfTen = single_precision(2.3025851f);

// The wave keys of AKEY.
inline constexpr std::string_view kWaveKeyEarthquake = "EART";  // the record of the wave file
inline constexpr std::string_view kWaveKeySine = "SINE";        // a sine motion
inline constexpr std::string_view kWaveKeyCosine = "COSI";      // a cosine motion

}  // namespace conv
