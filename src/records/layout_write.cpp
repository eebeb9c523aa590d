// Writing values into records by a parsed layout: to the records of a unit, or as the one
// record of a card-table row or a piece of one.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "records/fatal.hpp"
#include "records/io_branches.hpp"
#include "records/layout.hpp"
#include "records/layout_parse.hpp"
#include "records/layout_walk.hpp"
#include "records/number_edit.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// A record longer than this is refused (error 66) rather than built.
constexpr std::size_t kMaxRecordLength = 1000000;

// Storage for the records being written, kept from record to record for the whole run: it
// grows to the longest record met (at most kMaxRecordLength) and is never given back, so
// that a record is assembled without allocating.
class RecordStorage {
 public:
  RecordStorage() { grow(kInitialSize); }
  char* chars() { return chars_.get(); }
  std::size_t size() const { return size_; }
  // At least `size` characters, at most kMaxRecordLength; those already there are kept.
  void grow(std::size_t size) {
    std::size_t grown = std::min(std::max(size, 2 * size_), kMaxRecordLength);
    auto chars = std::make_unique<char[]>(grown);
    if (size_ > 0) std::memcpy(chars.get(), chars_.get(), size_);
    chars_ = std::move(chars);
    size_ = grown;
  }

 private:
  static constexpr std::size_t kInitialSize = 256;
  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
};

RecordStorage& written_record_storage() {
  static RecordStorage storage;
  return storage;
}

// The record being written: fields are filled in place at the current column. Every column
// up to the furthest one reached holds a character: a move to the right beyond the end lays
// blanks up to where it lands, so a field always begins within the record or at its end. A
// move or a field beyond the longest record meets the record condition (66).
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordStorage& storage) : storage_(storage) {}

  // The next `width` columns from the current one, for a field to fill; the column moves
  // past them. Null when the record would grow beyond its longest.
  char* field(std::size_t width) {
    const std::size_t end = column_ + width;
    if (end > storage_.size()) {
      if (end > kMaxRecordLength) return nullptr;
      storage_.grow(end);
    }
    char* const columns = storage_.chars() + column_;
    column_ = end;
    if (end > length_) length_ = end;
    return columns;
  }
  IoCondition move_right(std::size_t n) { return move_to(column_ + n); }
  void move_left(std::size_t n) { column_ = n > column_ ? 0 : column_ - n; }
  IoCondition move_to(std::size_t column) {
    if (column > length_) {
      const std::size_t blanks = column - length_;
      column_ = length_;
      char* const columns = field(blanks);
      if (columns == nullptr) return IoCondition::record_overflow;
      std::memset(columns, ' ', blanks);
    }
    column_ = column;
    return IoCondition::none;
  }

  // The finished record; restart() begins the next one in the same storage.
  std::string_view finish() const { return std::string_view(storage_.chars(), length_); }
  void restart() {
    column_ = 0;
    length_ = 0;
  }

 private:
  RecordStorage& storage_;
  std::size_t column_ = 0;  // at most length_
  std::size_t length_ = 0;  // the record's length so far
};

// Edits one value into the next field of the record. A value that does not suit its item
// meets the type condition (61); an E item that leaves no significant digit cannot write a
// finite value (62).
IoCondition edit_value(const LayoutItem& item, const Value& value, int scale, RecordBuilder& builder) {
  const std::size_t width = static_cast<std::size_t>(item.width);
  char* columns = nullptr;
  switch (item.kind) {
    case ItemKind::integer:
      if (value.kind() != Value::Kind::integer) return IoCondition::type_mismatch;
      if ((columns = builder.field(width)) == nullptr) break;
      edit_integer(std::span<char>(columns, width), value.integer(), item.has_min_digits ? item.digits : 1);
      return IoCondition::none;
    case ItemKind::fixed:
      if (value.kind() != Value::Kind::real) return IoCondition::type_mismatch;
      if ((columns = builder.field(width)) == nullptr) break;
      edit_fixed(std::span<char>(columns, width), value.real(), item.digits, scale);
      return IoCondition::none;
    case ItemKind::exponent:
      if (value.kind() != Value::Kind::real) return IoCondition::type_mismatch;
      if (exponent_significant_digits(item.digits, scale) <= 0 && std::isfinite(value.real()))
        return IoCondition::layout_syntax;
      if ((columns = builder.field(width)) == nullptr) break;
      edit_exponent(std::span<char>(columns, width), value.real(), item.digits, scale);
      return IoCondition::none;
    case ItemKind::text: {
      if (value.kind() != Value::Kind::text) return IoCondition::type_mismatch;
      // A takes as many columns as its text has.
      const std::size_t text_width = item.has_width ? width : value.text().size();
      if ((columns = builder.field(text_width)) == nullptr) break;
      edit_text(std::span<char>(columns, text_width), value.text());
      return IoCondition::none;
    }
    default:
      return IoCondition::none;
  }
  return IoCondition::record_overflow;  // no room for the field
}

// Places the values into records by the layout and hands each finished record to `emit`,
// which returns the condition it meets.
template <typename EmitRecord>
class RecordWriter {
 public:
  RecordWriter(std::span<const Value> values, RecordStorage& storage, EmitRecord& emit)
      : values_(values), emit_(emit), builder_(storage) {}

  IoCondition control(const LayoutItem& item) {
    const std::size_t width = static_cast<std::size_t>(item.width);
    switch (item.kind) {
      case ItemKind::slash: return new_record();
      case ItemKind::skip: return builder_.move_right(width);
      case ItemKind::skip_left: builder_.move_left(width); return IoCondition::none;
      case ItemKind::tab: return builder_.move_to(width - 1);
      case ItemKind::literal: {
        char* const columns = builder_.field(item.literal.size());
        if (columns == nullptr) return IoCondition::record_overflow;
        edit_text(std::span<char>(columns, item.literal.size()), item.literal);
        return IoCondition::none;
      }
      case ItemKind::scale: scale_ = item.scale; return IoCondition::none;
      default: return IoCondition::none;
    }
  }
  IoCondition data(const LayoutItem& item, std::size_t index) {
    return edit_value(item, values_[index], scale_, builder_);
  }
  IoCondition new_record() {
    IoCondition met = emit_(builder_.finish());
    builder_.restart();
    return met;
  }
  // Ends the write: the last record stays in the storage as it is emitted.
  IoCondition last_record() { return emit_(builder_.finish()); }

 private:
  std::span<const Value> values_;
  EmitRecord& emit_;
  RecordBuilder builder_;
  int scale_ = 0;
};

// Writes the values by the layout (nullptr: a text that is not valid notation), handing
// each record to `emit`; the condition that ended the write early, or none.
template <typename EmitRecord>
IoCondition format_values(const Layout* layout, std::span<const Value> values, RecordStorage& storage,
                          EmitRecord&& emit) {
  // Nothing is written by a layout that could never take a value.
  if (IoCondition met = usable_layout(layout, values.size()); met != IoCondition::none) return met;
  RecordWriter<EmitRecord> writer(values, storage, emit);
  if (IoCondition met = walk_layout(*layout, values.size(), writer); met != IoCondition::none) return met;
  return writer.last_record();  // the record in hand ends with the write
}

void write_records(int unit, const Layout* layout, std::span<const Value> values) {
  IoCondition met = format_values(layout, values, written_record_storage(), [unit](std::string_view record) {
    write_record(unit, record);
    return IoCondition::none;
  });
  apply_branches(met, kNoBranch, IoChannel::of_unit(unit));
}

// Formats exactly one record of at most `limit` characters; a view of the storage.
std::string_view format_one_record(const Layout* layout, std::span<const Value> values, std::size_t limit) {
  int records = 0;
  std::string_view result;
  IoCondition met = format_values(layout, values, written_record_storage(), [&](std::string_view record) {
    if (++records > 1 || record.size() > limit) return IoCondition::record_overflow;
    result = record;
    return IoCondition::none;
  });
  apply_branches(met, kNoBranch, IoChannel::internal(kInternalFormattedWrite));
  return result;
}

}  // namespace

void write_layout(int unit, std::string_view layout, std::span<const Value> values) {
  write_records(unit, find_layout(layout), values);
}

void write_layout(int unit, const RecordLayout& layout, std::span<const Value> values) {
  write_records(unit, layout.parsed(), values);
}

std::string format_record(std::string_view layout, std::span<const Value> values, std::size_t limit) {
  return std::string(format_one_record(find_layout(layout), values, limit));
}

void format_record(std::string& record, const RecordLayout& layout, std::span<const Value> values,
                   std::size_t limit) {
  record.assign(format_one_record(layout.parsed(), values, limit));
}

}  // namespace conv
