#include "records/layout_fields.hpp"

#include <cstddef>
#include <limits>

#include "records/io_values.hpp"
#include "records/layout.hpp"
#include "records/layout_walk.hpp"

namespace conv {

namespace {

// Follows the column through the layout walk as the writer does and notes each field. The
// walk is given values without end; the end of the first record ends it, with a condition
// that only says so.
class FieldPlaces {
 public:
  explicit FieldPlaces(std::vector<LayoutField>& fields) : fields_(fields) {}

  IoCondition control(const LayoutItem& item) {
    const std::size_t width = static_cast<std::size_t>(item.width);
    switch (item.kind) {
      case ItemKind::slash: return kRecordEnds;
      case ItemKind::skip: column_ += width; break;
      case ItemKind::skip_left: column_ = width > column_ ? 0 : column_ - width; break;
      case ItemKind::tab: column_ = width - 1; break;
      case ItemKind::literal: place(item.kind, item.literal.size()); break;
      default: break;
    }
    return IoCondition::none;
  }
  IoCondition data(const LayoutItem& item, std::size_t) {
    if (item.kind == ItemKind::text && !item.has_width) {
      place(item.kind, 0);
      return kRecordEnds;
    }
    place(item.kind, static_cast<std::size_t>(item.width));
    return IoCondition::none;
  }
  IoCondition new_record() { return kRecordEnds; }

 private:
  static constexpr IoCondition kRecordEnds = IoCondition::end_of_file;

  void place(ItemKind kind, std::size_t width) {
    fields_.push_back(LayoutField{kind, static_cast<long long>(column_) + 1, static_cast<long long>(width)});
    column_ += width;
  }

  std::vector<LayoutField>& fields_;
  std::size_t column_ = 0;  // from 0
};

}  // namespace

std::vector<LayoutField> layout_fields(std::string_view text) {
  std::vector<LayoutField> fields;
  const RecordLayout layout(text);
  if (layout.parsed() == nullptr) return fields;
  FieldPlaces places(fields);
  walk_layout(*layout.parsed(), std::numeric_limits<std::size_t>::max(), places);
  return fields;
}

}  // namespace conv
