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

// ---- A short decimal, read exactly without from_chars ----
//
// A number of at most 19 significant digits whose power of ten lies within 10^-22 and
// 10^22 is read by one operation on two doubles that hold their values exactly (its digits,
// below 2^53, and the power of ten): IEEE arithmetic rounds that one product or quotient to
// the nearest double, ties to even, which is the correct reading of the decimal. Most fields
// and values of the decks are such numbers; the others are read by from_chars.

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostShortDigits = 19;
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number written plainly at the start of `text`: an optional sign, digits with at most
// one point (one digit at least), and an optional exponent of the letter E or e with an
// optional sign and one digit at least. Returns how many characters it takes, with its
// value, when it is a short decimal; 0 when the text does not begin with a number so
// written, or with a short one (the full rules then decide).
std::size_t read_short_decimal(std::string_view text, int implied_decimals, int scale, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  // The digits before and after the point, each run in a loop of its own. All of them, a
  // leading zero too, count toward the 19 that `digits` holds; a number with more is left to
  // the full rules, which read it as exactly.
  std::uint64_t digits = 0;
  const char* const whole_begin = p;
  for (; p < end && is_digit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  const long long whole_digits = p - whole_begin;
  const bool point = p < end && *p == '.';
  long long decimals = 0;  // digits after the point
  if (point) {
    const char* const fraction_begin = ++p;
    for (; p < end && is_digit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    decimals = p - fraction_begin;
  }
  if (whole_digits + decimals == 0 || whole_digits + decimals > kMostShortDigits) return 0;
  const char* number_end = p;
  bool has_exponent = false;
  long long exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool exponent_negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p < end && is_digit(*p)) {
      has_exponent = true;
      for (; p < end && is_digit(*p); ++p) {
        exponent = exponent * 10 + (*p - '0');
        // Implied decimals could bring a larger exponent back into range; such a number is
        // left to the full rules, which read an exponent of any length.
        if (exponent > kLargestExactPower + kMostShortDigits) return 0;
      }
      if (exponent_negative) exponent = -exponent;
      number_end = p;
    }
  }
  // Without a point the last `implied_decimals` digits are decimals; without an exponent
  // the scale factor divides.
  const long long power = exponent - decimals - (point ? 0 : implied_decimals) - (has_exponent ? 0 : scale);
  if (digits > kLargestExactWhole || power < -kLargestExactPower || power > kLargestExactPower) return 0;
  const double whole = static_cast<double>(digits);
  double magnitude = 0.0;  // a zero needs no arithmetic
  if (digits != 0) magnitude = power < 0 ? whole / kExactPowersOfTen[-power] : whole * kExactPowersOfTen[power];
  value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(number_end - text.data());
}

// ---- The full rules ----

// An exponent whose magnitude is beyond this stays beyond it: far more than the implied
// decimals, the scale factor and the digits of any field or value can bring back into the
// double range.
constexpr long long kLongestExponent = 1000000000000;

// A number whose order of magnitude with its exponent is above kHighestOrder is at least
// 10^400, beyond the double range; one below kLowestOrder is below 10^-400 and reads as zero.
constexpr long long kHighestOrder = 400;
constexpr long long kLowestOrder = -400;

// What one pass over the characters of a real number (without blanks) found.
struct RealScan {
  bool valid = false;
  bool negative = false;
  bool has_digit = false;     // in the mantissa
  bool has_point = false;
  bool has_exponent = false;  // a letter, or a sign with digits
  bool nonzero = false;       // a mantissa digit other than 0
  long long exponent = 0;     // as written; a magnitude beyond kLongestExponent is held there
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
      scan.nonzero = scan.nonzero || !leading_zeros;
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
      if (scan.exponent <= kLongestExponent) scan.exponent = scan.exponent * 10 + (d - '0');
    }
    if (!letter && !exponent_digit) return scan;
    if (exponent_negative) scan.exponent = -scan.exponent;
  }
  scan.valid = true;
  return scan;
}

// What a mantissa without a digit reads as: zero in a fixed-column field, nothing in a
// free-format value.
enum class MantissaWithoutDigit { reads_zero, unreadable };

IoCondition read_real(std::string_view text, int implied_decimals, int scale, MantissaWithoutDigit no_digit,
                      double& value) {
  const std::size_t short_length = read_short_decimal(text, implied_decimals, scale, value);
  if (short_length > 0 && short_length == text.size()) return IoCondition::none;
  RealScan scan = scan_real(text);
  if (!scan.valid) return IoCondition::unreadable_number;
  if (!scan.has_digit) {
    if (no_digit == MantissaWithoutDigit::unreadable) return IoCondition::unreadable_number;
    value = scan.negative ? -0.0 : 0.0;
    return IoCondition::none;
  }
  // Without a point the last `implied_decimals` digits are decimals; without an exponent
  // the scale factor divides. The mantissa goes to from_chars with the whole exponent.
  long long exponent = scan.exponent - (scan.has_point ? 0 : implied_decimals) - (scan.has_exponent ? 0 : scale);
  // A zero is zero whatever its exponent; a number far outside the double range is decided
  // by its order of magnitude alone, so that its exponent may have any number of digits.
  if (!scan.nonzero || scan.order + exponent < kLowestOrder) {
    value = scan.negative ? -0.0 : 0.0;
    return IoCondition::none;
  }
  if (scan.order + exponent > kHighestOrder) return IoCondition::unreadable_number;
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

}  // namespace

IoCondition read_real_text(std::string_view text, int implied_decimals, int scale, double& value) {
  return read_real(text, implied_decimals, scale, MantissaWithoutDigit::reads_zero, value);
}

std::size_t read_short_real_prefix(std::string_view text, double& value) {
  return read_short_decimal(text, 0, 0, value);
}

IoCondition read_real_value(std::string_view text, double& value) {
  return read_real(text, 0, 0, MantissaWithoutDigit::unreadable, value);
}

IoCondition read_real_field(std::string_view field, int implied_decimals, int scale, double& value) {
  std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    value = 0.0;
    return IoCondition::none;
  }
  std::string_view text = field.substr(first, field.find_last_not_of(' ') + 1 - first);
  // A blank inside the number makes it unreadable as it stands; then the blanks are passed
  // over.
  if (read_real_text(text, implied_decimals, scale, value) == IoCondition::none) return IoCondition::none;
  if (std::find(text.begin(), text.end(), ' ') == text.end()) return IoCondition::unreadable_number;
  ScratchChars compact(static_cast<long long>(text.size()));
  char* out = compact.begin();
  for (char c : text) {
    if (c != ' ') *out++ = c;
  }
  return read_real_text(std::string_view(compact.begin(), static_cast<std::size_t>(out - compact.begin())),
                        implied_decimals, scale, value);
}

}  // namespace conv
