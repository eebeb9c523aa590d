// libFuzzer target: whole conversions of a BALANCE or an UNBALANCE model, the free-field
// decks then the main model.
//
// The input is a model's files in one byte string (conversion_input.hpp). The files go into
// a fresh folder, which is the working folder while the conversion runs (the wave file is
// named relative to it), and are opened on the driver's units. The folder lies in memory
// (/dev/shm) where the system has such a place, so that the flush of the outputs to the disk
// at their close costs nothing and an input costs what its conversion does; else it lies in
// the system's temporary folder. A conv::FatalError is an expected outcome of a bad deck; a
// crash, a hang, a memory blow-up or a sanitizer report is a fault. Give libFuzzer an
// absolute -artifact_prefix: a crash or timeout is reported while the model folder is the
// working folder.
//
// Inputs whose ".MMO" first line asks for more requests than the file has lines, by more than
// kMaxRepeatedRequests, are passed over: when the file ends early, every further request
// repeats the last line read, so such a count makes the run write that many lines by its own
// rule (up to 99999 stress requests and three times 2147483647 others), which is no fault but
// only time. So an input costs in proportion to its size.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/unit_numbers.hpp"
#include "conversion_input.hpp"
#include "driver/run_items.hpp"
#include "records/fatal.hpp"
#include "records/floating_point.hpp"
#include "records/io_values.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace {

constexpr long long kMaxRepeatedRequests = 200;
constexpr std::size_t kCompanionLineLength = 180;

// The acceleration, velocity, displacement and stress request counts of the ".MMO" first
// line together, read as the conversion reads them: the first record, cut to 180 characters,
// parsed as a free-format list of the nine first-line values that stops at the first it
// cannot take.
long long request_count(std::string_view mmo) {
  std::string_view record = mmo.substr(0, mmo.find('\n'));
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  if (record == "\x1a") return 0;
  const std::string line(record.substr(0, kCompanionLineLength));

  std::int32_t counts[4] = {};
  std::int32_t noval = 0;
  std::int32_t ffi = 0;
  std::int32_t frqopt = 0;
  double ffr1 = 0.0;
  double ffr2 = 0.0;
  try {
    conv::read_list_text(line, {counts[0], counts[1], counts[2], noval, ffr1, ffr2, ffi,
                                counts[3], frqopt},
                         conv::kBothBranches);
  } catch (const conv::FatalError&) {
    return 0;  // the conversion meets the same error and stops there
  }
  long long total = 0;
  for (const std::int32_t count : counts) total += count > 0 ? count : 0;
  return total;
}

// The lines of a file: its line feeds, and one more for a last line without one.
long long line_count(std::string_view text) {
  const auto feeds = static_cast<long long>(std::count(text.begin(), text.end(), '\n'));
  return feeds + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

void write_file(const std::filesystem::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A fresh folder of its own for each input, removed again afterwards; the working folder is
// the folder while the object lives.
class ModelFolder {
 public:
  ModelFolder() : home_(std::filesystem::current_path()) {
    static unsigned long long count = 0;
    path_ = parent_folder() /
            ("conv_fuzz_conversion_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directory(path_);
    std::filesystem::current_path(path_);
  }
  ~ModelFolder() {
    std::error_code ignored;
    std::filesystem::current_path(home_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ModelFolder(const ModelFolder&) = delete;
  ModelFolder& operator=(const ModelFolder&) = delete;

 private:
  static std::filesystem::path parent_folder() {
    std::error_code ignored;
    const std::filesystem::path in_memory = "/dev/shm";
    if (std::filesystem::is_directory(in_memory, ignored)) return in_memory;
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path home_;
  std::filesystem::path path_;
};

void convert(const conv_fuzz::ConversionInput& input) {
  for (const conv_fuzz::ModelFile& file : input.files) write_file(file.name, file.content);

  // A fresh run.
  auto run = std::make_unique<conv::RunItems>();
  run->IFLAG = input.IFLAG;
  run->IBAL = input.unbalance ? conv::kUnbalance : conv::kBalance;

  // Outputs first, then the decks and companion files in the driver's order.
  conv::open_for_writing(conv::IOUT5, "fuzz.v5tqin");
  conv::open_for_writing(conv::IOUTL, "fuzz.lst");
  conv::open_for_writing(conv::IOUT6, "fuzz.v6tqin");
  for (const conv_fuzz::ModelFile& file : input.files) {
    if (file.unit != 0) conv::open_for_reading(file.unit, file.name);
  }

  conv::convert_model(*run);
}

}  // namespace

// The floating-point mode of the converter's run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  conv::set_up_floating_point();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const conv_fuzz::ConversionInput input = conv_fuzz::read_conversion_input(data, size);
  if (request_count(input.mmo) > line_count(input.mmo) + kMaxRepeatedRequests) return 0;

  ModelFolder folder;
  try {
    convert(input);
  } catch (const conv::FatalError&) {
    // A bad deck ends the run with a numbered error: an expected outcome.
  }
  conv::close_all_units();
  return 0;
}
