// libFuzzer target: random layout texts and records through the layout reader, and the same
// layout texts with a few values through the one-record layout writer.
//
// Input: one byte that gives the number of data values (0 to 8), eight bytes that each pick
// the kind and the value of one slot, then the layout text, a line feed and the record.
// The write goes through the layout text and through a RecordLayout of it, which must agree.
// A conv::FatalError is an expected outcome of a bad layout or value; a crash, a hang, a
// sanitizer report, a record longer than its limit, or a read that throws an error its
// branches cover is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace {

constexpr std::size_t kSlots = 8;
constexpr std::size_t kHeader = 1 + kSlots;
constexpr std::size_t kRecordLimit = 112;

const std::int32_t kIntegers[] = {0,       1,          -1,          7,         -5,
                                  10,      12,         99999,       -99999,    123456789,
                                  1000000, 2147483647, -2147483647 - 1};

const double kReals[] = {0.0,
                         -0.0,
                         0.5,
                         -0.5,
                         1.0,
                         -1.0,
                         0.125,
                         2.675,
                         32.20000076293945,
                         1234.5,
                         -1234.5,
                         9999.95,
                         0.9999,
                         9.9996,
                         1.0e-5,
                         -1.0e-5,
                         1.0e22,
                         1.0e100,
                         1.0e-100,
                         1.0e300,
                         4.9406564584124654e-324,
                         2.2250738585072014e-308,
                         std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(),
                         -std::numeric_limits<double>::quiet_NaN()};

const std::string kLongText(150, 'W');
const std::string_view kTexts[] = {"", "EART", "   ERROR... Input-data file (",
                                   "model-name-of-forty-characters-.MMA     ", kLongText};

template <typename T, std::size_t N>
const T& pick(const T (&pool)[N], unsigned choice) {
  return pool[choice % N];
}

bool covered_by_branches(int number) {
  return number == conv::kErrEndOfFile || number == conv::kErrListSyntax ||
         number == conv::kErrTypeMismatch || number == conv::kErrLayoutSyntax ||
         number == conv::kErrConversion;
}

[[noreturn]] void finding(const char* what, std::string_view layout) {
  std::fprintf(stderr, "finding: %s; layout \"%.*s\"\n", what, static_cast<int>(layout.size()),
               layout.data());
  __builtin_trap();
}

// Slot kinds: 0 integer, 1 real, 2 short text, 3 long text.
unsigned slot_kind(std::uint8_t byte) { return byte % 4; }
unsigned slot_choice(std::uint8_t byte) { return byte / 4; }

void read_by_layout(std::string_view layout, std::string_view record, const std::uint8_t* header,
                 std::size_t count) {
  std::int32_t integers[kSlots] = {};
  double reals[kSlots] = {};
  std::vector<conv::FixedText<8>> short_texts(kSlots, conv::FixedText<8>("SHORT"));
  std::vector<conv::FixedText<180>> long_texts(kSlots, conv::FixedText<180>("LONG"));
  std::vector<conv::Target> targets;
  for (std::size_t i = 0; i < count; ++i) {
    switch (slot_kind(header[i])) {
      case 0: targets.emplace_back(integers[i]); break;
      case 1: targets.emplace_back(reals[i]); break;
      case 2: targets.emplace_back(short_texts[i]); break;
      default: targets.emplace_back(long_texts[i]); break;
    }
  }
  try {
    conv::read_layout_text(record, layout, targets, conv::kBothBranches);
  } catch (const conv::FatalError& error) {
    if (covered_by_branches(error.number)) finding("a read with both branches threw", layout);
  }
}

void write_by_layout(std::string_view layout, const std::uint8_t* header, std::size_t count) {
  std::vector<conv::Value> values;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned choice = slot_choice(header[i]);
    switch (slot_kind(header[i])) {
      case 0: values.emplace_back(pick(kIntegers, choice)); break;
      case 1: values.emplace_back(pick(kReals, choice)); break;
      default: values.emplace_back(pick(kTexts, choice)); break;
    }
  }
  int text_error = 0;
  std::string by_text;
  try {
    by_text = conv::format_record(layout, values, kRecordLimit);
    if (by_text.size() > kRecordLimit) finding("record longer than its limit", layout);
  } catch (const conv::FatalError& error) {
    text_error = error.number;
  }
  // The same layout parsed once as a RecordLayout writes the same record.
  int handle_error = 0;
  std::string by_handle;
  try {
    conv::format_record(by_handle, conv::RecordLayout(layout), values, kRecordLimit);
  } catch (const conv::FatalError& error) {
    handle_error = error.number;
  }
  if (handle_error != text_error || (text_error == 0 && by_handle != by_text))
    finding("a RecordLayout writes otherwise than its text", layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  std::size_t count = data[0] % (kSlots + 1);
  const std::uint8_t* header = data + 1;
  std::string_view rest(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  std::size_t newline = rest.find('\n');
  std::string_view layout = rest.substr(0, newline);
  std::string_view record = newline == std::string_view::npos ? std::string_view{}
                                                              : rest.substr(newline + 1);
  read_by_layout(layout, record, header, count);
  write_by_layout(layout, header, count);
  return 0;
}
