// Writing values into records and reading records into targets by a parsed layout.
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

// The record being written: characters are placed at a column; passed-over columns and the
// blanks of X items up to the furthest column reached are part of the record.
class RecordBuilder {
 public:
  explicit RecordBuilder(Channel channel) : channel_(channel) {}

  // The caller appends a field to scratch() and then calls place_scratch().
  std::string& scratch() {
    scratch_.clear();
    return scratch_;
  }
  void place_scratch() { place(scratch_); }
  void place(std::string_view text) {
    if (column_ == record_.size()) {
      record_.append(text);
    } else {
      if (column_ > record_.size()) record_.append(column_ - record_.size(), ' ');
      std::size_t overlap = std::min(text.size(), record_.size() - column_);
      record_.replace(column_, overlap, text.substr(0, overlap));
      record_.append(text.substr(overlap));
    }
    column_ += text.size();
    reach(column_);
  }
  void move_right(std::size_t n) { reach(column_ += n); }
  void move_left(std::size_t n) { column_ = n > column_ ? 0 : column_ - n; }
  void move_to(std::size_t column) { reach(column_ = column); }

  // The finished record; the builder starts a new one.
  std::string& finish() {
    if (furthest_ > record_.size()) record_.append(furthest_ - record_.size(), ' ');
    return record_;
  }
  void restart() {
    record_.clear();
    column_ = 0;
    furthest_ = 0;
  }

 private:
  void reach(std::size_t column) {
    if (column > furthest_) furthest_ = column;
    if (furthest_ > kMaxRecordLength) fail_io(kErrRecordOverflow, channel_.unit, channel_.file);
  }

  Channel channel_;
  std::string record_;
  std::string scratch_;
  std::size_t column_ = 0;
  std::size_t furthest_ = 0;
};

void apply_write_control(const LayoutItem& item, RecordBuilder& builder, int& scale) {
  switch (item.kind) {
    case ItemKind::skip: builder.move_right(static_cast<std::size_t>(item.width)); break;
    case ItemKind::skip_left: builder.move_left(static_cast<std::size_t>(item.width)); break;
    case ItemKind::tab: builder.move_to(static_cast<std::size_t>(item.width - 1)); break;
    case ItemKind::literal: builder.place(item.literal); break;
    case ItemKind::scale: scale = item.scale; break;
    default: break;
  }
}

void edit_value(const LayoutItem& item, const Value& value, int scale, std::string& out, Channel channel) {
  switch (item.kind) {
    case ItemKind::integer:
      if (value.kind() != Value::Kind::integer) fail_io(kErrTypeMismatch, channel.unit, channel.file);
      edit_integer(out, value.integer(), item.width, item.has_min_digits ? item.digits : 1);
      return;
    case ItemKind::fixed:
      if (value.kind() != Value::Kind::real) fail_io(kErrTypeMismatch, channel.unit, channel.file);
      edit_fixed(out, value.real(), item.width, item.digits, scale);
      return;
    case ItemKind::exponent:
      if (value.kind() != Value::Kind::real) fail_io(kErrTypeMismatch, channel.unit, channel.file);
      edit_exponent(out, value.real(), item.width, item.digits, scale);
      return;
    case ItemKind::text:
      if (value.kind() != Value::Kind::text) fail_io(kErrTypeMismatch, channel.unit, channel.file);
      edit_text(out, value.text(), item.has_width ? item.width : -1);
      return;
    default:
      return;
  }
}

// Places the values into records by the layout and hands each finished record to `emit`.
template <typename EmitRecord>
class RecordWriter {
 public:
  RecordWriter(std::span<const Value> values, Channel channel, EmitRecord& emit)
      : values_(values), channel_(channel), emit_(emit), builder_(channel) {}

  bool control(const LayoutItem& item) {
    if (item.kind == ItemKind::slash) return new_record();
    apply_write_control(item, builder_, scale_);
    return true;
  }
  bool data(const LayoutItem& item, std::size_t index) {
    if (static_cast<std::size_t>(item.width) > kMaxRecordLength)
      fail_io(kErrRecordOverflow, channel_.unit, channel_.file);
    edit_value(item, values_[index], scale_, builder_.scratch(), channel_);
    builder_.place_scratch();
    return true;
  }
  bool new_record() {
    emit_(builder_.finish());
    builder_.restart();
    return true;
  }

 private:
  std::span<const Value> values_;
  Channel channel_;
  EmitRecord& emit_;
  RecordBuilder builder_;
  int scale_ = 0;
};

template <typename EmitRecord>
void format_values(const Layout& layout, std::span<const Value> values, Channel channel, EmitRecord&& emit) {
  RecordWriter<EmitRecord> writer(values, channel, emit);
  if (walk_layout(layout, values.size(), writer) == WalkEnd::no_data_item)
    fail_io(kErrTypeMismatch, channel.unit, channel.file);
  writer.new_record();  // the record in hand ends with the write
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

template <typename NextRecord>
IoStatus read_values(const Layout& layout, std::span<const Target> targets, Branches branches, Channel channel,
                     NextRecord&& next_record) {
  RecordReader<NextRecord> reader(targets, next_record);
  if (reader.start()) {
    WalkEnd end = walk_layout(layout, targets.size(), reader);
    if (end == WalkEnd::complete) return IoStatus::ok;
    if (end == WalkEnd::no_data_item) reader.condition = kErrTypeMismatch;
  }
  bool branch = reader.condition == kErrEndOfFile ? branches.on_end : branches.on_error;
  if (!branch) fail_io(reader.condition, channel.unit, channel.file);
  return reader.condition == kErrEndOfFile ? IoStatus::end : IoStatus::error;
}

}  // namespace

void write_layout(int unit, std::string_view layout_text, std::span<const Value> values) {
  Channel channel{unit, unit_file_name(unit)};
  const Layout& layout = layout_for(layout_text, unit, channel.file);
  format_values(layout, values, channel, [unit](const std::string& record) { write_record(unit, record); });
}

std::string format_record(std::string_view layout_text, std::span<const Value> values, std::size_t limit) {
  Channel channel{kInternalUnit, kInternalFormattedWrite};
  const Layout& layout = layout_for(layout_text, channel.unit, channel.file);
  std::string result;
  int records = 0;
  format_values(layout, values, channel, [&](std::string& record) {
    if (++records > 1 || record.size() > limit) fail_io(kErrRecordOverflow, channel.unit, channel.file);
    result.swap(record);
  });
  return result;
}

IoStatus read_layout(int unit, std::string_view layout_text, std::span<const Target> targets, Branches branches) {
  Channel channel{unit, unit_file_name(unit)};
  const Layout* layout = find_layout(layout_text);
  if (layout == nullptr) {
    if (branches.on_error) return IoStatus::error;
    fail_io(kErrLayoutSyntax, unit, channel.file);
  }
  std::string buffer;
  return read_values(*layout, targets, branches, channel, [&](std::string_view& record) {
    if (!read_record(unit, buffer)) return false;
    record = buffer;
    return true;
  });
}

IoStatus read_layout_text(std::string_view text, std::string_view layout_text, std::span<const Target> targets,
                          Branches branches) {
  Channel channel{kInternalUnit, kInternalFormattedRead};
  const Layout* layout = find_layout(layout_text);
  if (layout == nullptr) {
    if (branches.on_error) return IoStatus::error;
    fail_io(kErrLayoutSyntax, channel.unit, channel.file);
  }
  bool used = false;
  return read_values(*layout, targets, branches, channel, [&](std::string_view& record) {
    if (used) return false;
    used = true;
    record = text;
    return true;
  });
}

}  // namespace conv
