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

// Storage for the records that are not assembled in a unit's buffer (card-table rows,
// console lines, records that outgrow the room of the buffer), kept from record to record
// for the whole run: it grows to the longest record met (at most kMaxRecordLength) and is
// never given back, so that a record is assembled without allocating.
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
//
// A record is assembled in the room it is given (the free part of a unit's buffer, where it
// is written out from) as long as it fits there, and goes on in the storage once it does not.
class RecordBuilder {
 public:
  RecordBuilder(std::span<char> room, RecordStorage& storage) : storage_(storage) { restart(room); }

  // The next `width` columns from the current one, for a field to fill; the column moves
  // past them. Null when the record would grow beyond its longest.
  char* field(std::size_t width) {
    const std::size_t end = column_ + width;
    if (end > capacity_ && !make_room(end)) return nullptr;
    char* const columns = chars_ + column_;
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

  // The finished record, and whether it is still in the room it was given; restart()
  // begins the next one in a new room.
  std::string_view finish() const { return std::string_view(chars_, length_); }
  bool in_room() const { return in_room_; }
  void restart(std::span<char> room) {
    in_room_ = !room.empty();
    chars_ = in_room_ ? room.data() : storage_.chars();
    capacity_ = in_room_ ? room.size() : storage_.size();
    column_ = 0;
    length_ = 0;
  }

 private:
  // Room for `size` columns in the storage, the record so far moved there from the room.
  bool make_room(std::size_t size) {
    if (size > kMaxRecordLength) return false;
    if (size > storage_.size()) storage_.grow(size);
    if (in_room_ && length_ > 0) std::memcpy(storage_.chars(), chars_, length_);
    in_room_ = false;
    chars_ = storage_.chars();
    capacity_ = storage_.size();
    return true;
  }

  RecordStorage& storage_;
  bool in_room_ = false;
  char* chars_ = nullptr;     // where the record is assembled
  std::size_t capacity_ = 0;  // the columns there
  std::size_t column_ = 0;    // at most length_
  std::size_t length_ = 0;    // the record's length so far
};

// Edits one value into the next field of the record. A value that does not suit its item
// meets the type condition (61); an E item that leaves no significant digit cannot write a
// finite value (62). Declared inline so that the compiler lays it into the layout walk: it
// runs for every field written.
inline IoCondition edit_value(const LayoutItem& item, const Value& value, int scale, RecordBuilder& builder) {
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

// Places the values into records by the layout. `Records` says where they go: its room()
// is the room for the first record, its take(builder) takes a finished record and returns
// the condition it meets, and its room() then is the room for the next.
template <typename Records>
class RecordWriter {
 public:
  RecordWriter(std::span<const Value> values, RecordStorage& storage, Records& records)
      : values_(values), records_(records), builder_(records.room(), storage) {}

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
    IoCondition met = records_.take(builder_);
    builder_.restart(records_.room());
    return met;
  }
  // Ends the write with the record in hand.
  IoCondition last_record() { return records_.take(builder_); }

 private:
  std::span<const Value> values_;
  Records& records_;
  RecordBuilder builder_;
  int scale_ = 0;
};

// Writes the values by the layout (nullptr: a text that is not valid notation) into
// `records`; the condition that ended the write early, or none.
template <typename Records>
IoCondition format_values(const Layout* layout, std::span<const Value> values, Records& records) {
  // Nothing is written by a layout that could never take a value.
  if (IoCondition met = usable_layout(layout, values.size()); met != IoCondition::none) return met;
  RecordWriter<Records> writer(values, written_record_storage(), records);
  if (IoCondition met = walk_layout(*layout, values.size(), writer); met != IoCondition::none) return met;
  return writer.last_record();  // the record in hand ends with the write
}

// The records of a unit, assembled in place in its buffer where it offers room.
class UnitRecords {
 public:
  explicit UnitRecords(int unit) : unit_(unit), room_(record_room(unit)) {}
  std::span<char> room() const { return room_; }
  IoCondition take(const RecordBuilder& record) {
    if (record.in_room()) {
      room_ = write_record_in_place(unit_, record.finish().size());
    } else {
      write_record(unit_, record.finish());
      room_ = record_room(unit_);
    }
    return IoCondition::none;
  }

 private:
  int unit_;
  std::span<char> room_;
};

// Exactly one record of at most `limit` characters, assembled in the storage: more than one
// or a longer one meets the record condition (66).
class OneRecord {
 public:
  explicit OneRecord(std::size_t limit) : limit_(limit) {}
  std::span<char> room() const { return {}; }
  IoCondition take(const RecordBuilder& record) {
    if (++records_ > 1 || record.finish().size() > limit_) return IoCondition::record_overflow;
    result_ = record.finish();
    return IoCondition::none;
  }
  // The record, a view of the storage.
  std::string_view result() const { return result_; }

 private:
  std::size_t limit_;
  int records_ = 0;
  std::string_view result_;
};

void write_records(int unit, const Layout* layout, std::span<const Value> values) {
  UnitRecords records(unit);
  apply_branches(format_values(layout, values, records), kNoBranch, IoChannel::write_of(unit));
}

// Formats exactly one record of at most `limit` characters; a view of the storage.
std::string_view format_one_record(const Layout* layout, std::span<const Value> values, std::size_t limit) {
  OneRecord record(limit);
  apply_branches(format_values(layout, values, record), kNoBranch, IoChannel::internal());
  return record.result();
}

}  // namespace

void write_layout(int unit, std::string_view layout, std::span<const Value> values) {
  const FoundLayout found = find_layout(layout);
  write_records(unit, found.get(), values);
}

void write_layout(int unit, const RecordLayout& layout, std::span<const Value> values) {
  write_records(unit, layout.parsed(), values);
}

std::string format_record(std::string_view layout, std::span<const Value> values, std::size_t limit) {
  const FoundLayout found = find_layout(layout);
  return std::string(format_one_record(found.get(), values, limit));
}

void format_record(std::string& record, const RecordLayout& layout, std::span<const Value> values,
                   std::size_t limit) {
  record.assign(format_one_record(layout.parsed(), values, limit));
}

}  // namespace conv
