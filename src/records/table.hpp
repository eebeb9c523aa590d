// Fixed-size tables with 1-based, bounds-checked indexes: an index out of bounds ends the
// run with error 408 naming the table, the index position, the value and the bound.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/fatal.hpp"

namespace conv {

inline void check_index(std::string_view table, int position, long long value, long long lower,
                        long long upper) {
  if (value > upper) fail_index_above(table, position, value, upper);
  if (value < lower) fail_index_below(table, position, value, lower);
}

// One dimension, indexes Lower..Upper (1..N by default).
template <typename T, int N, int Lower = 1>
class Table {
 public:
  static constexpr int kLower = Lower;
  static constexpr int kUpper = Lower + N - 1;

  explicit Table(std::string_view name, T start = T{}) : name_(name) { values_.fill(start); }

  T& operator()(long long i) {
    check_index(name_, 1, i, kLower, kUpper);
    return values_[static_cast<std::size_t>(i - Lower)];
  }
  const T& operator()(long long i) const {
    check_index(name_, 1, i, kLower, kUpper);
    return values_[static_cast<std::size_t>(i - Lower)];
  }
  void fill(const T& v) { values_.fill(v); }
  std::string_view name() const { return name_; }
  static constexpr int size() { return N; }

 private:
  std::array<T, N> values_;
  std::string_view name_;
};

// Two dimensions, indexes 1..R and 1..C, stored column by column.
template <typename T, int R, int C>
class Table2 {
 public:
  explicit Table2(std::string_view name, T start = T{}) : name_(name) { values_.fill(start); }

  T& operator()(long long i, long long j) {
    check_index(name_, 1, i, 1, R);
    check_index(name_, 2, j, 1, C);
    return values_[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  const T& operator()(long long i, long long j) const {
    check_index(name_, 1, i, 1, R);
    check_index(name_, 2, j, 1, C);
    return values_[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  void fill(const T& v) { values_.fill(v); }
  std::string_view name() const { return name_; }
  static constexpr int rows() { return R; }
  static constexpr int columns() { return C; }

 private:
  std::array<T, static_cast<std::size_t>(R) * C> values_;
  std::string_view name_;
};

}  // namespace conv
