// A layout text parsed into a flat list of items, with groups and the reversion point held
// as data, and the walk over it that writing and reading share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace conv {

enum class ItemKind : std::uint8_t {
  integer,      // Iw, Iw.m
  fixed,        // Fw.d
  exponent,     // Ew.d
  text,         // A, Aw
  skip,         // nX, TRn
  skip_left,    // TLn
  tab,          // Tn
  literal,      // 'text'
  slash,        // /
  scale,        // kP
  group_open,   // r(
  group_close,  // )
};

// Groups nest at most this deep.
inline constexpr int kMaxGroupDepth = 50;
// A layout that expands to more items than this in one pass is not accepted.
inline constexpr long long kMaxExpandedItems = 1000000;

struct LayoutItem {
  ItemKind kind = ItemKind::literal;
  int repeat = 1;         // data items, slashes and groups
  int width = 0;          // w of a data item, n of X, T, TL, TR
  int digits = 0;         // d of F and E, m of Iw.m
  bool has_width = false;  // A versus Aw
  bool has_min_digits = false;  // Iw.m versus Iw
  int scale = 0;          // k of kP
  int partner = -1;       // the matching parenthesis of a group item
  std::string literal;    // the text of a literal item
};

inline bool is_data_item(ItemKind kind) {
  return kind == ItemKind::integer || kind == ItemKind::fixed || kind == ItemKind::exponent ||
         kind == ItemKind::text;
}

struct Layout {
  std::vector<LayoutItem> items;  // the items between the outer parentheses
  int reversion = 0;              // where a new record starts when values remain at the end
  bool has_data_item = false;
};

// The parsed layout of `text`, cached by text; nullptr when it is not valid notation.
const Layout* find_layout(std::string_view text);

// How a walk over a layout ended.
enum class WalkEnd {
  complete,      // every value used: at a data item without value or at the closing ")"
  stopped,       // the visitor stopped it
  no_data_item,  // values remain, but a pass from the reversion point used none of them
};

// Walks `layout` over `count` values, the rules that writing and reading share: groups are
// entered and repeated as their counts say; control items go to visitor.control(item),
// once for each repetition; each data item takes the next value by visitor.data(item,
// index), once for each repetition; the first data item without a value ends the walk,
// after the control items before it; when values remain at the closing parenthesis,
// visitor.new_record() is called and the walk starts again at the reversion point. Each
// visitor call returns false to stop the walk.
template <typename Visitor>
WalkEnd walk_layout(const Layout& layout, std::size_t count, Visitor& visitor) {
  struct Open {
    std::size_t index;  // of the group's opening parenthesis
    int remaining;      // passes left, this one included
  };
  std::array<Open, kMaxGroupDepth> groups;  // the first `depth` are open
  int depth = 0;
  const std::size_t size = layout.items.size();
  std::size_t index = 0;
  std::size_t next = 0;
  bool took_data_since_start = false;
  for (;;) {
    if (index == size) {
      if (next == count) return WalkEnd::complete;
      if (!took_data_since_start) return WalkEnd::no_data_item;
      if (!visitor.new_record()) return WalkEnd::stopped;
      index = static_cast<std::size_t>(layout.reversion);
      depth = 0;
      took_data_since_start = false;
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
          if (next == count) return WalkEnd::complete;
          if (!visitor.data(item, next)) return WalkEnd::stopped;
          ++next;
          took_data_since_start = true;
        }
        break;
      default:
        for (int pass = 0; pass < item.repeat; ++pass) {
          if (!visitor.control(item)) return WalkEnd::stopped;
        }
        break;
    }
    ++index;
  }
}

}  // namespace conv
