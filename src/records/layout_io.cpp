// Writing values into records and reading records into targets by a parsed layout.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "records/fatal.hpp"
#include "records/layout.hpp"
#include "records/layout_items.hpp"
#include "records/number_edit.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

// A record longer than this is refused (error 66) rather than built.
constexpr std::size_t kMaxRecordLength = 1000000;

// Where a write or read reports its errors.
struct Channel {
  int unit;
  std::string_view file;
};

// Storage for the records being written, kept from record to record for the whole run: it
// grows to the longest record met and is never given back, so that a record is assembled
// without allocating.
class RecordStorage {
 public:
  // At least `size` characters; those already there are kept.
  char* hold(std::size_t size) {
    if (size > size_) grow(size);
    return chars_.get();
  }

 private:
  void grow(std::size_t size) {
    std::size_t grown = std::max({size, 2 * size_, std::size_t{256}});
    auto chars = std::make_unique<char[]>(grown);
    if (size_ > 0) std::memcpy(chars.get(), chars_.get(), size_);
    chars_ = std::move(chars);
    size_ = grown;
  }

  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
};

RecordStorage& written_record_storage() {
  static RecordStorage storage;
  return storage;
}

// The storage of the records read from units, kept for the run in the same way.
std::string& read_record_storage() {
  static std::string storage;
  return storage;
}

// The record being written: fields are filled in place at the current column; passed-over
// columns and the blanks of X items up to the furthest column reached are part of the
// record.
class RecordBuilder {
 public:
  RecordBuilder(RecordStorage& storage, Channel channel) : storage_(storage), channel_(channel) {}

  // The next `width` columns from the current one, for a field to fill; the column moves
  // past them.
  std::span<char> field(std::size_t width) {
    std::size_t end = column_ + width;
    reach(end);
    char* chars = storage_.hold(end);
    if (column_ > filled_) fill_blanks(chars, column_);
    if (end > filled_) filled_ = end;
    std::span<char> columns(chars + column_, width);
    column_ = end;
    return columns;
  }
  void move_right(std::size_t n) { reach(column_ += n); }
  void move_left(std::size_t n) { column_ = n > column_ ? 0 : column_ - n; }
  void move_to(std::size_t column) { reach(column_ = column); }

  // The finished record; restart() begins the next one in the same storage.
  std::string_view finish() {
    char* chars = storage_.hold(furthest_);
    if (furthest_ > filled_) fill_blanks(chars, furthest_);
    return std::string_view(chars, furthest_);
  }
  void restart() {
    column_ = 0;
    filled_ = 0;
    furthest_ = 0;
  }

 private:
  void reach(std::size_t column) {
    if (column > furthest_) furthest_ = column;
    if (furthest_ > kMaxRecordLength) fail_io(kErrRecordOverflow, channel_.unit, channel_.file);
  }
  void fill_blanks(char* chars, std::size_t up_to) {
    std::memset(chars + filled_, ' ', up_to - filled_);
    filled_ = up_to;
  }

  RecordStorage& storage_;
  Channel channel_;
  std::size_t column_ = 0;
  std::size_t filled_ = 0;    // columns that hold characters
  std::size_t furthest_ = 0;  // the record's length so far
};

void apply_write_control(const LayoutItem& item, RecordBuilder& builder, int& scale) {
  switch (item.kind) {
    case ItemKind::skip: builder.move_right(static_cast<std::size_t>(item.width)); break;
    case ItemKind::skip_left: builder.move_left(static_cast<std::size_t>(item.width)); break;
    case ItemKind::tab: builder.move_to(static_cast<std::size_t>(item.width - 1)); break;
    case ItemKind::literal: edit_text(builder.field(item.literal.size()), item.literal); break;
    case ItemKind::scale: scale = item.scale; break;
    default: break;
  }
}

// Edits one value into the next field of the record. A value that does not suit its item
// is error 61; an E item that leaves no significant digit cannot write a finite value (62).
inline void edit_value(const LayoutItem& item, const Value& value, int scale, RecordBuilder& builder,
                       const Channel& channel) {
  std::size_t width = static_cast<std::size_t>(item.width);
  switch (item.kind) {
    case ItemKind::integer:
      if (value.kind() != Value::Kind::integer) break;
      edit_integer(builder.field(width), value.integer(), item.has_min_digits ? item.digits : 1);
      return;
    case ItemKind::fixed:
      if (value.kind() != Value::Kind::real) break;
      edit_fixed(builder.field(width), value.real(), item.digits, scale);
      return;
    case ItemKind::exponent:
      if (value.kind() != Value::Kind::real) break;
      if (exponent_significant_digits(item.digits, scale) <= 0 && std::isfinite(value.real()))
        fail_io(kErrLayoutSyntax, channel.unit, channel.file);
      edit_exponent(builder.field(width), value.real(), item.digits, scale);
      return;
    case ItemKind::text:
      if (value.kind() != Value::Kind::text) break;
      edit_text(builder.field(item.has_width ? width : value.text().size()), value.text());
      return;
    default:
      return;
  }
  fail_io(kErrTypeMismatch, channel.unit, channel.file);
}

// Places the values into records by the layout and hands each finished record to `emit`.
template <typename EmitRecord>
class RecordWriter {
 public:
  RecordWriter(std::span<const Value> values, Channel channel, RecordStorage& storage, EmitRecord& emit)
      : values_(values), channel_(channel), emit_(emit), builder_(storage, channel) {}

  bool control(const LayoutItem& item) {
    if (item.kind == ItemKind::slash) return new_record();
    apply_write_control(item, builder_, scale_);
    return true;
  }
  bool data(const LayoutItem& item, std::size_t index) {
    edit_value(item, values_[index], scale_, builder_, channel_);
    return true;
  }
  bool new_record() {
    emit_(builder_.finish());
    builder_.restart();
    return true;
  }
  // Ends the write: the last record stays in the storage as it is emitted.
  void last_record() { emit_(builder_.finish()); }

 private:
  std::span<const Value> values_;
  Channel channel_;
  EmitRecord& emit_;
  RecordBuilder builder_;
  int scale_ = 0;
};

// The parse of a layout, or error 62 when its text is not valid notation.
const Layout& valid_layout(const Layout* layout, Channel channel) {
  if (layout == nullptr) fail_io(kErrLayoutSyntax, channel.unit, channel.file);
  return *layout;
}

template <typename EmitRecord>
void format_values(const Layout* parsed, std::span<const Value> values, Channel channel, RecordStorage& storage,
                   EmitRecord&& emit) {
  const Layout& layout = valid_layout(parsed, channel);
  // Nothing is written by a layout that could never take a value.
  if (!values.empty() && !layout.has_data_item) fail_io(kErrLayoutSyntax, channel.unit, channel.file);
  RecordWriter<EmitRecord> writer(values, channel, storage, emit);
  if (walk_layout(layout, values.size(), writer) == WalkEnd::no_data_item)
    fail_io(kErrLayoutSyntax, channel.unit, channel.file);
  writer.last_record();  // the record in hand ends with the write
}

void write_records(int unit, const Layout* layout, std::span<const Value> values) {
  Channel channel{unit, unit_file_name(unit)};
  format_values(layout, values, channel, written_record_storage(),
                [unit](std::string_view record) { write_record(unit, record); });
}

// Formats exactly one record of at most `limit` characters; a view of the storage.
std::string_view format_one_record(const Layout* layout, std::span<const Value> values, std::size_t limit) {
  Channel channel{kInternalUnit, kInternalFormattedWrite};
  int records = 0;
  std::string_view result;
  format_values(layout, values, channel, written_record_storage(), [&](std::string_view record) {
    if (++records > 1 || record.size() > limit) fail_io(kErrRecordOverflow, channel.unit, channel.file);
    result = record;
  });
  return result;
}

// The record being read: fields are taken from a column on. A record shorter than a field
// reads as if filled with blanks: the field handed out is the part that the record holds,
// and the readers take the missing columns as blanks.
class RecordCursor {
 public:
  void start(std::string_view record) {
    record_ = record;
    column_ = 0;
  }
  std::string_view take(std::size_t width) {
    std::string_view field;
    if (column_ < record_.size()) field = record_.substr(column_, width);
    column_ += width;
    return field;
  }
  void move_right(std::size_t n) { column_ += n; }
  void move_left(std::size_t n) { column_ = n > column_ ? 0 : column_ - n; }
  void move_to(std::size_t column) { column_ = column; }

 private:
  std::string_view record_;
  std::size_t column_ = 0;
};

enum class FieldResult { ok, mismatch, unreadable };

FieldResult read_field(const LayoutItem& item, const Target& target, int scale, RecordCursor& cursor) {
  switch (item.kind) {
    case ItemKind::integer: {
      if (target.kind() != Target::Kind::integer) return FieldResult::mismatch;
      std::int32_t value = 0;
      if (read_integer_field(cursor.take(static_cast<std::size_t>(item.width)), value) != NumberRead::ok)
        return FieldResult::unreadable;
      target.integer() = value;
      return FieldResult::ok;
    }
    case ItemKind::fixed:
    case ItemKind::exponent: {
      if (target.kind() != Target::Kind::real) return FieldResult::mismatch;
      double value = 0.0;
      if (read_real_field(cursor.take(static_cast<std::size_t>(item.width)), item.digits, scale, value) !=
          NumberRead::ok)
        return FieldResult::unreadable;
      target.real() = value;
      return FieldResult::ok;
    }
    case ItemKind::text: {
      if (target.kind() != Target::Kind::text) return FieldResult::mismatch;
      TextRef text = target.text();
      std::size_t width = item.has_width ? static_cast<std::size_t>(item.width) : text.size;
      std::string_view field = cursor.take(width);
      // A field wider than the target gives its rightmost characters; columns beyond the
      // record are blanks, which assign_text fills in.
      if (width > text.size) {
        std::size_t skip = width - text.size;
        field = skip < field.size() ? field.substr(skip) : std::string_view();
      }
      assign_text(text, field);
      return FieldResult::ok;
    }
    default:
      return FieldResult::ok;
  }
}

// Fills the targets from records by the layout; `next_record` supplies the records (false:
// none left). The first condition met stops the walk and is kept in `condition`.
template <typename NextRecord>
class RecordReader {
 public:
  RecordReader(std::span<const Target> targets, NextRecord& next_record)
      : targets_(targets), next_record_(next_record) {}

  bool start() { return new_record(); }
  bool control(const LayoutItem& item) {
    switch (item.kind) {
      case ItemKind::slash: return new_record();
      case ItemKind::skip: cursor_.move_right(static_cast<std::size_t>(item.width)); break;
      case ItemKind::skip_left: cursor_.move_left(static_cast<std::size_t>(item.width)); break;
      case ItemKind::tab: cursor_.move_to(static_cast<std::size_t>(item.width - 1)); break;
      case ItemKind::literal: cursor_.move_right(item.literal.size()); break;
      case ItemKind::scale: scale_ = item.scale; break;
      default: break;
    }
    return true;
  }
  bool data(const LayoutItem& item, std::size_t index) {
    switch (read_field(item, targets_[index], scale_, cursor_)) {
      case FieldResult::ok: return true;
      case FieldResult::mismatch: condition = kErrTypeMismatch; return false;
      case FieldResult::unreadable: condition = kErrConversion; return false;
    }
    return false;
  }
  bool new_record() {
    std::string_view record;
    if (!next_record_(record)) {
      condition = kErrEndOfFile;
      return false;
    }
    cursor_.start(record);
    return true;
  }

  int condition = 0;

 private:
  std::span<const Target> targets_;
  NextRecord& next_record_;
  RecordCursor cursor_;
  int scale_ = 0;
};

// The condition a read met: its branch when the caller has one, else the fatal error.
IoStatus read_condition(int condition, Branches branches, Channel channel) {
  bool branch = condition == kErrEndOfFile ? branches.on_end : branches.on_error;
  if (!branch) fail_io(condition, channel.unit, channel.file);
  return condition == kErrEndOfFile ? IoStatus::end : IoStatus::error;
}

template <typename NextRecord>
IoStatus read_values(const Layout* layout, std::span<const Target> targets, Branches branches, Channel channel,
                     NextRecord&& next_record) {
  // A layout that is not valid notation, or that could never fill a target, reads nothing.
  if (layout == nullptr || (!targets.empty() && !layout->has_data_item))
    return read_condition(kErrLayoutSyntax, branches, channel);
  RecordReader<NextRecord> reader(targets, next_record);
  if (reader.start()) {
    WalkEnd end = walk_layout(*layout, targets.size(), reader);
    if (end == WalkEnd::complete) return IoStatus::ok;
    if (end == WalkEnd::no_data_item) reader.condition = kErrLayoutSyntax;
  }
  return read_condition(reader.condition, branches, channel);
}

IoStatus read_unit(int unit, const Layout* layout, std::span<const Target> targets, Branches branches) {
  Channel channel{unit, unit_file_name(unit)};
  std::string& storage = read_record_storage();
  return read_values(layout, targets, branches, channel, [&](std::string_view& record) {
    if (!read_record(unit, storage)) return false;
    record = storage;
    return true;
  });
}

IoStatus read_text(std::string_view text, const Layout* layout, std::span<const Target> targets,
                   Branches branches) {
  Channel channel{kInternalUnit, kInternalFormattedRead};
  bool used = false;
  return read_values(layout, targets, branches, channel, [&](std::string_view& record) {
    if (used) return false;
    used = true;
    record = text;
    return true;
  });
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

IoStatus read_layout(int unit, std::string_view layout, std::span<const Target> targets, Branches branches) {
  return read_unit(unit, find_layout(layout), targets, branches);
}

IoStatus read_layout(int unit, const RecordLayout& layout, std::span<const Target> targets, Branches branches) {
  return read_unit(unit, layout.parsed(), targets, branches);
}

IoStatus read_layout_text(std::string_view record, std::string_view layout, std::span<const Target> targets,
                          Branches branches) {
  return read_text(record, find_layout(layout), targets, branches);
}

IoStatus read_layout_text(std::string_view record, const RecordLayout& layout, std::span<const Target> targets,
                          Branches branches) {
  return read_text(record, layout.parsed(), targets, branches);
}

}  // namespace conv
