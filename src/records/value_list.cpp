#include "records/value_list.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/number_edit.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// An unquoted text longer than this is a syntax error.
constexpr std::size_t kLongestUnquotedText = 2049;
// A free-format output record holds at most this many characters, its first blank included.
constexpr std::size_t kLongestOutputRecord = 80;

// What ended a read early: nothing, or the number of the condition it met
// (kErrEndOfFile, kErrListSyntax or kErrConversion).
constexpr int kNoCondition = 0;

// Where the characters of one read come from: the records of a unit, or one text that is
// the only record.
struct ListCursor {
  bool from_text = false;
  int unit = kInternalUnit;
  std::string buffer;       // the record last read from the unit
  std::string_view record;  // the current record
  std::size_t pos = 0;      // the next character of the current record
  std::string quoted;       // the characters of the last quoted text
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool at_record_end(const ListCursor& cursor) { return cursor.pos >= cursor.record.size(); }

char current(const ListCursor& cursor) { return cursor.record[cursor.pos]; }

// Makes the next record current; false when there is none (a text has no record after its
// one record).
bool next_record(ListCursor& cursor) {
  if (cursor.from_text) return false;
  if (!read_record(cursor.unit, cursor.buffer)) return false;
  cursor.record = cursor.buffer;
  cursor.pos = 0;
  return true;
}

// Passes over blanks, tabs and ends of records; false when the data runs out first.
bool skip_blanks(ListCursor& cursor) {
  for (;;) {
    while (!at_record_end(cursor) && is_blank(current(cursor))) ++cursor.pos;
    if (!at_record_end(cursor)) return true;
    if (!next_record(cursor)) return false;
  }
}

// Whether the current character is a "/" that ends the list. Where a slash is part of an
// unquoted text (the deck-name prompt), it never ends the list: a lone "/" is a name too.
bool slash_ends_list(const ListCursor& cursor, bool slash_in_text) {
  return current(cursor) == '/' && !slash_in_text;
}

// Whether the current character ends an unquoted value.
bool ends_unquoted(const ListCursor& cursor, bool slash_in_text) {
  const char c = current(cursor);
  return is_blank(c) || c == ',' || (c == '/' && !slash_in_text);
}

// One value of the list as written: a quoted text (delimiters taken away, doubled ones made
// single) or the characters of an unquoted value.
struct ListValue {
  bool quoted = false;
  std::string_view text;
};

// A quoted text that begins at the current character. It may go on over the ends of
// records, which add nothing to it. After the closing delimiter a separator must follow.
int read_quoted(ListCursor& cursor, ListValue& value) {
  const char delimiter = current(cursor);
  ++cursor.pos;
  cursor.quoted.clear();
  for (;;) {
    if (at_record_end(cursor)) {
      if (!next_record(cursor)) return kErrEndOfFile;
      continue;
    }
    const char c = current(cursor);
    ++cursor.pos;
    if (c != delimiter) {
      cursor.quoted += c;
    } else if (!at_record_end(cursor) && current(cursor) == delimiter) {
      cursor.quoted += c;
      ++cursor.pos;
    } else {
      break;
    }
  }
  if (!at_record_end(cursor)) {
    const char after = current(cursor);
    if (!is_blank(after) && after != ',' && after != '/') return kErrListSyntax;
  }
  value.quoted = true;
  value.text = cursor.quoted;
  return kNoCondition;
}

// An unquoted value: the characters up to the next blank, tab, comma, slash or the end of
// the record.
ListValue read_unquoted(ListCursor& cursor, bool slash_in_text) {
  const std::size_t start = cursor.pos;
  while (!at_record_end(cursor) && !ends_unquoted(cursor, slash_in_text)) ++cursor.pos;
  return ListValue{false, cursor.record.substr(start, cursor.pos - start)};
}

bool is_delimiter(char c) { return c == '\'' || c == '"'; }

// The value at the current character, for a target of kind `kind`. A quoted text can never
// become a number, so for a number target it is a conversion error at once.
int read_value(ListCursor& cursor, Target::Kind kind, bool slash_in_text, ListValue& value) {
  if (is_delimiter(current(cursor))) {
    if (kind != Target::Kind::text) return kErrConversion;
    return read_quoted(cursor, value);
  }
  value = read_unquoted(cursor, slash_in_text);
  return kNoCondition;
}

// A repeat count "r*" at the current character: digits followed by an asterisk. Returns
// false (and moves nothing) when the value does not begin so; a count of 0 or one that is
// too large is a syntax error.
bool read_repeat_count(ListCursor& cursor, std::int64_t& count, int& condition) {
  std::size_t end = cursor.pos;
  while (end < cursor.record.size() && cursor.record[end] >= '0' && cursor.record[end] <= '9') ++end;
  if (end == cursor.pos || end >= cursor.record.size() || cursor.record[end] != '*') return false;
  count = 0;
  condition = kNoCondition;
  for (std::size_t i = cursor.pos; i < end; ++i) {
    count = count * 10 + (cursor.record[i] - '0');
    if (count > INT32_MAX) {
      condition = kErrListSyntax;
      break;
    }
  }
  if (count == 0) condition = kErrListSyntax;
  cursor.pos = end + 1;
  return true;
}

// The parts of a number as written: an optional sign, digits with at most one point, and an
// optional exponent (a letter E, e, D or d with an optional sign and digits, or a sign and
// digits with no letter; a letter with no digits after it means exponent 0).
struct NumberParts {
  bool negative = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after the point
  bool has_point = false;
  bool has_exponent = false;
  bool exponent_negative = false;
  std::string_view exponent;  // digits of the exponent
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view take_digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  return text.substr(start, at - start);
}

// Splits `text` into the parts of a number; false when it is no number.
bool split_number(std::string_view text, NumberParts& parts) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    parts.negative = text[at] == '-';
    ++at;
  }
  parts.whole = take_digits(text, at);
  if (at < text.size() && text[at] == '.') {
    parts.has_point = true;
    ++at;
    parts.fraction = take_digits(text, at);
  }
  if (parts.whole.empty() && parts.fraction.empty()) return false;
  if (at == text.size()) return true;

  const char c = text[at];
  const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
  if (!letter && c != '+' && c != '-') return false;
  parts.has_exponent = true;
  if (letter) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    parts.exponent_negative = text[at] == '-';
    ++at;
  }
  parts.exponent = take_digits(text, at);
  if (at != text.size()) return false;
  // Without its letter an exponent is a sign followed by digits.
  return letter || !parts.exponent.empty();
}

// An integer written without point and exponent, within 32 bits.
bool integer_value(const NumberParts& parts, std::int32_t& result) {
  std::int64_t value = 0;
  const std::int64_t limit = parts.negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  for (char c : parts.whole) {
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  result = static_cast<std::int32_t>(parts.negative ? -value : value);
  return true;
}

// A real value truncated toward zero, within 32 bits.
bool truncated_value(double real, std::int32_t& result) {
  const double whole = std::trunc(real);
  if (!(whole >= static_cast<double>(INT32_MIN) && whole <= static_cast<double>(INT32_MAX))) {
    return false;
  }
  result = static_cast<std::int32_t>(whole);
  return true;
}

// Gives `value` to a number target: a quoted text or a value that is no number is a
// conversion error, an opening parenthesis (a complex value, which no input holds) a
// syntax error.
int assign_number(const Target& target, const ListValue& value) {
  if (!value.quoted && !value.text.empty() && value.text.front() == '(') return kErrListSyntax;
  NumberParts parts;
  if (value.quoted || !split_number(value.text, parts)) return kErrConversion;
  if (target.kind() == Target::Kind::integer && !parts.has_point && !parts.has_exponent) {
    return integer_value(parts, target.integer()) ? kNoCondition : kErrConversion;
  }
  // The same number rules as a real field of a fixed-column record.
  double real = 0.0;
  if (read_real_text(value.text, 0, 0, real) != NumberRead::ok) return kErrConversion;
  if (target.kind() == Target::Kind::real) {
    target.real() = real;
    return kNoCondition;
  }
  return truncated_value(real, target.integer()) ? kNoCondition : kErrConversion;
}

int assign_value(const Target& target, const ListValue& value) {
  if (target.kind() != Target::Kind::text) return assign_number(target, value);
  if (!value.quoted && value.text.size() > kLongestUnquotedText) return kErrListSyntax;
  assign_text(target.text(), value.text);
  return kNoCondition;
}

// Gives the list's values to the targets in order. Returns kNoCondition when every target
// is reached or a "/" ends the list, else the condition met; the targets given a value
// before keep it.
int read_items(ListCursor& cursor, std::span<const Target> targets, ListOptions options) {
  std::size_t next = 0;
  // The start of the list counts as a comma, so that a comma first in the list is a null
  // value; a comma after a value is only its separator.
  bool after_comma = true;
  while (next < targets.size()) {
    if (!skip_blanks(cursor)) return kErrEndOfFile;
    const bool slash_in_text =
        options.slash_in_text && targets[next].kind() == Target::Kind::text;
    if (current(cursor) == ',') {
      ++cursor.pos;
      if (after_comma) ++next;  // a null value: its target keeps its value
      after_comma = true;
      continue;
    }
    if (slash_ends_list(cursor, slash_in_text)) return kNoCondition;
    after_comma = false;

    std::int64_t count = 1;
    int condition = kNoCondition;
    if (read_repeat_count(cursor, count, condition)) {
      if (condition != kNoCondition) return condition;
      if (at_record_end(cursor) || ends_unquoted(cursor, false)) {
        // r*: r null values
        const std::size_t left = targets.size() - next;
        next += static_cast<std::size_t>(count) < left ? static_cast<std::size_t>(count) : left;
        continue;
      }
    }
    ListValue value;
    condition = read_value(cursor, targets[next].kind(), slash_in_text, value);
    if (condition != kNoCondition) return condition;
    for (std::int64_t copy = 0; copy < count && next < targets.size(); ++copy, ++next) {
      condition = assign_value(targets[next], value);
      if (condition != kNoCondition) return condition;
    }
  }
  return kNoCondition;
}

// Turns the condition a read met into its result: a branch the caller asked for, or the
// fatal error of the unit (or of the internal list read).
IoStatus finish_read(int condition, Branches branches, const ListCursor& cursor) {
  if (condition == kNoCondition) return IoStatus::ok;
  if (condition == kErrEndOfFile && branches.on_end) return IoStatus::end;
  if (condition != kErrEndOfFile && branches.on_error) return IoStatus::error;
  if (cursor.from_text) fail_io(condition, kInternalUnit, kInternalListRead);
  fail_io(condition, cursor.unit);
}

}  // namespace

IoStatus read_list(int unit, std::span<const Target> targets, Branches branches,
                   ListOptions options) {
  ListCursor cursor;
  cursor.unit = unit;
  // Each read begins with the next record; a read without targets only passes over it.
  if (!next_record(cursor)) return finish_read(kErrEndOfFile, branches, cursor);
  return finish_read(read_items(cursor, targets, options), branches, cursor);
}

IoStatus read_list_text(std::string_view text, std::span<const Target> targets, Branches branches,
                        ListOptions options) {
  ListCursor cursor;
  cursor.from_text = true;
  cursor.record = text;
  return finish_read(read_items(cursor, targets, options), branches, cursor);
}

void write_list(int unit, std::span<const std::string_view> texts) {
  std::string record = " ";
  for (std::string_view text : texts) {
    // A text that does not fit after other text begins a new record.
    if (record.size() > 1 && record.size() + text.size() > kLongestOutputRecord) {
      write_record(unit, record);
      record.assign(1, ' ');
    }
    // A text longer than an empty record holds fills records and goes on in the next.
    while (record.size() + text.size() > kLongestOutputRecord) {
      const std::size_t room = kLongestOutputRecord - record.size();
      record += text.substr(0, room);
      text.remove_prefix(room);
      write_record(unit, record);
      record.assign(1, ' ');
    }
    record += text;
  }
  write_record(unit, record);
}

}  // namespace conv
