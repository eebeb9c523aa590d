// Fixed-length text: every text item has a fixed length; shorter values are filled with
// blanks on the right, longer ones are cut, and comparisons treat trailing blanks as absent.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/fatal.hpp"

namespace conv {

// The length of `s` less the runs of `run_length` blanks at its end.
constexpr std::size_t without_blank_runs(std::string_view s, std::size_t n, std::size_t run_length) {
  constexpr std::string_view kBlanks = "                                ";
  const std::string_view run = kBlanks.substr(0, run_length);
  while (n >= run.size() && s.substr(n - run.size(), run.size()) == run) n -= run.size();
  return n;
}

// Trailing blanks removed. The long runs of blanks at the end of a card or a row are passed
// over 32 and then 8 at a time.
constexpr std::string_view trim_right(std::string_view s) {
  std::size_t n = without_blank_runs(s, s.size(), 32);
  n = without_blank_runs(s, n, 8);
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Equal when equal after trailing blanks are removed from both.
constexpr bool same_text(std::string_view a, std::string_view b) {
  return trim_right(a) == trim_right(b);
}

// Columns `first` to `last` (1-based, inclusive) of a text named `name`, bounds-checked
// (error 408). A piece with last < first is empty.
inline std::string_view text_piece(std::string_view text, std::string_view name, int first,
                                   int last) {
  if (first < 1) fail_piece_start(name, first);
  if (last > static_cast<long long>(text.size())) fail_piece_end(name, last, text.size());
  if (last < first) return {};
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// A mutable view of a text target of fixed length.
struct TextRef {
  char* data;
  std::size_t size;
  std::string_view name;
};

// Places `value` into `target`: cut to its length or blank-filled on the right.
inline void assign_text(TextRef target, std::string_view value) {
  std::size_t n = value.size() < target.size ? value.size() : target.size;
  for (std::size_t i = 0; i < n; ++i) target.data[i] = value[i];
  for (std::size_t i = n; i < target.size; ++i) target.data[i] = ' ';
}

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kLength = N;

  explicit FixedText(std::string_view name = "") : name_(name) { chars_.fill(' '); }
  FixedText(std::string_view name, std::string_view value) : name_(name) { assign(value); }

  FixedText(const FixedText&) = default;
  // Assigning one text to another copies the characters; the name stays.
  FixedText& operator=(const FixedText& other) {
    chars_ = other.chars_;
    return *this;
  }
  FixedText& operator=(std::string_view value) {
    assign(value);
    return *this;
  }

  void assign(std::string_view value) { assign_text(ref(), value); }
  void blank() { chars_.fill(' '); }

  std::string_view view() const { return {chars_.data(), N}; }
  std::string_view trimmed() const { return trim_right(view()); }
  std::string_view name() const { return name_; }
  char* data() { return chars_.data(); }
  constexpr std::size_t size() const { return N; }

  // Columns first..last, 1-based, bounds-checked against the text's length.
  std::string_view piece(int first, int last) const { return text_piece(view(), name_, first, last); }
  // Replaces columns first..last by `value`, blank-filled or cut to the piece's length.
  void set_piece(int first, int last, std::string_view value) {
    text_piece(view(), name_, first, last);
    if (last >= first) assign_text(TextRef{chars_.data() + first - 1, std::size_t(last - first + 1), name_}, value);
  }
  // Column i, 1-based, bounds-checked.
  char at(int i) const { return piece(i, i)[0]; }

  TextRef ref() { return TextRef{chars_.data(), N, name_}; }

  friend bool operator==(const FixedText& a, std::string_view b) { return same_text(a.view(), b); }
  friend bool operator==(const FixedText& a, const FixedText& b) { return same_text(a.view(), b.view()); }

 private:
  std::array<char, N> chars_;
  std::string_view name_;
};

}  // namespace conv
