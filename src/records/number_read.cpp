#include "records/number_read.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "records/scratch_chars.hpp"

namespace conv {

IoCondition read_integer_field(std::string_view field, std::int32_t& value) {
  bool negative = false;
  bool seen_sign = false;
  bool seen_digit = false;
  long long magnitude = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
      seen_sign = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') return IoCondition::unreadable_number;
    seen_digit = true;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return IoCondition::unreadable_number;
  }
  if (negative) magnitude = -magnitude;
  if (magnitude > std::numeric_limits<std::int32_t>::max()) return IoCondition::unreadable_number;
  value = static_cast<std::int32_t>(magnitude);
  return IoCondition::none;
}

namespace {

// A number that from_chars takes as it stands: an optional sign, digits with at most one
// point, and an exponent of the letter E or e with digits; and one whose reading the
// implied decimals and the scale factor do not change. The usual field of a deck. Returns
// false when the text is not such a number or lies out of the double range; then the full
// rules decide.
bool read_plain_number(std::string_view text, int implied_decimals, int scale, double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* first = begin < end && (*begin == '+' || *begin == '-') ? begin + 1 : begin;
  if (first == end || !((*first >= '0' && *first <= '9') || *first == '.') || scale != 0) return false;
  if (*begin == '+') begin = first;  // from_chars takes no plus sign
  auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || result.ptr != end) return false;
  // Digits without a point would have implied decimals.
  return implied_decimals == 0 || std::find(begin, end, '.') != end;
}

// What one pass over the characters of a real number (without blanks) found.
struct RealScan {
  bool valid = false;
  bool negative = false;
  bool has_digit = false;     // in the mantissa
  bool has_point = false;
  bool has_exponent = false;  // a letter, or a sign with digits
  long long exponent = 0;     // as written, its magnitude held below a million
  // Digits before the point after its leading zeros, or minus the zeros after the point
  // before the first other digit: the number's order of magnitude before its exponent.
  long long order = 0;
  std::size_t mantissa_begin = 0;  // the digits and the point
  std::size_t mantissa_end = 0;
};

RealScan scan_real(std::string_view text) {
  RealScan scan;
  std::size_t i = 0;
  const std::size_t size = text.size();
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    scan.negative = text[i] == '-';
    ++i;
  }
  // Mantissa: digits with at most one point.
  scan.mantissa_begin = i;
  bool leading_zeros = true;
  for (; i < size; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      scan.has_digit = true;
      if (c != '0') leading_zeros = false;
      if (!scan.has_point && !leading_zeros) {
        ++scan.order;
      } else if (scan.has_point && leading_zeros) {
        --scan.order;
      }
    } else if (c == '.') {
      if (scan.has_point) return scan;
      scan.has_point = true;
    } else {
      break;
    }
  }
  scan.mantissa_end = i;
  if (i < size) {
    // Exponent: a letter with an optional sign and digits, or a sign with digits.
    char c = text[i];
    bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
    if (!letter && c != '+' && c != '-') return scan;
    scan.has_exponent = true;
    if (letter) ++i;
    bool exponent_negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    bool exponent_digit = false;
    for (; i < size; ++i) {
      char d = text[i];
      if (d < '0' || d > '9') return scan;
      exponent_digit = true;
      if (scan.exponent < 100000) scan.exponent = scan.exponent * 10 + (d - '0');
    }
    if (!letter && !exponent_digit) return scan;
    if (exponent_negative) scan.exponent = -scan.exponent;
  }
  scan.valid = true;
  return scan;
}

}  // namespace

IoCondition read_real_text(std::string_view text, int implied_decimals, int scale, double& value) {
  if (read_plain_number(text, implied_decimals, scale, value)) return IoCondition::none;
  RealScan scan = scan_real(text);
  if (!scan.valid) return IoCondition::unreadable_number;
  if (!scan.has_digit) {
    value = scan.negative ? -0.0 : 0.0;
    return IoCondition::none;
  }
  // Without a point the last `implied_decimals` digits are decimals; without an exponent
  // the scale factor divides. The mantissa goes to from_chars with the whole exponent.
  long long exponent = scan.exponent - (scan.has_point ? 0 : implied_decimals) - (scan.has_exponent ? 0 : scale);
  std::string_view mantissa = text.substr(scan.mantissa_begin, scan.mantissa_end - scan.mantissa_begin);
  ScratchChars normal(static_cast<long long>(mantissa.size()) + 32);
  char* out = normal.begin();
  std::memcpy(out, mantissa.data(), mantissa.size());
  out += mantissa.size();
  *out++ = 'e';
  out = std::to_chars(out, normal.end(), exponent).ptr;
  double parsed = 0.0;
  auto result = std::from_chars(normal.begin(), out, parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // An overflow is invalid, an underflow zero.
    if (scan.order + exponent > 0) return IoCondition::unreadable_number;
    parsed = 0.0;
  } else if (result.ec != std::errc() || result.ptr != out || std::isinf(parsed)) {
    return IoCondition::unreadable_number;
  }
  value = scan.negative ? -parsed : parsed;
  return IoCondition::none;
}

IoCondition read_real_field(std::string_view field, int implied_decimals, int scale, double& value) {
  std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    value = 0.0;
    return IoCondition::none;
  }
  std::string_view text = field.substr(first, field.find_last_not_of(' ') + 1 - first);
  if (read_plain_number(text, implied_decimals, scale, value)) return IoCondition::none;
  if (text.find(' ') == std::string_view::npos) return read_real_text(text, implied_decimals, scale, value);
  // Blanks inside the field are passed over.
  ScratchChars compact(static_cast<long long>(text.size()));
  char* out = compact.begin();
  for (char c : text) {
    if (c != ' ') *out++ = c;
  }
  return read_real_text(std::string_view(compact.begin(), static_cast<std::size_t>(out - compact.begin())),
                        implied_decimals, scale, value);
}

}  // namespace conv
