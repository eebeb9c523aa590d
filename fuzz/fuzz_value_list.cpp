// libFuzzer target: random text through the free-format value-list reader.
//
// Input: one byte that gives the number of targets (1 to 8) and whether a slash belongs to
// an unquoted text, eight bytes that each pick the kind of one target, then the text.
// A conv::FatalError is an expected outcome in general; a crash, a hang, a sanitizer report,
// or a read that throws an error its branches cover is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/io_values.hpp"
#include "records/value_list.hpp"

namespace {

constexpr std::size_t kSlots = 8;
constexpr std::size_t kHeader = 1 + kSlots;

bool covered_by_branches(int number) {
  return number == conv::kErrEndOfFile || number == conv::kErrListSyntax ||
         number == conv::kErrTypeMismatch || number == conv::kErrLayoutSyntax ||
         number == conv::kErrConversion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  std::size_t count = 1 + data[0] % kSlots;
  conv::ListOptions options;
  options.slash_in_text = (data[0] / kSlots) % 2 == 1;
  const std::uint8_t* kinds = data + 1;
  std::string_view text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  std::int32_t integers[kSlots] = {};
  double reals[kSlots] = {};
  std::vector<conv::FixedText<12>> short_texts(kSlots, conv::FixedText<12>("NAME"));
  std::vector<conv::FixedText<256>> long_texts(kSlots, conv::FixedText<256>("FIN"));
  std::vector<conv::Target> targets;
  for (std::size_t i = 0; i < count; ++i) {
    switch (kinds[i] % 4) {
      case 0: targets.emplace_back(integers[i]); break;
      case 1: targets.emplace_back(reals[i]); break;
      case 2: targets.emplace_back(short_texts[i]); break;
      default: targets.emplace_back(long_texts[i]); break;
    }
  }
  try {
    conv::read_list_text(text, targets, conv::kBothBranches, options);
  } catch (const conv::FatalError& error) {
    if (covered_by_branches(error.number)) {
      std::fprintf(stderr, "finding: a read with both branches threw error %d: %s\n", error.number,
                   error.text.c_str());
      __builtin_trap();
    }
  }
  return 0;
}
