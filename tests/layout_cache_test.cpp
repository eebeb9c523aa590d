// The cache of layouts found by text: a layout stays good while a holder of it lives, however
// many other texts pass through the cache meanwhile, and the cache keeps within its limit
// but for the layouts held.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/layout.hpp"
#include "records/layout_parse.hpp"

namespace {

using conv::ItemKind;

// A text of its own for each n: "(I<n>)".
std::string integer_layout(std::size_t n) { return "(I" + std::to_string(n) + ")"; }

// The one record that `layout`, given as its text, writes of `values`.
std::string written(std::string_view layout, std::vector<conv::Value> values) {
  return conv::format_record(layout, values, 100000);
}

TEST(LayoutCache, AHeldLayoutStaysWhileMoreThanTheLimitOfOtherTextsPassThrough) {
  const std::string text = "(I3,2X,F10.4)";
  const conv::FoundLayout held = conv::find_layout(text);
  const conv::Layout* layout = held.get();
  ASSERT_NE(layout, nullptr);
  for (std::size_t n = 1; n <= 3 * conv::kLayoutCacheLimit; ++n) {
    written(integer_layout(n), {7});
    ASSERT_LE(conv::cached_layout_count(), conv::kLayoutCacheLimit) << "after " << integer_layout(n);
  }
  // The held parse is whole (a freed one would be caught here by the sanitizer build).
  ASSERT_EQ(layout->items.size(), 3u);
  EXPECT_EQ(layout->items[0].kind, ItemKind::integer);
  EXPECT_EQ(layout->items[0].width, 3);
  EXPECT_EQ(layout->items[1].kind, ItemKind::skip);
  EXPECT_EQ(layout->items[1].width, 2);
  EXPECT_EQ(layout->items[2].kind, ItemKind::fixed);
  EXPECT_EQ(layout->items[2].width, 10);
  EXPECT_EQ(layout->items[2].digits, 4);
  // The text finds the held layout again, and writes by it.
  const conv::FoundLayout again = conv::find_layout(text);
  EXPECT_EQ(again.get(), layout);
  // I3 "  7", 2X, F10.4 four blanks and "2.5000".
  EXPECT_EQ(written(text, {7, 2.5}), "  7      2.5000");
}

TEST(LayoutCache, LayoutsHeldBeyondTheLimitAllStayUntilLetGo) {
  const std::size_t held_count = conv::kLayoutCacheLimit + 8;
  std::vector<conv::FoundLayout> held;  // growing, it moves the holders it has
  for (std::size_t n = 1; n <= held_count; ++n) held.push_back(conv::find_layout(integer_layout(n)));
  EXPECT_GE(conv::cached_layout_count(), held_count);
  for (std::size_t n = 1; n <= held_count; ++n) {
    const conv::Layout* layout = held[n - 1].get();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->items.size(), 1u);
    EXPECT_EQ(layout->items[0].width, static_cast<int>(n));
  }
  // A moved holder hands its hold on.
  conv::FoundLayout moved = std::move(held.back());
  EXPECT_EQ(held.back().get(), nullptr);
  ASSERT_NE(moved.get(), nullptr);
  EXPECT_EQ(moved.get()->items[0].width, static_cast<int>(held_count));

  // Let go, every layout but the moved one is dropped when the next new text comes.
  held.clear();
  const conv::FoundLayout next = conv::find_layout("(A7,I2)");
  EXPECT_EQ(conv::cached_layout_count(), 2u);
  EXPECT_EQ(moved.get()->items[0].width, static_cast<int>(held_count));
}

TEST(LayoutCache, ATextThatIsNoNotationHoldsNothing) {
  const conv::FoundLayout found = conv::find_layout("(I5");
  EXPECT_EQ(found.get(), nullptr);
}

}  // namespace
