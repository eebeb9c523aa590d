// Reading records into targets by a parsed layout: from the records of a unit, or from one
// text (a card-table row) that is the only record.
#include <string>

#include "records/fatal.hpp"
#include "records/io_branches.hpp"
#include "records/layout.hpp"
#include "records/layout_parse.hpp"
#include "records/layout_walk.hpp"
#include "records/number_read.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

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

// Reads the next field into `target`. A target that does not suit its item meets the type
// condition (61), a number field that cannot be read the number condition (64); the target
// then keeps its value.
IoCondition read_field(const LayoutItem& item, const Target& target, int scale, RecordCursor& cursor) {
  switch (item.kind) {
    case ItemKind::integer: {
      if (target.kind() != Target::Kind::integer) return IoCondition::type_mismatch;
      std::int32_t value = 0;
      IoCondition met = read_integer_field(cursor.take(static_cast<std::size_t>(item.width)), value);
      if (met == IoCondition::none) target.integer() = value;
      return met;
    }
    case ItemKind::fixed:
    case ItemKind::exponent: {
      if (target.kind() != Target::Kind::real) return IoCondition::type_mismatch;
      double value = 0.0;
      IoCondition met = read_real_field(cursor.take(static_cast<std::size_t>(item.width)), item.digits, scale, value);
      if (met == IoCondition::none) target.real() = value;
      return met;
    }
    case ItemKind::text: {
      if (target.kind() != Target::Kind::text) return IoCondition::type_mismatch;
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
      return IoCondition::none;
    }
    default:
      return IoCondition::none;
  }
}

// Fills the targets from records by the layout; `next_record` supplies the records (false:
// none left, the end-of-file condition).
template <typename NextRecord>
class RecordReader {
 public:
  RecordReader(std::span<const Target> targets, NextRecord& next_record)
      : targets_(targets), next_record_(next_record) {}

  IoCondition control(const LayoutItem& item) {
    switch (item.kind) {
      case ItemKind::slash: return new_record();
      case ItemKind::skip: cursor_.move_right(static_cast<std::size_t>(item.width)); break;
      case ItemKind::skip_left: cursor_.move_left(static_cast<std::size_t>(item.width)); break;
      case ItemKind::tab: cursor_.move_to(static_cast<std::size_t>(item.width - 1)); break;
      case ItemKind::literal: return IoCondition::layout_syntax;  // text to write, none to read
      case ItemKind::scale: scale_ = item.scale; break;
      default: break;
    }
    return IoCondition::none;
  }
  IoCondition data(const LayoutItem& item, std::size_t index) {
    return read_field(item, targets_[index], scale_, cursor_);
  }
  IoCondition new_record() {
    std::string_view record;
    if (!next_record_(record)) return IoCondition::end_of_file;
    cursor_.start(record);
    return IoCondition::none;
  }

 private:
  std::span<const Target> targets_;
  NextRecord& next_record_;
  RecordCursor cursor_;
  int scale_ = 0;
};

// Reads the targets by the layout (nullptr: a text that is not valid notation) from the
// records that `next_record` supplies; the condition that ended the read early, or none.
template <typename NextRecord>
IoCondition read_values(const Layout* layout, std::span<const Target> targets, NextRecord&& next_record) {
  // A layout that could never fill a target reads nothing, not even a record.
  if (IoCondition met = usable_layout(layout, targets.size()); met != IoCondition::none) return met;
  RecordReader<NextRecord> reader(targets, next_record);
  if (IoCondition met = reader.new_record(); met != IoCondition::none) return met;
  return walk_layout(*layout, targets.size(), reader);
}

ReadResult read_unit(int unit, const Layout* layout, std::span<const Target> targets, Branches branches) {
  IoCondition met = read_values(layout, targets,
                                [unit](std::string_view& record) { return read_record_in_place(unit, record); });
  return apply_branches(met, branches, IoChannel::read_of(unit));
}

ReadResult read_text(std::string_view text, const Layout* layout, std::span<const Target> targets,
                     Branches branches, const TextSource& source) {
  bool used = false;
  IoCondition met = read_values(layout, targets, [&](std::string_view& record) {
    if (used) return false;
    used = true;
    record = text;
    return true;
  });
  return apply_branches(met, branches, IoChannel::internal(source));
}

}  // namespace

ReadResult read_layout(int unit, std::string_view layout, std::span<const Target> targets, Branches branches) {
  const FoundLayout found = find_layout(layout);
  return read_unit(unit, found.get(), targets, branches);
}

ReadResult read_layout(int unit, const RecordLayout& layout, std::span<const Target> targets, Branches branches) {
  return read_unit(unit, layout.parsed(), targets, branches);
}

ReadResult read_layout_text(std::string_view record, std::string_view layout, std::span<const Target> targets,
                            Branches branches, const TextSource& source) {
  const FoundLayout found = find_layout(layout);
  return read_text(record, found.get(), targets, branches, source);
}

ReadResult read_layout_text(std::string_view record, const RecordLayout& layout, std::span<const Target> targets,
                            Branches branches, const TextSource& source) {
  return read_text(record, layout.parsed(), targets, branches, source);
}

}  // namespace conv
