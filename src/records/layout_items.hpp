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

// The parsed layout of `text`, or error 62 for `unit` / `file` when it is not valid notation.
const Layout& layout_for(std::string_view text, int unit, std::string_view file);

// Walks a layout item by item; control items are handed to the caller, data items are
// returned one at a time (a repeated data item once per repetition).
class LayoutWalk {
 public:
  explicit LayoutWalk(const Layout& layout) : layout_(layout) {}

  enum class Step { data, control, end };

  // The next item. `end` when the closing parenthesis of the whole layout is reached.
  Step next();
  const LayoutItem& item() const { return layout_.items[static_cast<std::size_t>(index_)]; }
  // Marks the data item returned by next() as used.
  void take_data();
  // Starts again at the reversion point, as when values remain at the closing parenthesis.
  void revert();

 private:
  struct Open {
    int index;
    int remaining;
  };
  const Layout& layout_;
  int index_ = 0;
  int repeat_left_ = 0;  // repetitions left of the current item (0: not started)
  std::array<Open, kMaxGroupDepth> groups_{};
  int depth_ = 0;
  bool pending_control_ = false;
};

// How a walk over a layout ended.
enum class WalkEnd {
  complete,      // every value used: at a data item without value or at the closing ")"
  stopped,       // the visitor stopped it
  no_data_item,  // values remain, but a pass from the reversion point used none of them
};

// Walks `layout` over `count` values, the rules that writing and reading share: control
// items go to visitor.control(item); each data item takes the next value by
// visitor.data(item, index); the first data item without a value ends the walk, after the
// control items before it; when values remain at the closing parenthesis,
// visitor.new_record() is called and the walk starts again at the reversion point. Each
// visitor call returns false to stop the walk.
template <typename Visitor>
WalkEnd walk_layout(const Layout& layout, std::size_t count, Visitor& visitor) {
  LayoutWalk walk(layout);
  std::size_t next = 0;
  bool took_data_since_start = false;
  for (;;) {
    LayoutWalk::Step step = walk.next();
    if (step == LayoutWalk::Step::end) {
      if (next == count) return WalkEnd::complete;
      if (!took_data_since_start) return WalkEnd::no_data_item;
      if (!visitor.new_record()) return WalkEnd::stopped;
      walk.revert();
      took_data_since_start = false;
      continue;
    }
    const LayoutItem& item = walk.item();
    if (step == LayoutWalk::Step::control) {
      if (!visitor.control(item)) return WalkEnd::stopped;
      continue;
    }
    if (next == count) return WalkEnd::complete;
    if (!visitor.data(item, next)) return WalkEnd::stopped;
    ++next;
    walk.take_data();
    took_data_since_start = true;
  }
}

}  // namespace conv
