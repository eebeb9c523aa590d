#include "records/number_edit.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace conv {

namespace {

void emit_field(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

// NaN, Infinity or Inf right-justified, or asterisks when even the short word does not fit.
void emit_special(std::string& out, double value, int width) {
  if (std::isnan(value)) {
    emit_field(out, "NaN", width);
    return;
  }
  bool negative = std::signbit(value);
  std::string_view word = negative ? "-Infinity" : "Infinity";
  if (static_cast<int>(word.size()) > width) word = negative ? "-Inf" : "Inf";
  emit_field(out, word, width);
}

// Digits of the exact decimal value of |value| with `decimals` digits after the point,
// rounded to nearest with ties to even: "123.456". Handles any number of decimals,
// including negative ones (rounding to tens, hundreds, ...), as a digit string with the
// point at the position it reports.
struct DecimalDigits {
  std::string digits;  // no point, no sign, at least one digit
  int point = 0;       // digits before the point
};

// Exact expansion of |value| (every double has a finite one), then rounding at `decimals`.
DecimalDigits round_exact(double magnitude, int decimals) {
  // 1100 fraction digits hold the exact value of every double.
  static thread_local char buffer[1500];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 1100);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t point = text.find('.');
  DecimalDigits exact;
  exact.digits = std::string(text.substr(0, point)) + std::string(text.substr(point + 1));
  exact.point = static_cast<int>(point);
  // Keep `point + decimals` digits, rounding the rest away.
  long keep = exact.point + decimals;
  DecimalDigits rounded;
  if (keep < 0) {
    rounded.digits = "0";
    rounded.point = 1;
    return rounded;
  }
  if (static_cast<std::size_t>(keep) >= exact.digits.size()) {
    // Every digit of the exact value is kept; zeros follow it.
    exact.digits.append(static_cast<std::size_t>(keep) - exact.digits.size(), '0');
    return exact;
  }
  std::string kept = exact.digits.substr(0, static_cast<std::size_t>(keep));
  std::string_view rest = std::string_view(exact.digits).substr(static_cast<std::size_t>(keep));
  bool round_up = false;
  if (!rest.empty() && rest[0] >= '5') {
    if (rest[0] > '5' || rest.find_first_not_of('0', 1) != std::string_view::npos) {
      round_up = true;
    } else {
      int last = kept.empty() ? 0 : kept.back() - '0';
      round_up = (last % 2) == 1;
    }
  }
  int point_at = exact.point;
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      ++point_at;
    }
  }
  rounded.digits = kept;
  rounded.point = point_at;
  return rounded;
}

// The number's text with its sign, right-justified in `width` columns. A text that begins
// with "0." loses that 0 when it is the one column too many ("0.5000" in F5.4 gives
// ".5000", "0.1234E+04" in 0PE10.4 negated gives "-.1234E+04"); a text still too wide
// gives `width` asterisks. With a positive scale factor an E field's first digit is
// significant and never gives way.
void emit_number(std::string& out, std::string_view text, bool negative, int width, bool zero_may_go = true) {
  std::size_t needed = text.size() + (negative ? 1 : 0);
  if (zero_may_go && needed == static_cast<std::size_t>(width) + 1 && text.size() > 1 && text[0] == '0' &&
      text[1] == '.') {
    text.remove_prefix(1);
    needed -= 1;
  }
  if (needed > static_cast<std::size_t>(width)) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.append(static_cast<std::size_t>(width) - needed, ' ');
  if (negative) out += '-';
  out += text;
}

bool all_zero(std::string_view digits) { return digits.find_first_not_of("0.") == std::string_view::npos; }

}  // namespace

void edit_integer(std::string& out, std::int32_t value, int width, int min_digits) {
  char digits[16];
  long long magnitude = std::llabs(static_cast<long long>(value));
  auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
  if (min_digits == 0 && value == 0) text = {};
  char field[48];
  std::size_t n = 0;
  if (value < 0) field[n++] = '-';
  for (int z = static_cast<int>(text.size()); z < min_digits && n < 40; ++z) field[n++] = '0';
  if (min_digits > 38) {  // more zeros than any field here holds: too wide anyway
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  for (char c : text) field[n++] = c;
  emit_field(out, std::string_view(field, n), width);
}

void edit_fixed(std::string& out, double value, int width, int decimals, int scale) {
  if (!std::isfinite(value)) {
    emit_special(out, value, width);
    return;
  }
  double magnitude = std::fabs(value);
  if (scale == 0 && decimals <= 400) {
    // The usual form: to_chars gives the text as it stands, "0." added for no decimals.
    char buffer[768];
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::fixed, decimals);
    char* end = result.ptr;
    if (decimals == 0) *end++ = '.';
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    emit_number(out, text, std::signbit(value) && !all_zero(text), width);
    return;
  }
  // A scale factor moves the point by `scale` places exactly: round |value| at
  // decimals + scale places, then place the point.
  DecimalDigits rounded = round_exact(magnitude, decimals + scale);
  int point = rounded.point + scale;
  std::string digits = rounded.digits;
  // Digits after the point must number `decimals`; before it, at least one.
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    point = 1;
  }
  std::size_t want = static_cast<std::size_t>(point + decimals);
  if (digits.size() < want) digits.append(want - digits.size(), '0');
  digits.resize(want);
  std::string whole = digits.substr(0, static_cast<std::size_t>(point));
  std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  std::string text = whole + "." + digits.substr(static_cast<std::size_t>(point));
  emit_number(out, text, std::signbit(value) && !all_zero(text), width);
}

void edit_exponent(std::string& out, double value, int width, int decimals, int scale) {
  if (!std::isfinite(value)) {
    emit_special(out, value, width);
    return;
  }
  // Significant digits: d + 1 with a positive scale factor (k before the point), d + k with
  // zero or a negative one (after "0." and -k zeros).
  int significant = scale > 0 ? decimals + 1 : decimals + scale;
  if (scale > 0 && scale >= decimals + 2) significant = 0;
  if (significant <= 0) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  double magnitude = std::fabs(value);
  bool negative = std::signbit(value) && magnitude != 0.0;
  if (scale == 1 && decimals <= 40) {
    // The usual 1P form: to_chars gives the digits as they stand ("d.ddde+xx"); only the
    // exponent is rewritten.
    char sci[64];
    auto written = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, decimals);
    char* e_at = std::find(sci, written.ptr, 'e');
    char field[72];
    std::size_t n = 0;
    field[n++] = sci[0];
    if (decimals == 0) field[n++] = '.';
    for (char* c = sci + 1; c < e_at; ++c) field[n++] = *c;
    const char sign = e_at[1];
    const char* exponent_digits = e_at + 2;
    std::size_t exponent_length = static_cast<std::size_t>(written.ptr - exponent_digits);
    if (exponent_length <= 2) field[n++] = 'E';
    field[n++] = sign;
    for (std::size_t i = 0; i < exponent_length; ++i) field[n++] = exponent_digits[i];
    emit_number(out, std::string_view(field, n), negative, width, false);
    return;
  }
  char short_buffer[64];
  std::string long_buffer;
  char* buffer = short_buffer;
  std::size_t capacity = sizeof short_buffer;
  if (significant + 16 > static_cast<int>(capacity)) {
    long_buffer.resize(static_cast<std::size_t>(significant) + 16);
    buffer = long_buffer.data();
    capacity = long_buffer.size();
  }
  auto result = std::to_chars(buffer, buffer + capacity, magnitude, std::chars_format::scientific,
                              significant - 1);
  std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e_at = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_at)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  bool zero = magnitude == 0.0;
  std::string text;
  int shown_exponent;
  if (scale > 0) {
    text = digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    shown_exponent = zero ? 0 : exponent - scale + 1;
  } else {
    text = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    shown_exponent = zero ? 0 : exponent + 1 - scale;
  }
  char exp_text[8];
  int exp_magnitude = shown_exponent < 0 ? -shown_exponent : shown_exponent;
  char sign = shown_exponent < 0 ? '-' : '+';
  if (exp_magnitude <= 99) {
    exp_text[0] = 'E';
    exp_text[1] = sign;
    exp_text[2] = static_cast<char>('0' + exp_magnitude / 10);
    exp_text[3] = static_cast<char>('0' + exp_magnitude % 10);
    text.append(exp_text, 4);
  } else {
    exp_text[0] = sign;
    exp_text[1] = static_cast<char>('0' + exp_magnitude / 100);
    exp_text[2] = static_cast<char>('0' + exp_magnitude / 10 % 10);
    exp_text[3] = static_cast<char>('0' + exp_magnitude % 10);
    text.append(exp_text, 4);
  }
  emit_number(out, text, negative, width, scale <= 0);
}

void edit_text(std::string& out, std::string_view text, int width) {
  if (width < 0) {
    out.append(text);
    return;
  }
  std::size_t w = static_cast<std::size_t>(width);
  if (text.size() < w) {
    out.append(w - text.size(), ' ');
    out.append(text);
  } else {
    out.append(text.substr(0, w));
  }
}

NumberRead read_integer_field(std::string_view field, std::int32_t& value) {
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
    if (c < '0' || c > '9') return NumberRead::invalid;
    seen_digit = true;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return NumberRead::invalid;
  }
  if (negative) magnitude = -magnitude;
  if (magnitude > std::numeric_limits<std::int32_t>::max()) return NumberRead::invalid;
  value = static_cast<std::int32_t>(magnitude);
  return NumberRead::ok;
}

NumberRead read_real_text(std::string_view text, int implied_decimals, int scale, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Mantissa: digits with at most one point. Leading zeros are dropped, digits kept as
  // written, and the position of the point recorded relative to them.
  std::string digits;
  long long point_shift = 0;  // value = 0.digits... handled as digits * 10^exponent
  bool seen_point = false;
  bool seen_digit = false;
  long long exponent = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      seen_digit = true;
      if (!digits.empty() || c != '0') {
        if (digits.size() < 800) {
          digits += c;
          if (seen_point) --point_shift;
        } else if (!seen_point) {
          ++point_shift;  // digits beyond 800 only scale the value
        }
      } else if (seen_point) {
        --point_shift;
      }
    } else if (c == '.') {
      if (seen_point) return NumberRead::invalid;
      seen_point = true;
    } else {
      break;
    }
  }
  bool has_exponent = false;
  if (i < text.size()) {
    char c = text[i];
    std::size_t start = i;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
    } else if (c != '+' && c != '-') {
      return NumberRead::invalid;
    }
    (void)start;
    if (!seen_digit && !seen_point) return NumberRead::invalid;
    has_exponent = true;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    } else if (c == '+' || c == '-') {
      return NumberRead::invalid;
    }
    bool exponent_digit = false;
    for (; i < text.size(); ++i) {
      char d = text[i];
      if (d < '0' || d > '9') return NumberRead::invalid;
      exponent_digit = true;
      if (exponent < 100000) exponent = exponent * 10 + (d - '0');
    }
    if (!exponent_digit && (c == '+' || c == '-')) return NumberRead::invalid;
    if (exponent_negative) exponent = -exponent;
  }
  if (!seen_point) point_shift -= implied_decimals;
  if (!has_exponent) point_shift -= scale;
  if (digits.empty()) {
    value = negative ? -0.0 : 0.0;
    return NumberRead::ok;
  }
  long long decimal_exponent = exponent + point_shift;
  // The value is digits * 10^decimal_exponent; its order of magnitude decides range.
  long long magnitude_order = decimal_exponent + static_cast<long long>(digits.size());
  if (magnitude_order > 310) return NumberRead::invalid;
  if (magnitude_order < -330) {
    value = negative ? -0.0 : 0.0;
    return NumberRead::ok;
  }
  std::string normal = digits + "e" + std::to_string(decimal_exponent);
  double parsed = 0.0;
  auto result = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude_order > 0) return NumberRead::invalid;
    parsed = 0.0;
  } else if (result.ec != std::errc()) {
    return NumberRead::invalid;
  }
  if (std::isinf(parsed)) return NumberRead::invalid;
  value = negative ? -parsed : parsed;
  return NumberRead::ok;
}

NumberRead read_real_field(std::string_view field, int implied_decimals, int scale, double& value) {
  char compact[128];
  std::string long_text;
  std::size_t n = 0;
  bool use_long = field.size() > sizeof compact;
  for (char c : field) {
    if (c == ' ') continue;
    if (use_long) {
      long_text += c;
    } else {
      compact[n++] = c;
    }
  }
  std::string_view text = use_long ? std::string_view(long_text) : std::string_view(compact, n);
  return read_real_text(text, implied_decimals, scale, value);
}

}  // namespace conv
