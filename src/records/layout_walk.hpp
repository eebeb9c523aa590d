// The walk over a parsed layout that writing and reading share: groups entered and repeated
// as their counts say, each data item taking the next value, a new record at the closing
// parenthesis while values remain.
#pragma once

#include <array>
#include <cstddef>

#include "records/io_values.hpp"
#include "records/layout_items.hpp"

namespace conv {

// Whether a write or read of `count` values can use `layout` at all (nullptr: a text that is
// not valid notation): not valid notation, or no data item while values are to be written
// or read, is the layout condition (62) before anything is written or read.
inline IoCondition usable_layout(const Layout* layout, std::size_t count) {
  if (layout == nullptr || (count > 0 && !layout->has_data_item)) return IoCondition::layout_syntax;
  return IoCondition::none;
}

// Walks `layout` over `count` values: control items go to visitor.control(item), once for
// each repetition; each data item takes the next value by visitor.data(item, index), once
// for each repetition; the first data item without a value ends the walk, after the control
// items before it; when values remain at the closing parenthesis, visitor.new_record() is
// called and the walk starts again at the reversion point.
//
// Each visitor call returns the condition it met; any condition but none ends the walk and
// is returned. The walk itself meets the layout condition (62) when values remain at the
// closing parenthesis and the part from the reversion point holds no data item: after the
// new record (the record written, or the next one read), without walking that part again.
// A complete walk returns none.
template <typename Visitor>
IoCondition walk_layout(const Layout& layout, std::size_t count, Visitor& visitor) {
  struct Open {
    std::size_t index;  // of the group's opening parenthesis
    int remaining;      // passes left, this one included
  };
  std::array<Open, kMaxGroupDepth> groups;  // the first `depth` are open
  int depth = 0;
  const std::size_t size = layout.items.size();
  std::size_t index = 0;
  std::size_t next = 0;
  for (;;) {
    if (index == size) {
      if (next == count) return IoCondition::none;
      if (IoCondition met = visitor.new_record(); met != IoCondition::none) return met;
      if (!layout.reversion_has_data_item) return IoCondition::layout_syntax;
      index = static_cast<std::size_t>(layout.reversion);
      depth = 0;
      continue;
    }
    const LayoutItem& item = layout.items[index];
    switch (item.kind) {
      case ItemKind::group_open:
        groups[static_cast<std::size_t>(depth++)] = Open{index, item.repeat};
        ++index;
        continue;
      case ItemKind::group_close: {
        Open& open = groups[static_cast<std::size_t>(depth - 1)];
        if (--open.remaining > 0) {
          index = open.index + 1;
        } else {
          --depth;
          ++index;
        }
        continue;
      }
      case ItemKind::integer:
      case ItemKind::fixed:
      case ItemKind::exponent:
      case ItemKind::text:
        for (int pass = 0; pass < item.repeat; ++pass) {
          if (next == count) return IoCondition::none;
          if (IoCondition met = visitor.data(item, next); met != IoCondition::none) return met;
          ++next;
        }
        break;
      default:
        for (int pass = 0; pass < item.repeat; ++pass) {
          if (IoCondition met = visitor.control(item); met != IoCondition::none) return met;
        }
        break;
    }
    ++index;
  }
}

}  // namespace conv
