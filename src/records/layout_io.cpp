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

// Walks the layout over the values and hands each finished record to `emit`.
template <typename EmitRecord>
void format_values(const Layout& layout, std::span<const Value> values, Channel channel, EmitRecord&& emit) {
  LayoutWalk walk(layout);
  RecordBuilder builder(channel);
  std::size_t next = 0;
  int scale = 0;
  bool took_data_since_start = false;
  for (;;) {
    LayoutWalk::Step step = walk.next();
    if (step == LayoutWalk::Step::end) {
      if (next == values.size()) break;
      // Values remain at the closing parenthesis: a new record from the reversion point.
      if (!took_data_since_start) fail_io(kErrTypeMismatch, channel.unit, channel.file);
      emit(builder.finish());
      builder.restart();
      walk.revert();
      took_data_since_start = false;
      continue;
    }
    const LayoutItem& item = walk.item();
    if (step == LayoutWalk::Step::control) {
      if (item.kind == ItemKind::slash) {
        emit(builder.finish());
        builder.restart();
      } else {
        apply_write_control(item, builder, scale);
      }
      continue;
    }
    if (next == values.size()) break;  // the first data item without a value stops the write
    edit_value(item, values[next++], scale, builder.scratch(), channel);
    builder.place_scratch();
    walk.take_data();
    took_data_since_start = true;
  }
  emit(builder.finish());
}

// The record being read: fields are taken from a column on, the record read as if filled
// with blanks to whatever length a field needs.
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
    if (field.size() < width) {
      padded_.assign(field);
      padded_.append(width - field.size(), ' ');
      return padded_;
    }
    return field;
  }
  void move_right(std::size_t n) { column_ += n; }
  void move_left(std::size_t n) { column_ = n > column_ ? 0 : column_ - n; }
  void move_to(std::size_t column) { column_ = column; }

 private:
  std::string_view record_;
  std::string padded_;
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
      // A field wider than the target gives its rightmost characters.
      if (width > text.size) field = field.substr(width - text.size);
      assign_text(text, field);
      return FieldResult::ok;
    }
    default:
      return FieldResult::ok;
  }
}

// Reads the targets by the layout; `next_record` supplies records (false: none left).
template <typename NextRecord>
IoStatus read_values(const Layout& layout, std::span<const Target> targets, Branches branches, Channel channel,
                     NextRecord&& next_record) {
  auto condition = [&](int number) {
    bool branch = number == kErrEndOfFile ? branches.on_end : branches.on_error;
    if (!branch) fail_io(number, channel.unit, channel.file);
    return number == kErrEndOfFile ? IoStatus::end : IoStatus::error;
  };
  std::string_view record;
  if (!next_record(record)) return condition(kErrEndOfFile);
  RecordCursor cursor;
  cursor.start(record);
  LayoutWalk walk(layout);
  std::size_t next = 0;
  int scale = 0;
  bool took_data_since_start = false;
  for (;;) {
    LayoutWalk::Step step = walk.next();
    if (step == LayoutWalk::Step::end) {
      if (next == targets.size()) break;
      if (!took_data_since_start) return condition(kErrTypeMismatch);
      if (!next_record(record)) return condition(kErrEndOfFile);
      cursor.start(record);
      walk.revert();
      took_data_since_start = false;
      continue;
    }
    const LayoutItem& item = walk.item();
    if (step == LayoutWalk::Step::control) {
      switch (item.kind) {
        case ItemKind::slash:
          if (!next_record(record)) return condition(kErrEndOfFile);
          cursor.start(record);
          break;
        case ItemKind::skip: cursor.move_right(static_cast<std::size_t>(item.width)); break;
        case ItemKind::skip_left: cursor.move_left(static_cast<std::size_t>(item.width)); break;
        case ItemKind::tab: cursor.move_to(static_cast<std::size_t>(item.width - 1)); break;
        case ItemKind::literal: cursor.move_right(item.literal.size()); break;
        case ItemKind::scale: scale = item.scale; break;
        default: break;
      }
      continue;
    }
    if (next == targets.size()) break;  // no target left: the read stops here
    switch (read_field(item, targets[next], scale, cursor)) {
      case FieldResult::ok: break;
      case FieldResult::mismatch: return condition(kErrTypeMismatch);
      case FieldResult::unreadable: return condition(kErrConversion);
    }
    ++next;
    walk.take_data();
    took_data_since_start = true;
  }
  return IoStatus::ok;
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
