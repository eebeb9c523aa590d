// A set of node numbers as the cards give them: any 32-bit number, most of them from 0 to
// kMaxItems. Those are marked in a bitmap, so that a set of a hundred thousand nodes is built
// and asked without an allocation or a hash for each; any other number goes to a hash set.
#pragma once

#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "main_model/main_model_state.hpp"

namespace conv {

class NodeNumberSet {
 public:
  void insert(std::int32_t number) {
    if (in_bitmap(number)) {
      bitmap_.set(static_cast<std::size_t>(number));
    } else {
      others_.insert(number);
    }
  }
  bool contains(std::int32_t number) const {
    return in_bitmap(number) ? bitmap_.test(static_cast<std::size_t>(number)) : others_.contains(number);
  }

 private:
  static bool in_bitmap(std::int32_t number) { return number >= 0 && number <= kMaxItems; }

  std::bitset<kMaxItems + 1> bitmap_;
  std::unordered_set<std::int32_t> others_;
};

}  // namespace conv
