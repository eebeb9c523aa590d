// The values a write takes and the targets a read fills, and what a read reports.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"

namespace conv {

// One value of a write: a 32-bit integer, a 64-bit real or a text. Only the member of its
// kind holds a value.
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
  union {
    std::int32_t integer_;
    double real_;
    std::string_view text_;
  };
};

// One target of a read: a 32-bit integer, a 64-bit real or a fixed-length text. Only the
// member of its kind refers to a target.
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
  union {
    std::int32_t* integer_;
    double* real_;
    TextRef text_;
  };
};

// What a read met, as its caller's branches see it. Without the matching branch a condition
// is fatal and never returned.
enum class IoStatus { ok, end, error };

// A condition that a read or a write can meet, valued by the number of the error that
// reports it when no branch takes it.
enum class IoCondition {
  none = 0,
  end_of_file = kErrEndOfFile,          // no further record, or a text with no further value
  list_syntax = kErrListSyntax,         // a value list that cannot be parsed
  type_mismatch = kErrTypeMismatch,     // a data item that does not suit its value or target
  layout_syntax = kErrLayoutSyntax,     // a layout that is no notation or cannot take a value
  unreadable_number = kErrConversion,   // a field or value that cannot be read as a number
  record_overflow = kErrRecordOverflow  // more than the record that a write may fill
};

// The result of a read: the branch taken (ok when none was needed) and the condition that
// led to it. It stands for its status where only the branch matters, so that
// `read_list(...) == IoStatus::ok` asks whether the read went through.
struct ReadResult {
  IoStatus status = IoStatus::ok;
  IoCondition condition = IoCondition::none;

  operator IoStatus() const { return status; }
};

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
