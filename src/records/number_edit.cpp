#include "records/number_edit.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "records/scratch_chars.hpp"

namespace conv {

namespace {

// Room that to_chars is given beyond the digits it is asked for: its sign, point and
// exponent, and enough that it writes straight into place (given less it works aside).
constexpr long long kToCharsRoom = 24;

// ---- Columns ----
//
// The few columns of the usual fields are copied in two (overlapping) strokes of fixed size
// each, which the compiler lays down without a call; runs of blanks, zeros and asterisks
// are copied from constant runs of one character.

template <typename Stroke>
inline void copy_in_two_strokes(char* to, const char* from, std::size_t n) {
  std::memcpy(to, from, sizeof(Stroke));
  std::memcpy(to + n - sizeof(Stroke), from + n - sizeof(Stroke), sizeof(Stroke));
}
inline void copy_columns(char* to, const char* from, std::size_t n) {
  if (n >= 16 && n <= 32) {
    copy_in_two_strokes<std::array<char, 16>>(to, from, n);
  } else if (n >= 8 && n < 16) {
    copy_in_two_strokes<std::uint64_t>(to, from, n);
  } else if (n >= 4 && n < 8) {
    copy_in_two_strokes<std::uint32_t>(to, from, n);
  } else if (n >= 1 && n < 4) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  } else if (n > 32) {
    std::memcpy(to, from, n);
  }
}

constexpr std::size_t kRunLength = 32;
using Run = char[kRunLength + 1];
constexpr Run kBlankRun = "                                ";
constexpr Run kZeroRun = "00000000000000000000000000000000";
constexpr Run kAsteriskRun = "********************************";

// n copies of the one character of `run` from `to` on.
inline void fill_from_run(char* to, const Run& run, std::size_t n) {
  if (n <= kRunLength) {
    copy_columns(to, run, n);
  } else {
    std::memset(to, run[0], n);
  }
}
inline void fill_blanks(char* to, std::size_t n) { fill_from_run(to, kBlankRun, n); }
inline void fill_zeros(char* to, std::size_t n) { fill_from_run(to, kZeroRun, n); }
void fill_asterisks(std::span<char> field) { fill_from_run(field.data(), kAsteriskRun, field.size()); }

// Blanks before a text of `length` characters (at most the width); where the text begins.
char* right_justify(std::span<char> field, std::size_t length) {
  std::size_t blanks = field.size() - length;
  fill_blanks(field.data(), blanks);
  return field.data() + blanks;
}

void place_word(std::span<char> field, std::string_view word) {
  if (word.size() > field.size()) {
    fill_asterisks(field);
    return;
  }
  std::memcpy(right_justify(field, word.size()), word.data(), word.size());
}

// NaN, Infinity or Inf right-justified, or asterisks when even the short word does not fit.
void place_special(std::span<char> field, double value) {
  if (std::isnan(value)) {
    place_word(field, "NaN");
    return;
  }
  bool negative = std::signbit(value);
  std::string_view word = negative ? "-Infinity" : "Infinity";
  if (word.size() > field.size()) word = negative ? "-Inf" : "Inf";
  place_word(field, word);
}

// ---- Digits written in place ----

// 10^0 to 10^19.
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};
constexpr int kLargestPower = 19;

// A 32-bit magnitude has at most ten digits.
constexpr long long kDigitsOf32Bits = 10;

// "00", "01", ..., "99": the two digits of each number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// How many decimal digits n has (zero has one): four at a time, then one by one.
inline long long decimal_digits(std::uint64_t n) {
  long long count = 1;
  for (; n >= 10000; n /= 10000) count += 4;
  return count + (n >= 10 ? 1 : 0) + (n >= 100 ? 1 : 0) + (n >= 1000 ? 1 : 0);
}

// Writes the last `count` decimal digits of n (zeros where n has fewer) so that they end
// just before `end`, two at a time, and returns what is left of n: n / 10^count.
inline std::uint64_t write_digits_before(char* end, std::uint64_t n, long long count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(n % 100 * 2)], 2);
    n /= 100;
  }
  if (count == 1) {
    end[-1] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// The binary exponent e of a finite magnitude above zero, which lies in [2^(e-1), 2^e).
long long binary_exponent(double magnitude) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  long long biased = static_cast<long long>(bits >> 52);
  if (biased == 0) return static_cast<long long>(std::bit_width(bits)) - 1074;  // subnormal
  return biased - 1022;
}

// floor(n * log10(2)) for |n| up to 1650, give or take one.
long long about_log10_of_2_times(long long n) { return (n * 78913) >> 18; }

// Bounds of floor(log10(magnitude)) for a finite magnitude above zero.
long long decimal_exponent_at_least(double magnitude) {
  return about_log10_of_2_times(binary_exponent(magnitude) - 1) - 1;
}
long long decimal_exponent_at_most(double magnitude) {
  return about_log10_of_2_times(binary_exponent(magnitude)) + 1;
}

// ---- Exact digits of the usual fields, without to_chars ----
//
// A finite double is m * 2^-shift with m below 2^53. Its value times 10^k (k up to 19) is
// m * 10^k * 2^-shift exactly: the product is held in 128 bits and rounded at bit `shift`,
// to the nearest and ties to even, as to_chars rounds. This serves the fields whose digits
// fit in 64 bits; the others go to to_chars.

// A 128-bit whole number in two halves.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFF;
  std::uint64_t low_low = (a & kHalf) * (b & kHalf);
  std::uint64_t low_high = (a & kHalf) * (b >> 32);
  std::uint64_t high_low = (a >> 32) * (b & kHalf);
  std::uint64_t high_high = (a >> 32) * (b >> 32);
  std::uint64_t middle = (low_low >> 32) + (low_high & kHalf) + (high_low & kHalf);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32), (middle << 32) | (low_low & kHalf)};
}

// The whole part and the rounding of n / 2^shift (shift from 1 to 127).
struct Division {
  std::uint64_t whole = 0;
  bool fits = false;      // the whole part has at most 64 bits
  int rest_against_half = 0;  // the rest below, at or above half of 2^shift: -1, 0, 1
};

Division divide_by_power_of_two(Wide n, int shift) {
  Division result;
  Wide rest;
  Wide half;
  if (shift < 64) {
    if ((n.high >> shift) != 0) return result;
    result.whole = (n.high << (64 - shift)) | (n.low >> shift);
    rest.low = n.low & ((std::uint64_t{1} << shift) - 1);
    half.low = std::uint64_t{1} << (shift - 1);
  } else if (shift == 64) {
    result.whole = n.high;
    rest.low = n.low;
    half.low = std::uint64_t{1} << 63;
  } else {
    result.whole = n.high >> (shift - 64);
    rest = {n.high & ((std::uint64_t{1} << (shift - 64)) - 1), n.low};
    half.high = std::uint64_t{1} << (shift - 65);
  }
  result.fits = true;
  if (rest.high != half.high) {
    result.rest_against_half = rest.high < half.high ? -1 : 1;
  } else if (rest.low != half.low) {
    result.rest_against_half = rest.low < half.low ? -1 : 1;
  }
  return result;
}

// |value| as m * 2^-shift; false for zero and for magnitudes of 2^52 and more or below
// 2^-75, which the fast paths leave to to_chars.
bool split_double(double magnitude, std::uint64_t& m, int& shift) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  shift = 1075 - static_cast<int>(bits >> 52);
  if (shift < 1 || shift > 127) return false;
  m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return true;
}

// m * 10^power * 2^-shift rounded to the nearest whole number, ties to even, and its whole
// part before rounding; false when it needs more than 64 bits.
bool round_scaled(std::uint64_t m, int shift, int power, std::uint64_t& whole, std::uint64_t& floor) {
  Division division = divide_by_power_of_two(multiply(m, kPowersOfTen[power]), shift);
  if (!division.fits) return false;
  floor = division.whole;
  bool up = division.rest_against_half > 0 || (division.rest_against_half == 0 && (floor & 1) != 0);
  if (up && floor == ~std::uint64_t{0}) return false;
  whole = floor + (up ? 1 : 0);
  return true;
}

// |value| times 10^decimals rounded to a whole number: the digits of an F field.
bool round_in_units(double magnitude, int decimals, std::uint64_t& units) {
  if (decimals < 0 || decimals > kLargestPower) return false;
  if (magnitude == 0.0) {
    units = 0;
    return true;
  }
  std::uint64_t m = 0;
  int shift = 0;
  std::uint64_t floor = 0;
  return split_double(magnitude, m, shift) && round_scaled(m, shift, decimals, units, floor);
}

// |value| rounded to `significant` digits (1 to 19): the digits as a whole number of that
// many digits, and the decimal exponent of the first. The power of ten that scales it is
// guessed from the binary exponent and put right by the digits it gives.
bool round_to_significant(double magnitude, long long significant, std::uint64_t& digits, long long& exponent) {
  if (significant < 1 || significant > kLargestPower) return false;
  if (magnitude == 0.0) {
    digits = 0;
    exponent = 0;
    return true;
  }
  std::uint64_t m = 0;
  int shift = 0;
  if (!split_double(magnitude, m, shift)) return false;
  long long first = about_log10_of_2_times(52 - shift);  // floor(log10(magnitude)), give or take one
  for (int tries = 0; tries < 3; ++tries) {
    long long power = significant - 1 - first;
    if (power < 0 || power > kLargestPower) return false;
    std::uint64_t floor = 0;
    if (!round_scaled(m, shift, static_cast<int>(power), digits, floor)) return false;
    if (floor < kPowersOfTen[significant - 1]) {
      --first;  // fewer digits than asked: the first digit is one place lower
    } else if (floor >= kPowersOfTen[significant]) {
      ++first;
    } else {
      if (digits == kPowersOfTen[significant]) {
        // Rounded up to the next power of ten: one digit, the exponent one higher.
        digits = kPowersOfTen[significant - 1];
        ++first;
      }
      exponent = first;
      return true;
    }
  }
  return false;
}

// ---- Fixed form ----

// An F field from |value| as a whole number of units of 10^-decimals: the integer part (0
// when it is zero, left out when it is the one column too many), the point and the
// decimals, written in place from the right; a minus sign when the value is negative and
// its units are not zero.
void place_fixed_units(std::span<char> field, std::uint64_t units, int decimals, bool negative) {
  const long long width = static_cast<long long>(field.size());
  const bool zero_whole = units < kPowersOfTen[decimals];
  const bool sign = negative && units != 0;
  long long whole_digits = zero_whole ? 1 : decimal_digits(units) - decimals;
  long long length = (sign ? 1 : 0) + whole_digits + 1 + decimals;
  if (zero_whole && length == width + 1) {
    whole_digits = 0;
    --length;
  }
  if (length > width) {
    fill_asterisks(field);
    return;
  }
  char* const end = field.data() + field.size();
  char* const point = end - decimals - 1;
  const std::uint64_t whole = write_digits_before(end, units, decimals);
  *point = '.';
  write_digits_before(point, whole, whole_digits);
  fill_blanks(field.data(), static_cast<std::size_t>(width - length));
  if (sign) end[-length] = '-';
}

// The general F field, for the values and scale factors that the exact whole number of
// units does not serve: its text assembled behind blanks, from text() on (a sign may go just
// before it), then the field takes the `width` columns that end where the text ends, so
// that a shorter text stands right-justified. A text longer than the field gives asterisks.
class FieldText {
 public:
  FieldText(std::size_t width, long long text_room) : width_(width) {
    std::size_t size = width + kLead + static_cast<std::size_t>(text_room);
    char* chars = small_;
    if (size > sizeof small_) {
      large_ = std::make_unique<char[]>(size);
      chars = large_.get();
    }
    std::memset(chars, ' ', width + kLead);
    text_ = chars + width + kLead;
  }
  char* text() { return text_; }
  void place(std::span<char> field, const char* begin, const char* end) const {
    if (static_cast<std::size_t>(end - begin) > width_) {
      fill_asterisks(field);
    } else {
      copy_columns(field.data(), end - width_, width_);
    }
  }

 private:
  static constexpr std::size_t kLead = 2;
  std::size_t width_;
  char small_[192];
  std::unique_ptr<char[]> large_;
  char* text_;
};

// A fixed-form number rounded to its decimals: the integer part's digits (leading zeros
// allowed), then the decimals: `fraction_zeros` zeros followed by `fraction`.
struct FixedText {
  std::string_view whole;
  long long fraction_zeros = 0;
  std::string_view fraction;
};

// Digits with the point after `point` of them (point <= 0: -point zeros come first).
FixedText split_at(std::string_view digits, long long point) {
  if (point <= 0) return {std::string_view(), -point, digits};
  return {digits.substr(0, static_cast<std::size_t>(point)), 0, digits.substr(static_cast<std::size_t>(point))};
}

// Writes a fixed-form number from `out` on: its integer part without leading zeros ("0"
// when it has none), the point and its decimals. Returns where the text ends.
char* write_fixed(char* out, FixedText number) {
  std::string_view whole = number.whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.empty()) *out++ = '0';
  copy_columns(out, whole.data(), whole.size());
  out += whole.size();
  *out++ = '.';
  fill_zeros(out, static_cast<std::size_t>(number.fraction_zeros));
  out += number.fraction_zeros;
  copy_columns(out, number.fraction.data(), number.fraction.size());
  return out + number.fraction.size();
}

// Whether the n characters from `chars` are all the digit 0.
bool only_zeros(const char* chars, std::size_t n) {
  return std::all_of(chars, chars + n, [](char c) { return c == '0'; });
}

// Places a fixed-form text ("123.4500", "0.0012") of `decimals` decimals into its field: a
// minus sign when the value is negative and not all its digits are zero; an integer part
// "0" that gives way when it is the one column too many.
void place_fixed(std::span<char> field, FieldText& text, char* begin, char* end, int decimals, bool negative) {
  bool zero_whole = begin[0] == '0' && begin[1] == '.';
  bool shows_sign = negative && (!zero_whole || !only_zeros(end - decimals, static_cast<std::size_t>(decimals)));
  long long length = (end - begin) + (shows_sign ? 1 : 0);
  if (zero_whole && length == static_cast<long long>(field.size()) + 1) ++begin;
  begin[-1] = shows_sign ? '-' : ' ';
  text.place(field, begin - (shows_sign ? 1 : 0), end);
}

// |value| rounded at `places` decimals (0 or more) by to_chars: "123.456" (or "123" for none).
std::string_view round_at_decimals(double magnitude, long long places, ScratchChars& buffer) {
  auto written = std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed,
                               static_cast<int>(places));
  return std::string_view(buffer.begin(), static_cast<std::size_t>(written.ptr - buffer.begin()));
}

// |value| rounded to a whole number of 10^tens (tens >= 1), ties to even, as the digits of
// that number of 10^tens. The integer part's digits are exact, and the fraction only says
// whether the rest is more than its digits show.
std::string_view round_at_tens(double magnitude, long long tens, ScratchChars& buffer) {
  double whole = std::trunc(magnitude);
  bool fraction_left = magnitude != whole;
  char* begin = buffer.begin();
  auto written = std::to_chars(begin + 1, buffer.end(), whole, std::chars_format::fixed, 0);
  long long length = written.ptr - (begin + 1);
  if (tens > length) {
    // Below 10^(tens - 1), so below half of 10^tens.
    *begin = '0';
    return std::string_view(begin, 1);
  }
  char* head = begin + 1;
  char* cut = written.ptr - tens;  // the digits from here on are rounded away
  bool round_up = false;
  if (*cut > '5') {
    round_up = true;
  } else if (*cut == '5') {
    bool more = fraction_left || std::find_if(cut + 1, written.ptr, [](char c) { return c != '0'; }) != written.ptr;
    round_up = more || (cut > head && (cut[-1] - '0') % 2 == 1);
  }
  if (cut == head) *--head = '0';
  if (round_up) {
    char* digit = cut - 1;
    while (digit >= head && *digit == '9') *digit-- = '0';
    if (digit >= head) {
      ++*digit;
    } else {
      *--head = '1';
    }
  }
  return std::string_view(head, static_cast<std::size_t>(cut - head));
}

// ---- Exponent form ----

// The four characters of the exponent from `out` on: E, its sign and two digits up to 99;
// its sign and three digits up to 999. Returns false for a larger magnitude, which the field
// cannot show.
bool write_exponent(long long exponent, char* out) {
  long long magnitude = exponent < 0 ? -exponent : exponent;
  char sign = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    out[0] = 'E';
    out[1] = sign;
    out[2] = static_cast<char>('0' + magnitude / 10);
    out[3] = static_cast<char>('0' + magnitude % 10);
    return true;
  }
  if (magnitude > 999) return false;
  out[0] = sign;
  out[1] = static_cast<char>('0' + magnitude / 100);
  out[2] = static_cast<char>('0' + magnitude / 10 % 10);
  out[3] = static_cast<char>('0' + magnitude % 10);
  return true;
}

// The exponent of to_chars' scientific text ("e+05", "e-123"), from its letter on.
long long scientific_exponent(const char* e_at, const char* end) {
  long long exponent = 0;
  for (const char* c = e_at + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  return e_at[1] == '-' ? -exponent : exponent;
}

// Writes the first `significant` digits of |value| so that they end just before `end`, and
// returns the decimal exponent of the first: exact by the fast path where it serves, else
// from to_chars' scientific text ("d.ddde+xx", "de+xx" for one digit), made aside.
long long write_significant_digits_before(char* end, double magnitude, long long significant) {
  char* const digits = end - significant;
  if (magnitude == 0.0) {
    fill_zeros(digits, static_cast<std::size_t>(significant));
    return 0;
  }
  std::uint64_t whole = 0;
  long long exponent = 0;
  if (round_to_significant(magnitude, significant, whole, exponent)) {
    write_digits_before(end, whole, significant);
    return exponent;
  }
  ScratchChars text(significant + kToCharsRoom);
  char* written = std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::scientific,
                                static_cast<int>(significant - 1)).ptr;
  char* e_at = significant == 1 ? text.begin() + 1 : text.begin() + significant + 1;
  digits[0] = text.begin()[0];
  if (significant > 1) std::memcpy(digits + 1, text.begin() + 2, static_cast<std::size_t>(significant - 1));
  return scientific_exponent(e_at, written);
}

}  // namespace

void edit_integer(std::span<char> field, std::int32_t value, int min_digits) {
  const bool negative = value < 0;
  std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The columns left beside the sign must hold the minimum of digits and the digits of the
  // magnitude: fewer than `room` digits means below 10^room.
  const long long room = static_cast<long long>(field.size()) - (negative ? 1 : 0);
  if (min_digits > room || (room < kDigitsOf32Bits && magnitude >= kPowersOfTen[std::max(room, 0LL)])) {
    fill_asterisks(field);
    return;
  }
  // From the right end of the field: the digits (none for zero under Iw.0), the zeros up to
  // the minimum, the sign, and blanks before them.
  char* const end = field.data() + field.size();
  char* digits = end;
  if (magnitude != 0 || min_digits > 0) {
    while (magnitude >= 100) {
      digits -= 2;
      std::memcpy(digits, &kDigitPairs[magnitude % 100 * 2], 2);
      magnitude /= 100;
    }
    if (magnitude >= 10) {
      digits -= 2;
      std::memcpy(digits, &kDigitPairs[magnitude * 2], 2);
    } else {
      *--digits = static_cast<char>('0' + magnitude);
    }
  }
  while (end - digits < min_digits) *--digits = '0';
  if (negative) *--digits = '-';
  fill_blanks(field.data(), static_cast<std::size_t>(digits - field.data()));
}

void edit_fixed(std::span<char> field, double value, int decimals, int scale) {
  if (!std::isfinite(value)) {
    place_special(field, value);
    return;
  }
  long long width = static_cast<long long>(field.size());
  // Count first. The shortest text a field can hold is the point and the decimals
  // (".5000"); the integer part of the value times 10^scale has at least as many digits as
  // its order of magnitude says.
  double magnitude = std::fabs(value);
  if (magnitude == 0.0) scale = 0;  // zero times any power of ten
  if (decimals >= width ||
      (magnitude != 0.0 && decimal_exponent_at_least(magnitude) + 1 + scale + 1 + decimals > width)) {
    fill_asterisks(field);
    return;
  }
  std::uint64_t units = 0;
  if (scale == 0 && round_in_units(magnitude, decimals, units)) {
    place_fixed_units(field, units, decimals, std::signbit(value));
    return;
  }
  // Here the digits asked for number at most about the width. A scale factor moves the
  // point by `scale` places exactly: |value| is rounded at decimals + scale places and the
  // point placed after that.
  long long places = static_cast<long long>(decimals) + scale;
  long long whole_digits = magnitude == 0.0 ? 1 : std::max(1LL, decimal_exponent_at_most(magnitude) + 2);
  long long room = whole_digits + std::max(places, static_cast<long long>(decimals)) + kToCharsRoom;
  FieldText text(field.size(), room);
  char* begin = text.text();
  char* end;
  if (scale == 0) {
    // The text of to_chars as it stands, with a point after it when there are no decimals.
    end = std::to_chars(begin, begin + room, magnitude, std::chars_format::fixed, decimals).ptr;
    if (decimals == 0) *end++ = '.';
  } else {
    ScratchChars buffer(room);
    FixedText number;
    if (places < 0) {
      std::string_view digits = round_at_tens(magnitude, -places, buffer);
      number = split_at(digits, static_cast<long long>(digits.size()) - decimals);
    } else {
      // The digits of to_chars without its point, then the point `scale` places further on.
      std::string_view rounded = round_at_decimals(magnitude, places, buffer);
      std::size_t point = places == 0 ? rounded.size() : rounded.size() - static_cast<std::size_t>(places) - 1;
      char* digits = buffer.begin();
      if (places > 0) std::memmove(digits + point, digits + point + 1, static_cast<std::size_t>(places));
      number = split_at(std::string_view(digits, point + static_cast<std::size_t>(places)),
                        static_cast<long long>(point) + scale);
    }
    end = write_fixed(begin, number);
  }
  place_fixed(field, text, begin, end, decimals, std::signbit(value));
}

void edit_exponent(std::span<char> field, double value, int decimals, int scale) {
  if (!std::isfinite(value)) {
    place_special(field, value);
    return;
  }
  long long significant = exponent_significant_digits(decimals, scale);
  double magnitude = std::fabs(value);
  bool negative = std::signbit(value) && magnitude != 0.0;
  // Count first. With a positive scale factor: k digits, the point, d - k + 1 digits. With
  // zero or a negative one: "0.", -k zeros and d + k digits, whose 0 gives way when it is
  // the one column too many. Then four characters of exponent.
  long long mantissa = scale > 0 ? significant + 1 : static_cast<long long>(decimals) + 2;
  long long length = (negative ? 1 : 0) + mantissa + 4;
  bool drop_zero = scale <= 0 && length == static_cast<long long>(field.size()) + 1;
  if (significant <= 0 || length - (drop_zero ? 1 : 0) > static_cast<long long>(field.size())) {
    fill_asterisks(field);
    return;
  }
  // Only now are the digits made, as many as shown, straight into their place before the
  // exponent; the rest is laid around them.
  char* const end = field.data() + field.size();
  char* const exponent_at = end - 4;
  char* const digits = exponent_at - significant;
  long long exponent = write_significant_digits_before(exponent_at, magnitude, significant);
  if (!write_exponent(magnitude == 0.0 ? 0 : exponent + 1 - scale, exponent_at)) {
    fill_asterisks(field);
    return;
  }
  char* begin;
  if (scale > 0) {
    // k digits, the point, the rest: the first k digits move one column to the left.
    for (int i = 0; i < scale; ++i) digits[i - 1] = digits[i];
    digits[scale - 1] = '.';
    begin = digits - 1;
  } else {
    // "0." (or "." when the 0 gives way) and -k zeros before the digits.
    char* zeros = digits + scale;
    fill_zeros(zeros, static_cast<std::size_t>(-scale));
    zeros[-1] = '.';
    begin = zeros - 1;
    if (!drop_zero) *--begin = '0';
  }
  if (negative) *--begin = '-';
  fill_blanks(field.data(), static_cast<std::size_t>(begin - field.data()));
}

void edit_text(std::span<char> field, std::string_view text) {
  if (text.size() < field.size()) {
    copy_columns(right_justify(field, text.size()), text.data(), text.size());
  } else {
    copy_columns(field.data(), text.data(), field.size());
  }
}

}  // namespace conv
