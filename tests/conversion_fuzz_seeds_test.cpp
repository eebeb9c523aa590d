// The seeds of the whole-conversion fuzz target that reach the later sections: each small
// model, unpacked as the target unpacks it, converts with a normal end in the real converter,
// and its V6 deck holds the blocks of the sections it was written to reach. A seed that
// stops short would leave those sections to chance.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion_input.hpp"
#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model_helpers.hpp"

namespace {

namespace fs = std::filesystem;
using conv_test::TempDir;

const fs::path kSeeds = fs::path(CONV_SOURCE_DIR) / "fuzz" / "corpus" / "conversion";

struct DeepSeed {
  std::string name;
  // Keyword fields of V6 lines the seed's conversion must write.
  std::vector<std::string> keywords;
};

void PrintTo(const DeepSeed& seed, std::ostream* os) { *os << seed.name; }

std::vector<std::uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a line of `text` begins with the keyword field of `keyword`.
bool has_keyword_line(const std::string& text, const std::string& keyword) {
  std::string field = keyword;
  field.resize(8, ' ');
  for (const std::string& line : conv_test::lines_of(text)) {
    if (line.compare(0, field.size(), field) == 0) return true;
  }
  return false;
}

class ConversionFuzzSeeds : public testing::TestWithParam<DeepSeed> {};

TEST_P(ConversionFuzzSeeds, ConvertWholeAndReachTheirSections) {
  const DeepSeed& seed = GetParam();
  const std::vector<std::uint8_t> bytes = bytes_of(kSeeds / seed.name);
  ASSERT_FALSE(bytes.empty()) << "no seed " << seed.name;
  const conv_fuzz::ConversionInput input = conv_fuzz::read_conversion_input(bytes.data(), bytes.size());

  TempDir dir;
  for (const conv_fuzz::ModelFile& file : input.files) dir.write(file.name, std::string(file.content));
  const std::vector<std::string> arguments =
      input.IFLAG == 1 ? std::vector<std::string>{"1"} : std::vector<std::string>{};
  const conv_test::RunResult result =
      conv_test::run_converter(dir.path(), std::string(conv_fuzz::kMainDeckName) + "\n", arguments);

  EXPECT_TRUE(mm_test::ran_normally(result));
  const std::string v6 = dir.read(std::string(conv_fuzz::kBaseName) + ".v6tqin");
  for (const std::string& keyword : seed.keywords) {
    EXPECT_TRUE(has_keyword_line(v6, keyword)) << "no \"" << keyword << "\" block";
  }
}

INSTANTIATE_TEST_SUITE_P(
    DeepSeeds, ConversionFuzzSeeds,
    testing::Values(
        DeepSeed{"deep-materials-solids", {"SOLID", "MSOLID", "NODE"}},
        DeepSeed{"deep-beams-own-materials", {"BEAM", "MBEAM", "NODE", "MPC"}},
        DeepSeed{"deep-springs-fourth-group", {"SPRING", "NODE", "MSPRG"}},
        DeepSeed{"deep-voids-nodes-masses", {"VOID", "NODE", "CMASS", "IPPONT"}},
        DeepSeed{"deep-motion-wave-copied", {"NODE", "IPPONT", "MOTION"}},
        DeepSeed{"deep-motion-wave-by-name", {"NODE", "MOTION"}},
        DeepSeed{"deep-free-field-balance", {"FFLMS", "FFLEFT", "FFRMS", "FFRIGHT", "FFACCL", "FFDSPL"}},
        DeepSeed{"deep-free-field-unbalance", {"FFLMS", "FFLEFT", "FFRMS", "FFRIGHT", "FFACCL", "FFVELR", "FFSTRR"}},
        DeepSeed{"deep-requests-stress", {"ACCELE", "VELOCI", "DISPLA", "STSOLD", "STBEAM"}},
        DeepSeed{"deep-boundary-property-sets", {"BDFEML", "BDFFL", "BDFEMR", "BDBASE", "PROPCTRL", "PROPERTY"}}),
    [](const testing::TestParamInfo<DeepSeed>& info) {
      std::string name;
      for (const char c : info.param.name) {
        name += c == '-' ? '_' : c;
      }
      return name;
    });

}  // namespace
