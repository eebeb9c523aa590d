// The fixed-column layout notation ("(I3,2X,F10.4,1P,3E10.4,0P,F10.4)"): writing values into
// records and reading records back into targets.
//
// A layout is used either as its text, parsed once and then found again by its text on each
// call (in a cache of at most 512 texts as a rule, records/layout_parse.hpp, which holds the
// layout for the length of the call; a text dropped from the cache is parsed again when it
// comes back), or as a RecordLayout, the parse held at the call site:
//   static const conv::RecordLayout kNodeCard("(I8,2F16.7)");
//   conv::write_layout(unit, kNodeCard, {node, x, y});
// A text that is not valid notation is error 62 when a write or read uses it, a data item
// that does not suit its value error 61, and a layout that has no data item where values
// are left to write or targets to read error 62, as is a literal that a read reaches.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "records/diagnostic_place.hpp"
#include "records/io_values.hpp"

namespace conv {

struct Layout;  // the parsed items (records/layout_items.hpp)

// A layout text parsed once.
class RecordLayout {
 public:
  explicit RecordLayout(std::string_view text);
  ~RecordLayout();
  RecordLayout(const RecordLayout&) = delete;
  RecordLayout& operator=(const RecordLayout&) = delete;

  // The parse; nullptr when the text is not valid notation.
  const Layout* parsed() const { return parsed_.get(); }

 private:
  std::unique_ptr<const Layout> parsed_;
};

// Writes `values` to `unit` by `layout`: one or more records.
void write_layout(int unit, std::string_view layout, std::span<const Value> values);
void write_layout(int unit, const RecordLayout& layout, std::span<const Value> values);
inline void write_layout(int unit, std::string_view layout, std::initializer_list<Value> values) {
  write_layout(unit, layout, std::span<const Value>(values.begin(), values.size()));
}
inline void write_layout(int unit, const RecordLayout& layout, std::initializer_list<Value> values) {
  write_layout(unit, layout, std::span<const Value>(values.begin(), values.size()));
}

// Formats `values` by `layout` as exactly one record of at most `limit` characters (a
// card-table row or a piece of one); more than one record or more than `limit` is error 66.
std::string format_record(std::string_view layout, std::span<const Value> values,
                          std::size_t limit);
// The same into `record`, whose storage is kept: a buffer that lives on is filled without
// allocating.
void format_record(std::string& record, const RecordLayout& layout, std::span<const Value> values,
                   std::size_t limit);

// Reads the targets from the next record(s) of `unit` by `layout`. A condition that
// `branches` take ends only the read (the targets read before it keep their new values, the
// others their old ones) and comes back in the result with its number; any other is fatal.
ReadResult read_layout(int unit, std::string_view layout, std::span<const Target> targets,
                     Branches branches = kNoBranch);
ReadResult read_layout(int unit, const RecordLayout& layout, std::span<const Target> targets,
                     Branches branches = kNoBranch);
inline ReadResult read_layout(int unit, std::string_view layout, std::initializer_list<Target> targets,
                            Branches branches = kNoBranch) {
  return read_layout(unit, layout, std::span<const Target>(targets.begin(), targets.size()), branches);
}
inline ReadResult read_layout(int unit, const RecordLayout& layout, std::initializer_list<Target> targets,
                            Branches branches = kNoBranch) {
  return read_layout(unit, layout, std::span<const Target>(targets.begin(), targets.size()), branches);
}

// Reads the targets from one text record (a card-table row); needing a second record is the
// end-of-file condition. `source` tells a fatal diagnostic where the text came from.
ReadResult read_layout_text(std::string_view record, std::string_view layout,
                          std::span<const Target> targets, Branches branches = kNoBranch,
                          const TextSource& source = {});
ReadResult read_layout_text(std::string_view record, const RecordLayout& layout,
                          std::span<const Target> targets, Branches branches = kNoBranch,
                          const TextSource& source = {});

}  // namespace conv
