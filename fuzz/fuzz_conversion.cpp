// libFuzzer target: whole conversions of a BALANCE model, free-field deck then main model.
//
// Input: one flag byte, then five files separated by the byte 0x1E, in this order: the
// main-model deck (".MMA"), the free-field deck (".FFA"), its companion file (".FFO"), the
// main-model companion file (".MMO") and the wave file ("balwave.dat", the name the example
// decks give). Files missing at the end of the input are empty; a sixth separator and all
// after it are ignored. Flag bits:
//   1  IFLAG 1 (the wave values are copied); else IFLAG 2
//   2  no ".FFO" file
//   4  no ".MMO" file
//   8  no wave file
// The files go into a fresh temporary folder, which is the working folder while the
// conversion runs (the wave file is named relative to it), and are opened on the driver's
// units. A conv::FatalError is an expected outcome of a bad deck; a crash, a hang, a memory
// blow-up or a sanitizer report is a finding. Give libFuzzer an absolute -artifact_prefix:
// a crash or timeout is reported while the model folder is the working folder.
//
// Inputs whose ".MMO" first line asks for more than kMaxRepeatedRequests acceleration,
// velocity and displacement requests are passed over: when the file ends early, every
// further request repeats the last line read, so such a count makes the run write that many
// lines by its own rule (up to three times 2147483647), which is no fault but only time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/unit_numbers.hpp"
#include "driver/run_items.hpp"
#include "records/fatal.hpp"
#include "records/floating_point.hpp"
#include "records/io_values.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace {

constexpr char kSeparator = '\x1e';

constexpr std::uint8_t kFlagCopyWave = 1;
constexpr std::uint8_t kFlagNoFfo = 2;
constexpr std::uint8_t kFlagNoMmo = 4;
constexpr std::uint8_t kFlagNoWave = 8;

// Positions of the files in the input.
constexpr std::size_t kMma = 0;
constexpr std::size_t kFfa = 1;
constexpr std::size_t kFfo = 2;
constexpr std::size_t kMmo = 3;
constexpr std::size_t kWave = 4;
constexpr std::size_t kFiles = 5;

// The driver's units of a BALANCE model.
constexpr int kUnitFfa = conv::kUnitFreeFieldBoth;
constexpr int kUnitFfo = conv::kUnitFfo;
constexpr int kUnitMma = conv::kUnitMainModel;
constexpr int kUnitMmo = conv::kUnitMmo;

constexpr long long kMaxRepeatedRequests = 5000;
constexpr std::size_t kCompanionLineLength = 180;

std::vector<std::string_view> split_files(std::string_view text) {
  std::vector<std::string_view> files(kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::size_t end = text.find(kSeparator);
    files[i] = text.substr(0, end);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return files;
}

// The acceleration, velocity and displacement request counts of the ".MMO" first line, read
// as the conversion reads them: the first record, cut to 180 characters, parsed as a
// free-format list of the nine first-line values that stops at the first it cannot take.
long long repeated_request_count(std::string_view mmo) {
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
  for (int k = 0; k < 3; ++k) total += counts[k] > 0 ? counts[k] : 0;
  return total;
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
    path_ = std::filesystem::temp_directory_path() /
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
  std::filesystem::path home_;
  std::filesystem::path path_;
};

void convert(const std::vector<std::string_view>& files, std::uint8_t flags) {
  write_file("fuzz.FFA", files[kFfa]);
  if ((flags & kFlagNoFfo) == 0) write_file("fuzz.FFO", files[kFfo]);
  write_file("fuzz.MMA", files[kMma]);
  if ((flags & kFlagNoMmo) == 0) write_file("fuzz.MMO", files[kMmo]);
  if ((flags & kFlagNoWave) == 0) write_file("balwave.dat", files[kWave]);

  // A fresh run of a BALANCE model.
  auto run = std::make_unique<conv::RunItems>();
  run->IFLAG = (flags & kFlagCopyWave) != 0 ? 1 : 2;

  // Outputs first, then the decks and companion files in the driver's order.
  conv::open_for_writing(conv::IOUT5, "fuzz.v5tqin");
  conv::open_for_writing(conv::IOUTL, "fuzz.lst");
  conv::open_for_writing(conv::IOUT6, "fuzz.v6tqin");
  conv::open_for_reading(kUnitFfa, "fuzz.FFA");
  if ((flags & kFlagNoFfo) == 0) conv::open_for_reading(kUnitFfo, "fuzz.FFO");
  conv::open_for_reading(kUnitMma, "fuzz.MMA");
  if ((flags & kFlagNoMmo) == 0) conv::open_for_reading(kUnitMmo, "fuzz.MMO");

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
  const std::uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string_view> files = split_files(text);
  if ((flags & kFlagNoMmo) == 0 && repeated_request_count(files[kMmo]) > kMaxRepeatedRequests) {
    return 0;
  }

  ModelFolder folder;
  try {
    convert(files, flags);
  } catch (const conv::FatalError&) {
    // A bad deck ends the run with a numbered error: an expected outcome.
  }
  conv::close_all_units();
  return 0;
}
