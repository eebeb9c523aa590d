// libFuzzer target: the number fields of the layout writer and reader checked against an
// independent account of the same rules built on std::to_chars and std::from_chars.
//
// Input: eight bytes of a double, then bytes that choose the number of decimals, widths,
// a 32-bit integer, its minimum digit count and where a blank is put into a read field.
// Writes: 1PEw.d and 0PEw.d (exponent forms E+dd and +ddd, the dropped leading 0 one column
// short, asterisks two columns short), Fw.d (the sign of a result that rounds to zero, the
// dropped 0, asterisks), NaN and infinities in narrow fields, Iw and Iw.m (m above w too).
// Reads: each written real field back by Fw.0 and Ew.d with any exponent letter and a blank
// put anywhere, digits without a point under Fw.d, and each integer field by Iw.
// Any difference is a finding.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <system_error>

#include "records/fatal.hpp"
#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace {

constexpr std::size_t kRecordLimit = 200;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  double next_double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | next();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }
  std::int32_t next_int32() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | next();
    std::int32_t v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

double the_input = 0.0;  // reported with every finding

[[noreturn]] void finding(const std::string& what, const std::string& layout,
                          const std::string& expected, const std::string& got) {
  std::uint64_t bits;
  std::memcpy(&bits, &the_input, sizeof bits);
  std::fprintf(stderr,
               "finding: %s\n  input %a (bits %016llx)\n  layout %s\n  expected [%s]\n  got      "
               "[%s]\n",
               what.c_str(), the_input, static_cast<unsigned long long>(bits), layout.c_str(),
               expected.c_str(), got.c_str());
  __builtin_trap();
}

std::string right_justified(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::string real_text(double x, std::chars_format form, int precision) {
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, form, precision);
  if (result.ec != std::errc()) std::abort();
  return std::string(buffer, result.ptr);
}

std::string digits_of(long long v, int at_least) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < at_least)
    digits.insert(0, static_cast<std::size_t>(at_least) - digits.size(), '0');
  return digits;
}

// E+dd for magnitudes up to 99, else the sign and three digits without the letter.
std::string exponent_text(int e) {
  std::string sign = e < 0 ? "-" : "+";
  int magnitude = e < 0 ? -e : e;
  if (magnitude <= 99) return "E" + sign + digits_of(magnitude, 2);
  return sign + digits_of(magnitude, 3);
}

std::string layout_of(const std::string& body) { return "(" + body + ")"; }
std::string field(char letter, int w, int d) {
  return std::string(1, letter) + std::to_string(w) + "." + std::to_string(d);
}

std::string written(const std::string& layout, const conv::Value& value) {
  try {
    return conv::format_record(layout, std::span<const conv::Value>(&value, 1), kRecordLimit);
  } catch (const conv::FatalError& error) {
    finding("write failed", layout, "", std::to_string(error.number) + " " + error.text);
  }
}

void expect_written(const std::string& layout, const conv::Value& value,
                    const std::string& expected) {
  std::string got = written(layout, value);
  if (got != expected) finding("written text differs", layout, expected, got);
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expect_read_real(const std::string& layout, const std::string& record, double expected) {
  double got = -777.0;
  conv::Target target(got);
  conv::IoStatus status = conv::read_layout_text(
      record, layout, std::span<const conv::Target>(&target, 1), conv::kBothBranches);
  if (status != conv::IoStatus::ok || !same_bits(got, expected)) {
    char want[64], have[64];
    std::snprintf(want, sizeof want, "%a", expected);
    std::snprintf(have, sizeof have, "%a status %d", got, static_cast<int>(status));
    finding("read of [" + record + "] differs", layout, want, have);
  }
}

void expect_read_integer(const std::string& layout, const std::string& record,
                         std::int32_t expected) {
  std::int32_t got = -777;
  conv::Target target(got);
  conv::IoStatus status = conv::read_layout_text(
      record, layout, std::span<const conv::Target>(&target, 1), conv::kBothBranches);
  if (status != conv::IoStatus::ok || got != expected)
    finding("read of [" + record + "] differs", layout, std::to_string(expected),
            std::to_string(got) + " status " + std::to_string(static_cast<int>(status)));
}

// The value a decimal text rounds to; false when it lies outside the normal double range,
// where the reader's treatment of underflow is not checked here.
bool decimal_value(const std::string& text, double& value) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  return value == 0.0 || std::fabs(value) >= std::numeric_limits<double>::min();
}

std::string with_blank_at(const std::string& text, std::size_t position) {
  std::string copy = text;
  copy.insert(position % (copy.size() + 1), 1, ' ');
  return copy;
}

// ---- Ew.d --------------------------------------------------------------------------------

struct ExponentForm {
  std::string text;       // sign, digits and exponent, no padding
  std::string parseable;  // the same value for from_chars
};

// With scale factor 1: one digit, the point, d digits. With scale factor 0: "0.", d digits.
ExponentForm exponent_form(double x, int d, int scale) {
  bool negative = std::signbit(x) && x != 0.0;
  double magnitude = std::fabs(x);
  std::string sign = negative ? "-" : "";
  if (magnitude == 0.0) return {"0." + std::string(static_cast<std::size_t>(d), '0') + "E+00", "0"};
  std::string s = real_text(magnitude, std::chars_format::scientific, scale == 1 ? d : d - 1);
  std::size_t e_at = s.find('e');
  std::string mantissa = s.substr(0, e_at);
  int exponent = std::atoi(s.c_str() + e_at + 1);
  if (scale == 1) {
    if (d == 0) mantissa += '.';
    return {sign + mantissa + exponent_text(exponent), sign + s};
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  return {sign + "0." + digits + exponent_text(exponent + 1), sign + s};
}

void check_exponent_fields(double x, int d, Bytes& bytes) {
  for (int scale : {1, 0}) {
    if (scale == 0 && d == 0) continue;
    ExponentForm form = exponent_form(x, d, scale);
    std::string prefix = scale == 1 ? "1P," : ((bytes.next() & 1) ? "0P," : "");
    int len = static_cast<int>(form.text.size());
    int wide = len + bytes.next() % 4;
    expect_written(layout_of(prefix + field('E', wide, d)), conv::Value(x),
                   right_justified(form.text, wide));

    bool zero_first = scale == 0 || x == 0.0;
    if (len - 1 >= 1 && scale == 0) {
      std::string dropped = form.text;
      dropped.erase(dropped.find('0'), 1);
      expect_written(layout_of(prefix + field('E', len - 1, d)), conv::Value(x), dropped);
    } else if (len - 1 >= 1 && !zero_first) {
      expect_written(layout_of(prefix + field('E', len - 1, d)), conv::Value(x),
                     asterisks(len - 1));
    }
    if (len - 2 >= 1 && !(scale == 1 && x == 0.0))
      expect_written(layout_of(prefix + field('E', len - 2, d)), conv::Value(x),
                     asterisks(len - 2));

    // Read back what the field holds, under F and E items, with any exponent letter and a
    // blank put anywhere in the field.
    double value;
    if (!decimal_value(form.parseable, value)) continue;
    std::string record = right_justified(form.text, wide);
    expect_read_real(layout_of(field('F', wide, 0)), record, value);
    std::string lettered = record;
    std::size_t letter_at = lettered.find('E');
    if (letter_at != std::string::npos) lettered[letter_at] = "EeDd"[bytes.next() % 4];
    std::string blanked = with_blank_at(lettered, bytes.next());
    expect_read_real(layout_of(field('E', wide + 1, bytes.next() % 10)), blanked, value);
  }
}

// ---- Fw.d --------------------------------------------------------------------------------

void check_fixed_fields(double x, int d, Bytes& bytes) {
  if (!(std::fabs(x) < 1.0e25)) return;
  std::string s = real_text(std::fabs(x), std::chars_format::fixed, d);
  if (d == 0) s += '.';
  bool nonzero_digit = s.find_first_of("123456789") != std::string::npos;
  std::string text = (std::signbit(x) && nonzero_digit ? "-" : "") + s;
  int len = static_cast<int>(text.size());
  int wide = len + bytes.next() % 4;
  expect_written(layout_of(field('F', wide, d)), conv::Value(x), right_justified(text, wide));

  if (d >= 1 && len - 1 >= 1) {
    std::size_t point = text.find('.');
    bool zero_integer_part = point >= 1 && text[point - 1] == '0' &&
                             (point == 1 || (point == 2 && text[0] == '-'));
    std::string expected = asterisks(len - 1);
    if (zero_integer_part) expected = text.substr(0, point - 1) + text.substr(point);
    expect_written(layout_of(field('F', len - 1, d)), conv::Value(x), expected);
  }
  if (d >= 1 && len - 2 >= 1)
    expect_written(layout_of(field('F', len - 2, d)), conv::Value(x), asterisks(len - 2));

  double value;
  if (!decimal_value(text, value)) return;
  std::string record = with_blank_at(right_justified(text, wide), bytes.next());
  expect_read_real(layout_of(field('F', wide + 1, bytes.next() % 10)), record, value);
}

// Digits without a point: the last d of them are decimals.
void check_implied_decimals(double x, int d, Bytes& bytes) {
  if (!std::isfinite(x)) return;
  std::string s = real_text(std::fabs(x), std::chars_format::scientific, d);
  std::string digits;
  for (char c : s.substr(0, s.find('e')))
    if (c != '.') digits += c;
  int decimals = bytes.next() % (static_cast<int>(digits.size()) + 3);
  std::string padded = digits;
  if (static_cast<int>(padded.size()) < decimals)
    padded.insert(0, static_cast<std::size_t>(decimals) - padded.size(), '0');
  std::string sign = std::signbit(x) ? "-" : "";
  std::string decimal =
      sign + padded.substr(0, padded.size() - decimals) + "." + padded.substr(padded.size() - decimals);
  double value;
  if (!decimal_value(decimal, value)) return;
  std::string record = sign + digits;
  expect_read_real(layout_of(field('F', static_cast<int>(record.size()), decimals)), record, value);
}

// ---- NaN and infinities ----------------------------------------------------------------------

void check_special_values(double x, Bytes& bytes) {
  if (std::isfinite(x)) return;
  int w = 1 + bytes.next() % 12;
  int d = bytes.next() % w;  // fewer decimals than columns
  std::string expected;
  if (std::isnan(x)) {
    expected = w >= 3 ? right_justified("NaN", w) : asterisks(w);
  } else if (x > 0) {
    expected = w >= 8 ? right_justified("Infinity", w) : w >= 3 ? right_justified("Inf", w)
                                                                : asterisks(w);
  } else {
    expected = w >= 9 ? right_justified("-Infinity", w) : w >= 4 ? right_justified("-Inf", w)
                                                                 : asterisks(w);
  }
  expect_written(layout_of(field('F', w, d)), conv::Value(x), expected);
  expect_written(layout_of("1P," + field('E', w, d)), conv::Value(x), expected);
  if (d >= 1) expect_written(layout_of(field('E', w, d)), conv::Value(x), expected);
}

// ---- Iw and Iw.m -----------------------------------------------------------------------------

void check_integer_fields(std::int32_t v, Bytes& bytes) {
  int w = 1 + bytes.next() % 14;
  int m = bytes.next() % (w + 3);  // up to two digits more than the field has columns
  bool plain = bytes.next() & 1;
  if (plain) m = 1;
  std::string expected;
  if (m == 0 && v == 0) {
    expected = std::string(static_cast<std::size_t>(w), ' ');
  } else {
    std::string text = (v < 0 ? "-" : "") + digits_of(v, m);
    expected = static_cast<int>(text.size()) > w ? asterisks(w) : right_justified(text, w);
  }
  std::string layout = plain ? layout_of("I" + std::to_string(w))
                             : layout_of("I" + std::to_string(w) + "." + std::to_string(m));
  expect_written(layout, conv::Value(v), expected);

  if (expected[0] == '*') return;
  std::string record = with_blank_at(expected, bytes.next());
  expect_read_integer(layout_of("I" + std::to_string(record.size())), record, v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  double x = bytes.next_double();
  the_input = x;
  int d = bytes.next() % 18;
  check_special_values(x, bytes);
  if (std::isfinite(x)) {
    check_exponent_fields(x, d, bytes);
    check_fixed_fields(x, d, bytes);
    check_implied_decimals(x, d, bytes);
  }
  check_integer_fields(bytes.next_int32(), bytes);
  return 0;
}
