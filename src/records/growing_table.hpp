// Large tables with 1-based, bounds-checked indexes whose memory follows the model: the
// entries live in pages of kPageEntries, and a page is taken (zeroed) only when an entry in
// it is first reached through a changeable table. Every entry starts at zero, and an entry
// of a page not yet taken reads as zero; an index out of bounds ends the run with error 408
// exactly as a fixed table's does. A page never moves once taken, so a reference to an entry
// stays good for the table's life (the readers hold references to their targets).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "records/table.hpp"

namespace conv {

// The pages of `Entries` entries, by their offset from 0.
template <typename T, long long Entries>
class TablePages {
 public:
  // 1024 entries to a page: 4 KiB of 32-bit integers, 8 KiB of reals.
  static constexpr int kPageShift = 10;
  static constexpr long long kPageEntries = 1LL << kPageShift;
  static constexpr long long kPages = (Entries + kPageEntries - 1) / kPageEntries;

  T& entry(long long offset) {
    std::unique_ptr<T[]>& page = pages_[static_cast<std::size_t>(offset >> kPageShift)];
    if (!page) page = std::make_unique<T[]>(static_cast<std::size_t>(kPageEntries));
    return page[static_cast<std::size_t>(offset & (kPageEntries - 1))];
  }
  const T& entry(long long offset) const {
    const std::unique_ptr<T[]>& page = pages_[static_cast<std::size_t>(offset >> kPageShift)];
    if (!page) return kZero;
    return page[static_cast<std::size_t>(offset & (kPageEntries - 1))];
  }
  // Every entry back to zero; the pages taken stay taken.
  void clear() {
    for (std::unique_ptr<T[]>& page : pages_) {
      if (page) std::fill_n(page.get(), kPageEntries, T{});
    }
  }
  // The number of pages taken so far.
  long long pages_taken() const {
    long long taken = 0;
    for (const std::unique_ptr<T[]>& page : pages_) taken += page ? 1 : 0;
    return taken;
  }

 private:
  static inline const T kZero{};
  std::array<std::unique_ptr<T[]>, static_cast<std::size_t>(kPages)> pages_;
};

// One dimension, indexes 1..N.
template <typename T, int N>
class GrowingTable {
 public:
  explicit GrowingTable(std::string_view name) : name_(name) {}
  GrowingTable(const GrowingTable&) = delete;
  GrowingTable& operator=(const GrowingTable&) = delete;

  T& operator()(long long i) {
    check_index(name_, 1, i, 1, N);
    return pages_.entry(i - 1);
  }
  const T& operator()(long long i) const {
    check_index(name_, 1, i, 1, N);
    return pages_.entry(i - 1);
  }
  void clear() { pages_.clear(); }
  long long pages_taken() const { return pages_.pages_taken(); }
  std::string_view name() const { return name_; }
  static constexpr int size() { return N; }

 private:
  TablePages<T, N> pages_;
  std::string_view name_;
};

// Two dimensions, indexes 1..R and 1..C, stored column by column, so that each column takes
// pages only as far down as its rows are reached.
template <typename T, int R, int C>
class GrowingTable2 {
 public:
  explicit GrowingTable2(std::string_view name) : name_(name) {}
  GrowingTable2(const GrowingTable2&) = delete;
  GrowingTable2& operator=(const GrowingTable2&) = delete;

  T& operator()(long long i, long long j) {
    check_index(name_, 1, i, 1, R);
    check_index(name_, 2, j, 1, C);
    return pages_.entry((j - 1) * R + (i - 1));
  }
  const T& operator()(long long i, long long j) const {
    check_index(name_, 1, i, 1, R);
    check_index(name_, 2, j, 1, C);
    return pages_.entry((j - 1) * R + (i - 1));
  }
  void clear() { pages_.clear(); }
  long long pages_taken() const { return pages_.pages_taken(); }
  std::string_view name() const { return name_; }
  static constexpr int rows() { return R; }
  static constexpr int columns() { return C; }

 private:
  TablePages<T, static_cast<long long>(R) * C> pages_;
  std::string_view name_;
};

}  // namespace conv
