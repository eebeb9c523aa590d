// Free-format value lists: values separated by blanks, commas or tabs, repeat counts r*c
// and r*, null values, quoted and unquoted texts, "/" ending the list.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "records/diagnostic_place.hpp"
#include "records/io_values.hpp"

namespace conv {

struct ListOptions {
  // At the deck-name prompt a slash is part of an unquoted text (a path), not the list's end.
  bool slash_in_text = false;
};

// A read ends early at the end of its data (24), a list that cannot be parsed (59) or a value
// that cannot be read as a number (64): a condition that `branches` take ends only the read
// (the targets given a value before keep it) and comes back in the result with its number;
// any other is fatal.

// From a file or the console: goes on to the next records until every target has a value;
// records without a value are passed over; the rest of the last record used is passed over.
ReadResult read_list(int unit, std::span<const Target> targets, Branches branches = kNoBranch,
                     ListOptions options = {});
inline ReadResult read_list(int unit, std::initializer_list<Target> targets,
                            Branches branches = kNoBranch, ListOptions options = {}) {
  return read_list(unit, std::span<const Target>(targets.begin(), targets.size()), branches, options);
}

// From a text, which is the only record: running out of values is the end-of-file condition.
// `source` tells a fatal diagnostic where the text came from.
ReadResult read_list_text(std::string_view text, std::span<const Target> targets,
                          Branches branches = kNoBranch, ListOptions options = {},
                          const TextSource& source = {});
inline ReadResult read_list_text(std::string_view text, std::initializer_list<Target> targets,
                                 Branches branches = kNoBranch, ListOptions options = {},
                                 const TextSource& source = {}) {
  return read_list_text(text, std::span<const Target>(targets.begin(), targets.size()), branches,
                        options, source);
}

// The free-format writer: each record begins with one blank, texts follow each other with
// nothing between, a record holds at most 80 characters; no texts gives a one-blank record.
void write_list(int unit, std::span<const std::string_view> texts);
inline void write_list(int unit, std::initializer_list<std::string_view> texts) {
  write_list(unit, std::span<const std::string_view>(texts.begin(), texts.size()));
}

}  // namespace conv
