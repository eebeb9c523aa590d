#include "records/value_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/io_branches.hpp"
#include "records/number_read.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// An unquoted text longer than this is a syntax error.
constexpr std::size_t kLongestUnquotedText = 2049;
// A free-format output record holds at most this many characters, its first blank included.
constexpr std::size_t kLongestOutputRecord = 80;

// Where the characters of one read come from: the records of a unit, or one text that is
// the only record.
struct ListCursor {
  bool from_text = false;
  int unit = kInternalUnit;
  std::string_view record;  // the current record
  std::size_t pos = 0;      // the next character of the current record
  std::string quoted;       // the characters of the last quoted text
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool at_record_end(const ListCursor& cursor) { return cursor.pos >= cursor.record.size(); }

char current(const ListCursor& cursor) { return cursor.record[cursor.pos]; }

// Makes the next record current; false when there is none (a text has no record after its
// one record).
bool next_record(ListCursor& cursor) {
  if (cursor.from_text) return false;
  if (!read_record_in_place(cursor.unit, cursor.record)) return false;
  cursor.pos = 0;
  return true;
}

// The position of the first character at or after `pos` that is no blank or tab, or the
// size of the record. A long run of blanks, such as the rest of a card after its last
// value, is passed over eight blanks at a time.
std::size_t first_non_blank(std::string_view record, std::size_t pos) {
  constexpr std::size_t kRun = 8;
  constexpr char kBlankRun[kRun] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (pos < record.size() && is_blank(record[pos])) {
    ++pos;
    while (pos + kRun <= record.size() && std::memcmp(record.data() + pos, kBlankRun, kRun) == 0) {
      pos += kRun;
    }
  }
  return pos;
}

// Passes over blanks, tabs and ends of records; false when the data runs out first.
bool skip_blanks(ListCursor& cursor) {
  for (;;) {
    cursor.pos = first_non_blank(cursor.record, cursor.pos);
    if (!at_record_end(cursor)) return true;
    if (!next_record(cursor)) return false;
  }
}

// Whether the current character is a "/" that ends the list. Where a slash is part of an
// unquoted text (the deck-name prompt), it never ends the list: a lone "/" is a name too.
bool slash_ends_list(const ListCursor& cursor, bool slash_in_text) {
  return current(cursor) == '/' && !slash_in_text;
}

// Whether `c` ends an unquoted value.
bool ends_unquoted(char c, bool slash_in_text) {
  return is_blank(c) || c == ',' || (c == '/' && !slash_in_text);
}

// Whether an unquoted value that takes the first `length` characters of `text` ends there:
// at the end of the record or at a blank, tab, comma or slash.
bool value_ends_at(std::string_view text, std::size_t length) {
  return length == text.size() || ends_unquoted(text[length], false);
}

// One value of the list as written: a quoted text (delimiters taken away, doubled ones made
// single) or the characters of an unquoted value, and whether those hold an asterisk.
struct ListValue {
  bool quoted = false;
  std::string_view text;
  bool holds_asterisk = false;
};

// A quoted text that begins at the current character. It may go on over the ends of
// records, which add nothing to it. After the closing delimiter a separator must follow.
IoCondition read_quoted(ListCursor& cursor, ListValue& value) {
  const char delimiter = current(cursor);
  ++cursor.pos;
  cursor.quoted.clear();
  for (;;) {
    if (at_record_end(cursor)) {
      if (!next_record(cursor)) return IoCondition::end_of_file;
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
    if (!is_blank(after) && after != ',' && after != '/') return IoCondition::list_syntax;
  }
  value.quoted = true;
  value.text = cursor.quoted;
  return IoCondition::none;
}

// An unquoted value: the characters up to the next blank, tab, comma, slash or the end of
// the record, looked at once.
ListValue read_unquoted(ListCursor& cursor, bool slash_in_text) {
  const std::string_view record = cursor.record;
  const std::size_t start = cursor.pos;
  std::size_t end = start;
  bool holds_asterisk = false;
  for (; end < record.size() && !ends_unquoted(record[end], slash_in_text); ++end) {
    holds_asterisk = holds_asterisk || record[end] == '*';
  }
  cursor.pos = end;
  return ListValue{false, std::string_view(record.data() + start, end - start), holds_asterisk};
}

bool is_delimiter(char c) { return c == '\'' || c == '"'; }

// The value at the current character, for a target of kind `kind`. A quoted text can never
// become a number, so for a number target it is a conversion error at once.
IoCondition read_value(ListCursor& cursor, Target::Kind kind, bool slash_in_text, ListValue& value) {
  if (is_delimiter(current(cursor))) {
    if (kind != Target::Kind::text) return IoCondition::unreadable_number;
    return read_quoted(cursor, value);
  }
  value = read_unquoted(cursor, slash_in_text);
  return IoCondition::none;
}

// A repeat count "r*" at the current character: digits followed by an asterisk. Returns
// false (and moves nothing) when the value does not begin so; a count of 0 or one that is
// too large is a syntax error.
bool read_repeat_count(ListCursor& cursor, std::int64_t& count, IoCondition& condition) {
  const std::string_view record = cursor.record;
  std::size_t end = cursor.pos;
  while (end < record.size() && is_digit(record[end])) ++end;
  if (end == cursor.pos || end >= record.size() || record[end] != '*') return false;
  count = 0;
  condition = IoCondition::none;
  for (std::size_t i = cursor.pos; i < end; ++i) {
    count = count * 10 + (record[i] - '0');
    if (count > INT32_MAX) {
      condition = IoCondition::list_syntax;
      break;
    }
  }
  if (count == 0) condition = IoCondition::list_syntax;
  cursor.pos = end + 1;
  return true;
}

// An integer written as an optional sign and digits at the start of a text: how many
// characters it takes (0 when the text does not begin with one), whether it lies within 32
// bits, and its value when it does. Declared inline so that the compiler lays it into the
// list reader, which calls it for every integer of a deck.
struct IntegerPrefix {
  std::size_t length = 0;
  bool in_range = false;
  std::int32_t value = 0;
};

inline IntegerPrefix integer_prefix(std::string_view text) {
  constexpr std::uint64_t kBeyond32Bits = std::uint64_t{1} << 32;
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || negative)) ++i;
  const std::size_t digits_begin = i;
  std::uint64_t magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    // Once beyond 32 bits the magnitude only has to stay beyond them.
    if (magnitude < kBeyond32Bits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  IntegerPrefix integer;
  if (i == digits_begin) return integer;
  integer.length = i;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : INT32_MAX;
  integer.in_range = magnitude <= limit;
  if (integer.in_range) {
    const std::int64_t signed_magnitude = static_cast<std::int64_t>(magnitude);
    integer.value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
  }
  return integer;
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
IoCondition assign_number(const Target& target, const ListValue& value) {
  if (!value.quoted && !value.text.empty() && value.text.front() == '(') return IoCondition::list_syntax;
  if (value.quoted) return IoCondition::unreadable_number;
  // An integer target takes an integer as written; any other number is read as a real.
  if (target.kind() == Target::Kind::integer) {
    const IntegerPrefix integer = integer_prefix(value.text);
    if (integer.length == value.text.size()) {
      if (!integer.in_range) return IoCondition::unreadable_number;
      target.integer() = integer.value;
      return IoCondition::none;
    }
  }
  // The same number rules as a real field of a fixed-column record, but a number has a
  // digit.
  double real = 0.0;
  if (read_real_value(value.text, real) != IoCondition::none) return IoCondition::unreadable_number;
  if (target.kind() == Target::Kind::real) {
    target.real() = real;
    return IoCondition::none;
  }
  return truncated_value(real, target.integer()) ? IoCondition::none : IoCondition::unreadable_number;
}

IoCondition assign_value(const Target& target, const ListValue& value) {
  if (target.kind() != Target::Kind::text) return assign_number(target, value);
  if (!value.quoted && value.text.size() > kLongestUnquotedText) return IoCondition::list_syntax;
  assign_text(target.text(), value.text);
  return IoCondition::none;
}

// The usual value of a deck line at the start of `text`, an integer for an integer target or
// a plain real for a real target, given to the target in the pass that finds where it ends.
// Returns how many characters it takes; 0 when it is not such a value (the general rules
// then read it, an integer beyond 32 bits too), and the target keeps its value.
std::size_t read_plain_value(std::string_view text, const Target& target) {
  if (target.kind() == Target::Kind::integer) {
    const IntegerPrefix integer = integer_prefix(text);
    if (integer.length == 0 || !integer.in_range || !value_ends_at(text, integer.length)) return 0;
    target.integer() = integer.value;
    return integer.length;
  }
  if (target.kind() == Target::Kind::real) {
    double real = 0.0;
    const std::size_t length = read_short_real_prefix(text, real);
    if (length == 0 || !value_ends_at(text, length)) return 0;
    target.real() = real;
    return length;
  }
  return 0;
}

// Reads the usual values of a deck line, which follow each other with blanks between, from
// targets[next] on, in one pass over the current record with the position held aside;
// stops before anything else (the end of the record, a comma, a slash, another value).
// Returns how many values it read; `next` moves past their targets.
std::size_t read_plain_values(ListCursor& cursor, std::span<const Target> targets, std::size_t& next) {
  const std::string_view record = cursor.record;
  std::size_t pos = cursor.pos;
  const std::size_t first = next;
  while (next < targets.size()) {
    const std::size_t start = first_non_blank(record, pos);
    const std::size_t length = read_plain_value(record.substr(start), targets[next]);
    if (length == 0) break;
    pos = start + length;
    ++next;
  }
  cursor.pos = pos;
  return next - first;
}

// Gives the list's values to the targets in order. Returns IoCondition::none when every target
// is reached or a "/" ends the list, else the condition met; the targets given a value
// before keep it.
IoCondition read_items(ListCursor& cursor, std::span<const Target> targets, ListOptions options) {
  std::size_t next = 0;
  // The start of the list counts as a comma, so that a comma first in the list is a null
  // value; a comma after a value is only its separator.
  bool after_comma = true;
  while (next < targets.size()) {
    if (read_plain_values(cursor, targets, next) > 0) {
      after_comma = false;
      continue;
    }
    if (!skip_blanks(cursor)) return IoCondition::end_of_file;
    const bool slash_in_text =
        options.slash_in_text && targets[next].kind() == Target::Kind::text;
    if (current(cursor) == ',') {
      ++cursor.pos;
      if (after_comma) ++next;  // a null value: its target keeps its value
      after_comma = true;
      continue;
    }
    if (slash_ends_list(cursor, slash_in_text)) return IoCondition::none;
    after_comma = false;

    // Most values are unquoted and go to one target. The digits and the asterisk of a
    // repeat count never end an unquoted value, so a value without an asterisk has none.
    if (!is_delimiter(current(cursor))) {
      const std::size_t start = cursor.pos;
      const ListValue value = read_unquoted(cursor, slash_in_text);
      if (!value.holds_asterisk) {
        const IoCondition condition = assign_value(targets[next], value);
        if (condition != IoCondition::none) return condition;
        ++next;
        continue;
      }
      cursor.pos = start;
    }

    std::int64_t count = 1;
    IoCondition condition = IoCondition::none;
    if (read_repeat_count(cursor, count, condition)) {
      if (condition != IoCondition::none) return condition;
      if (at_record_end(cursor) || ends_unquoted(current(cursor), false)) {
        // r*: r null values
        const std::size_t left = targets.size() - next;
        next += static_cast<std::size_t>(count) < left ? static_cast<std::size_t>(count) : left;
        continue;
      }
    }
    ListValue value;
    condition = read_value(cursor, targets[next].kind(), slash_in_text, value);
    if (condition != IoCondition::none) return condition;
    for (std::int64_t copy = 0; copy < count && next < targets.size(); ++copy, ++next) {
      condition = assign_value(targets[next], value);
      if (condition != IoCondition::none) return condition;
    }
  }
  return IoCondition::none;
}

}  // namespace

ReadResult read_list(int unit, std::span<const Target> targets, Branches branches,
                     ListOptions options) {
  ListCursor cursor;
  cursor.unit = unit;
  // Each read begins with the next record; a read without targets only passes over it.
  IoCondition met = next_record(cursor) ? read_items(cursor, targets, options) : IoCondition::end_of_file;
  return apply_branches(met, branches, IoChannel::read_of(unit));
}

ReadResult read_list_text(std::string_view text, std::span<const Target> targets, Branches branches,
                          ListOptions options, const TextSource& source) {
  ListCursor cursor;
  cursor.from_text = true;
  // The blanks at the end of the text hold no value: a read that reaches them passes over
  // them to the end of the text, and has run out there. A read that has all its values before
  // them never looks at them, so the text is not trimmed first.
  cursor.record = text;
  return apply_branches(read_items(cursor, targets, options), branches, IoChannel::internal(source));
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
