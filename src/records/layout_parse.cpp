#include "records/layout_parse.hpp"

#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "records/layout.hpp"

namespace conv {

namespace {

// No repeat count, width, number of digits or scale factor is larger.
constexpr long long kLargestNumber = 100000000;

LayoutItem item_of(ItemKind kind) {
  LayoutItem item;
  item.kind = kind;
  return item;
}

// Reads a layout text into items. Blanks outside literals are insignificant; letters may
// be of either case; characters after the closing parenthesis are ignored.
class LayoutParser {
 public:
  explicit LayoutParser(std::string_view text) {
    // Blanks are removed outside literals first, so that "8 F 9 . 0" reads as "8F9.0".
    // Literal text stands in apostrophes only; a quotation mark is no notation.
    bool in_literal = false;
    for (char c : text) {
      if (in_literal) {
        chars_ += c;
        if (c == '\'') in_literal = false;  // a doubled apostrophe reopens at once
        continue;
      }
      if (c == ' ' || c == '\t') continue;
      if (c == '\'') in_literal = true;
      chars_ += c;
    }
  }

  std::optional<Layout> parse() {
    Layout layout;
    if (!accept('(')) return std::nullopt;
    if (!parse_list(layout, 0)) return std::nullopt;
    // parse_list stops at the outer closing parenthesis, which it consumed.
    int last_outer_group = -1;
    int depth = 0;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      const LayoutItem& item = layout.items[i];
      if (item.kind == ItemKind::group_open) {
        if (depth == 0) last_outer_group = static_cast<int>(i);
        ++depth;
      } else if (item.kind == ItemKind::group_close) {
        --depth;
      } else if (is_data_item(item.kind)) {
        layout.has_data_item = true;
      }
    }
    layout.reversion = last_outer_group < 0 ? 0 : last_outer_group;
    for (std::size_t i = static_cast<std::size_t>(layout.reversion); i < layout.items.size(); ++i) {
      if (is_data_item(layout.items[i].kind)) layout.reversion_has_data_item = true;
    }
    if (expanded_size(layout, 0, layout.items.size()) > kMaxExpandedItems) return std::nullopt;
    return layout;
  }

 private:
  bool at_end() const { return pos_ >= chars_.size(); }
  char peek() const { return at_end() ? '\0' : chars_[pos_]; }
  char peek_upper() const { return static_cast<char>(std::toupper(static_cast<unsigned char>(peek()))); }
  bool accept(char c) {
    if (peek() == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool accept_upper(char c) {
    if (peek_upper() == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // An unsigned number at the current character; none when no digit stands there. A number
  // above kLargestNumber is no notation wherever it stands: it refuses the whole layout.
  std::optional<int> number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (chars_[pos_] - '0');
      if (value > kLargestNumber) {
        too_large_ = true;
        return std::nullopt;
      }
      ++pos_;
    }
    return static_cast<int>(value);
  }

  // Whether an F or E item, with or without a repeat count, begins at the current character.
  bool fixed_or_exponent_follows() const {
    std::size_t at = pos_;
    while (at < chars_.size() && std::isdigit(static_cast<unsigned char>(chars_[at]))) ++at;
    if (at == chars_.size()) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(chars_[at])));
    return letter == 'F' || letter == 'E';
  }

  // Items up to and including the closing parenthesis of the current list. Items are
  // separated by commas, except that none is needed before a "/" without a repeat count,
  // after a "/", and between a scale factor and an F or E item that follows it directly,
  // with or without a repeat count ("1PE16.7", "1P3E10.2"). A comma first in the list, two
  // in a row or one before the closing parenthesis is no notation.
  bool parse_list(Layout& layout, int depth) {
    enum class Previous { open, comma, item, slash, scale };
    Previous previous = Previous::open;
    for (;;) {
      if (at_end()) return false;
      const char c = peek();
      if (c == ')') {
        if (previous == Previous::comma) return false;  // "(I5,)"
        ++pos_;
        return true;
      }
      if (c == ',') {
        if (previous == Previous::open || previous == Previous::comma) return false;  // "(,I5)", "(I5,,I5)"
        ++pos_;
        previous = Previous::comma;
        continue;
      }
      const bool needs_comma = (previous == Previous::item || previous == Previous::scale) && c != '/' &&
                               !(previous == Previous::scale && fixed_or_exponent_follows());
      if (needs_comma) return false;  // "(I2I2)", "(1PI5)"
      const std::size_t first = layout.items.size();
      if (!parse_item(layout, depth) || too_large_) return false;
      switch (layout.items[first].kind) {
        case ItemKind::slash: previous = Previous::slash; break;
        case ItemKind::scale: previous = Previous::scale; break;
        default: previous = Previous::item; break;
      }
    }
  }

  bool parse_item(Layout& layout, int depth) {
    LayoutItem item = item_of(ItemKind::literal);
    char c = peek();
    if (c == '\'') return parse_literal(layout);
    if (c == '/') {
      ++pos_;
      layout.items.push_back(item_of(ItemKind::slash));
      return true;
    }
    // A scale factor may be negative: -1P, +2P.
    bool negative = false;
    bool signed_number = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      signed_number = true;
      ++pos_;
    }
    std::optional<int> count = number();
    if (signed_number && !count) return false;
    if (accept_upper('P')) {
      if (!count) return false;
      item.kind = ItemKind::scale;
      item.scale = negative ? -*count : *count;
      layout.items.push_back(item);
      return true;
    }
    if (signed_number) return false;
    if (count && *count == 0) return false;  // a repeat count is at least 1
    int repeat = count.value_or(1);
    if (accept('(')) {
      if (depth + 1 >= kMaxGroupDepth) return false;
      std::size_t open = layout.items.size();
      LayoutItem group = item_of(ItemKind::group_open);
      group.repeat = repeat;
      layout.items.push_back(group);
      if (!parse_list(layout, depth + 1)) return false;
      if (layout.items.size() == open + 1) return false;  // "()"
      LayoutItem close = item_of(ItemKind::group_close);
      close.partner = static_cast<int>(open);
      layout.items[open].partner = static_cast<int>(layout.items.size());
      layout.items.push_back(close);
      return true;
    }
    if (accept('/')) {
      if (!count) return false;
      LayoutItem slash = item_of(ItemKind::slash);
      slash.repeat = repeat;
      layout.items.push_back(slash);
      return true;
    }
    if (c == '\'') return false;
    char letter = peek_upper();
    if (letter == 'X') {
      if (!count) return false;  // X stands with its count: 1X
      ++pos_;
      item.kind = ItemKind::skip;
      item.width = *count;
      layout.items.push_back(item);
      return true;
    }
    if (letter == 'T') {
      if (count) return false;
      ++pos_;
      if (accept_upper('L')) {
        item.kind = ItemKind::skip_left;
      } else if (accept_upper('R')) {
        item.kind = ItemKind::skip;
      } else {
        item.kind = ItemKind::tab;
      }
      std::optional<int> n = number();
      if (!n || (item.kind == ItemKind::tab && *n == 0)) return false;
      item.width = *n;
      layout.items.push_back(item);
      return true;
    }
    item.repeat = repeat;
    if (letter == 'A') {
      ++pos_;
      item.kind = ItemKind::text;
      if (std::optional<int> w = number()) {
        if (*w == 0) return false;
        item.width = *w;
        item.has_width = true;
      }
      layout.items.push_back(item);
      return true;
    }
    if (letter == 'I') {
      ++pos_;
      item.kind = ItemKind::integer;
      std::optional<int> w = number();
      if (!w || *w == 0) return false;
      item.width = *w;
      if (accept('.')) {
        // A minimum above the width is notation all the same: the field shows asterisks.
        std::optional<int> m = number();
        if (!m) return false;
        item.digits = *m;
        item.has_min_digits = true;
      } else {
        item.digits = 1;
      }
      layout.items.push_back(item);
      return true;
    }
    if (letter == 'F' || letter == 'E') {
      ++pos_;
      item.kind = letter == 'F' ? ItemKind::fixed : ItemKind::exponent;
      std::optional<int> w = number();
      if (!w || *w == 0 || !accept('.')) return false;
      std::optional<int> d = number();
      if (!d) return false;
      item.width = *w;
      item.digits = *d;
      layout.items.push_back(item);
      return true;
    }
    return false;  // D, G, L, B, O, Z, S, BN, BZ, ":" and anything else are not supported
  }

  bool parse_literal(Layout& layout) {
    const char quote = chars_[pos_++];
    LayoutItem item = item_of(ItemKind::literal);
    for (;;) {
      if (at_end()) return false;
      char c = chars_[pos_++];
      if (c == quote) {
        if (peek() == quote) {
          item.literal += quote;
          ++pos_;
          continue;
        }
        break;
      }
      item.literal += c;
    }
    layout.items.push_back(std::move(item));
    return true;
  }

  // How many items one pass over items[first, last) visits, groups and repeats expanded.
  static long long expanded_size(const Layout& layout, std::size_t first, std::size_t last) {
    long long total = 0;
    for (std::size_t i = first; i < last; ++i) {
      const LayoutItem& item = layout.items[i];
      if (item.kind == ItemKind::group_open) {
        std::size_t close = static_cast<std::size_t>(item.partner);
        total += item.repeat * (expanded_size(layout, i + 1, close) + 1);
        i = close;
      } else {
        total += item.repeat;
      }
      if (total > kMaxExpandedItems) return kMaxExpandedItems + 1;
    }
    return total;
  }

  std::string chars_;
  std::size_t pos_ = 0;
  bool too_large_ = false;  // a number above kLargestNumber was met
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A node-based map: an entry stays where it is while others come and go, so a FoundLayout's
// pointer to it holds until the entry itself is dropped.
using LayoutCache = std::unordered_map<std::string, CachedLayout, TextHash, std::equal_to<>>;

LayoutCache& cache() {
  static LayoutCache layouts;
  return layouts;
}

// Where a layout was last found for a call site. Call sites pass the same text at the same
// address again and again, so the address and length find the entry without hashing the
// text, and a comparison of the characters makes sure it still holds the same text.
struct RecentLayout {
  const char* data = nullptr;
  std::size_t size = 0;
  const std::string* text = nullptr;  // the cache's own copy of the text
  CachedLayout* entry = nullptr;
};
constexpr std::size_t kRecentSlots = 64;
using RecentLayouts = std::array<RecentLayout, kRecentSlots>;

RecentLayouts& recent() {
  static RecentLayouts slots;
  return slots;
}

RecentLayout& recent_slot(std::string_view text) {
  std::size_t address = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(text.data()));
  return recent()[((address >> 3) ^ text.size()) % kRecentSlots];
}

// Drops every layout that no FoundLayout holds; the recent slots, which may point to them,
// are emptied.
void drop_unheld_layouts(LayoutCache& layouts) {
  std::erase_if(layouts, [](const auto& entry) { return entry.second.holders == 0; });
  recent().fill(RecentLayout{});
}

}  // namespace

FoundLayout find_layout(std::string_view text) {
  RecentLayout& slot = recent_slot(text);
  if (slot.data == text.data() && slot.size == text.size() && slot.text != nullptr && *slot.text == text)
    return FoundLayout(slot.entry);
  auto& layouts = cache();
  auto found = layouts.find(text);
  if (found == layouts.end()) {
    std::optional<Layout> parsed = LayoutParser(text).parse();
    if (!parsed) return FoundLayout();
    if (layouts.size() >= kLayoutCacheLimit) drop_unheld_layouts(layouts);
    found = layouts.emplace(std::string(text), CachedLayout{std::move(*parsed), 0}).first;
  }
  slot = RecentLayout{text.data(), text.size(), &found->first, &found->second};
  return FoundLayout(&found->second);
}

std::size_t cached_layout_count() { return cache().size(); }

RecordLayout::RecordLayout(std::string_view text) {
  std::optional<Layout> parsed = LayoutParser(text).parse();
  if (parsed) parsed_ = std::make_unique<const Layout>(std::move(*parsed));
}

RecordLayout::~RecordLayout() = default;

}  // namespace conv

