// Scratch characters for the text of one number: on the stack for the fields of the decks,
// on the heap only for a field that asks for more (then the size follows the field's width).
#pragma once

#include <cstddef>
#include <memory>

namespace conv {

class ScratchChars {
 public:
  explicit ScratchChars(long long size) {
    if (size > static_cast<long long>(sizeof small_)) {
      large_ = std::make_unique<char[]>(static_cast<std::size_t>(size));
      size_ = static_cast<std::size_t>(size);
    }
  }
  ScratchChars(const ScratchChars&) = delete;
  ScratchChars& operator=(const ScratchChars&) = delete;

  char* begin() { return large_ ? large_.get() : small_; }
  char* end() { return begin() + size_; }

 private:
  char small_[128];
  std::unique_ptr<char[]> large_;
  std::size_t size_ = sizeof small_;
};

}  // namespace conv
