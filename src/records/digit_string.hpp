// What a source of decimal digits gives for one request: a digit string, written so that it
// ends where the caller's room ends, and the place of its decimal point,
//
//   the rounded value = 0.d1 d2 ... d(count) * 10^point
//
// rounded from the exact value of the double, a value halfway between two results going to
// the one whose last digit is even. A source that cannot decide a request gives no result
// ("cannot"), and the caller asks the general source (records/decimal_digits.hpp).
#pragma once

namespace conv {

struct DigitString {
  long long count = 0;  // digits written, the last just before the end of the caller's room
  long long point = 0;  // the decimal point stands after `point` of them (before -point zeros)
};

}  // namespace conv
