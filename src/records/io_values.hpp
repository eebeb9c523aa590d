// The values a write takes and the targets a read fills, and what a read reports.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/fixed_text.hpp"

namespace conv {

// One value of a write: a 32-bit integer, a 64-bit real or a text.
class Value {
 public:
  enum class Kind { integer, real, text };

  Value(std::int32_t v) : kind_(Kind::integer), integer_(v) {}
  Value(double v) : kind_(Kind::real), real_(v) {}
  Value(std::string_view v) : kind_(Kind::text), text_(v) {}
  Value(const char* v) : kind_(Kind::text), text_(v) {}
  template <std::size_t N>
  Value(const FixedText<N>& v) : kind_(Kind::text), text_(v.view()) {}

  Kind kind() const { return kind_; }
  std::int32_t integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

// One target of a read: a 32-bit integer, a 64-bit real or a fixed-length text.
class Target {
 public:
  enum class Kind { integer, real, text };

  Target(std::int32_t& v) : kind_(Kind::integer), integer_(&v) {}
  Target(double& v) : kind_(Kind::real), real_(&v) {}
  Target(TextRef v) : kind_(Kind::text), text_(v) {}
  template <std::size_t N>
  Target(FixedText<N>& v) : kind_(Kind::text), text_(v.ref()) {}

  Kind kind() const { return kind_; }
  std::int32_t& integer() const { return *integer_; }
  double& real() const { return *real_; }
  TextRef text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t* integer_ = nullptr;
  double* real_ = nullptr;
  TextRef text_{nullptr, 0, {}};
};

// What a read met. Without the matching branch a condition is fatal and never returned.
enum class IoStatus { ok, end, error };

// Which conditions the caller takes as a branch instead of a fatal error.
struct Branches {
  bool on_error = false;  // 59, 61, 62, 64 end only the read
  bool on_end = false;    // 24 ends only the read
};
inline constexpr Branches kNoBranch{false, false};
inline constexpr Branches kEndBranch{false, true};
inline constexpr Branches kErrorBranch{true, false};
inline constexpr Branches kBothBranches{true, true};

}  // namespace conv
