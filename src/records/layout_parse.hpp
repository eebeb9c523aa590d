// Layout texts parsed into items (records/layout_items.hpp), and the cache that finds a
// parsed layout again by its text.
//
// How long a layout found by text stays good: while the FoundLayout that find_layout handed
// out lives, and no longer. The cache keeps at most kLayoutCacheLimit texts as a rule; when a
// new text would go beyond that, it drops every layout that no FoundLayout holds, and keeps
// the held ones, so that it goes beyond its limit by the layouts held at that moment until
// they are let go. A run finds the converter's own texts (about 130) and its wave layouts,
// well within the limit, so nothing of a run is dropped; a stream of distinct texts (the
// fuzz targets pass millions) keeps the cache within the limit plus the layouts held, which
// in the engine is one per write or read under way.
#pragma once

#include <cstddef>
#include <string_view>

#include "records/layout_items.hpp"

namespace conv {

inline constexpr std::size_t kLayoutCacheLimit = 512;

// A parsed layout in the cache, with the number of FoundLayouts that hold it.
struct CachedLayout {
  Layout layout;
  int holders = 0;
};

// Holds a layout found by text: the cache does not drop it while the holder lives. Moving
// hands the hold on; the layout is given only by a holder that is not about to go, so that
// find_layout(text).get() does not compile.
class FoundLayout {
 public:
  FoundLayout() = default;
  explicit FoundLayout(CachedLayout* entry) : entry_(entry) {
    if (entry_ != nullptr) ++entry_->holders;
  }
  FoundLayout(FoundLayout&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
  FoundLayout& operator=(FoundLayout&& other) noexcept {
    if (this != &other) {
      let_go();
      entry_ = other.entry_;
      other.entry_ = nullptr;
    }
    return *this;
  }
  FoundLayout(const FoundLayout&) = delete;
  FoundLayout& operator=(const FoundLayout&) = delete;
  ~FoundLayout() { let_go(); }

  // The parse; nullptr when the text is not valid notation.
  const Layout* get() const& { return entry_ == nullptr ? nullptr : &entry_->layout; }
  const Layout* get() const&& = delete;

 private:
  void let_go() {
    if (entry_ != nullptr) --entry_->holders;
    entry_ = nullptr;
  }

  CachedLayout* entry_ = nullptr;
};

// The parsed layout of `text`, found in the cache or parsed and kept there; holds nothing
// when the text is not valid notation.
[[nodiscard]] FoundLayout find_layout(std::string_view text);

// How many texts the cache holds now.
std::size_t cached_layout_count();

}  // namespace conv
