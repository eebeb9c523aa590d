// A layout text parsed into a flat list of items, with groups and the reversion point held
// as data.
#pragma once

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
  bool reversion_has_data_item = false;  // a data item stands at or after the reversion point
};

}  // namespace conv
