// The input of the whole-conversion fuzz target, a model in one byte string: one flag byte,
// then up to seven files separated by the byte 0x1E, in this order: the main-model deck
// (".MMA"), the free-field deck (".FFA", or ".FLA" for an UNBALANCE model), its companion
// file (".FFO" or ".FLO"), the main-model companion file (".MMO"), the wave file
// ("balwave.dat", the name the example decks give), and for an UNBALANCE model the right
// free-field deck (".FRA") and its companion file (".FRO"). Files missing at the end of the
// input are empty; a seventh separator and all after it are ignored. Flag bits:
//   1   IFLAG 1 (the wave values are copied); else IFLAG 2
//   2   no ".FFO" (or ".FLO") file
//   4   no ".MMO" file
//   8   no wave file
//   16  an UNBALANCE model: ".FLA", ".FLO", ".FRA" and ".FRO" instead of ".FFA" and ".FFO"
//   32  no ".FRO" file (UNBALANCE only)
// The model's base name is "fuzz". The fuzz target and the test of its seeds both read an
// input through this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/unit_numbers.hpp"

namespace conv_fuzz {

inline constexpr char kSeparator = '\x1e';

inline constexpr std::uint8_t kFlagCopyWave = 1;
inline constexpr std::uint8_t kFlagNoFfo = 2;
inline constexpr std::uint8_t kFlagNoMmo = 4;
inline constexpr std::uint8_t kFlagNoWave = 8;
inline constexpr std::uint8_t kFlagUnbalance = 16;
inline constexpr std::uint8_t kFlagNoFro = 32;

inline constexpr std::string_view kBaseName = "fuzz";
inline constexpr std::string_view kMainDeckName = "fuzz.MMA";

// One file of the model: its name in the model folder, the unit the driver opens it on (0
// for the wave file, which the conversion opens itself) and its bytes.
struct ModelFile {
  std::string name;
  int unit = 0;
  std::string_view content;
};

// The model of one input.
struct ConversionInput {
  int IFLAG = 2;
  bool unbalance = false;
  // The files present, the decks and companion files in the order the driver opens them,
  // the wave file last.
  std::vector<ModelFile> files;
  // The ".MMO" file's bytes; empty when there is none.
  std::string_view mmo;
};

// The bytes of an input after its flag byte, split into its files.
inline std::vector<std::string_view> split_files(std::string_view text) {
  // Positions: .MMA, .FFA or .FLA, .FFO or .FLO, .MMO, the wave file, .FRA, .FRO.
  constexpr std::size_t kFiles = 7;
  std::vector<std::string_view> files(kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::size_t end = text.find(kSeparator);
    files[i] = text.substr(0, end);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return files;
}

// The model of an input of `size` bytes at `data`; an empty input has none (no files).
inline ConversionInput read_conversion_input(const std::uint8_t* data, std::size_t size) {
  ConversionInput input;
  if (size < 1) return input;
  const std::uint8_t flags = data[0];
  const std::vector<std::string_view> files =
      split_files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  const auto present = [&](std::uint8_t flag) { return (flags & flag) == 0; };
  const auto add = [&](std::string_view extension, int unit, std::size_t position) {
    input.files.push_back({std::string(kBaseName) + std::string(extension), unit, files[position]});
  };

  input.IFLAG = present(kFlagCopyWave) ? 2 : 1;
  input.unbalance = !present(kFlagUnbalance);
  if (input.unbalance) {
    add(".FLA", conv::kUnitFreeFieldLeft, 1);
    if (present(kFlagNoFfo)) add(".FLO", conv::kUnitFlo, 2);
    add(".FRA", conv::kUnitFreeFieldRight, 5);
    if (present(kFlagNoFro)) add(".FRO", conv::kUnitFro, 6);
  } else {
    add(".FFA", conv::kUnitFreeFieldBoth, 1);
    if (present(kFlagNoFfo)) add(".FFO", conv::kUnitFfo, 2);
  }
  add(".MMA", conv::kUnitMainModel, 0);
  if (present(kFlagNoMmo)) {
    add(".MMO", conv::kUnitMmo, 3);
    input.mmo = files[3];
  }
  if (present(kFlagNoWave)) input.files.push_back({"balwave.dat", 0, files[4]});
  return input;
}

}  // namespace conv_fuzz
