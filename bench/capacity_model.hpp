// A model at the capacities of the converter, written as the decks a user would give it: an
// UNBALANCE model (main-model deck, left and right free-field decks, their four companion
// files with output requests, and a wave file) that fills every table to its bound:
// 99999 nodes and solid elements, 49999 beams, 50000 springs and 49999 fourth-group
// elements (99999 rows of the spring tables together), 20000 void elements, 17000 masses and
// 17000 wave values, 199 layers on each side, 99999 stress requests, 990 nodes in each
// boundary list, 39 materials, 8 property sets and 9 frequency intervals.
//
// The model converts with status 0 when the deck name is typed at the prompt inside its
// folder and the argument is given (the wave values are then copied into both decks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace conv::capacity {

// Which node codes the node cards carry.
enum class NodeCodes {
  // Code digits 0, 2 and 5, and 102 for the input point: no node takes the code-4 path.
  mixed,
  // Every node has code digit 4 (4, and 104 for the input point): every node card looks
  // its node up among the nodes of the fourth-group elements.
  all_code4,
};

struct WrittenModel {
  std::string deck_name;                 // typed at the prompt, inside the folder
  std::string argument;                  // the one command-line argument
  std::vector<std::string> input_files;  // every file the conversion reads
  std::uintmax_t input_bytes = 0;        // their sizes together
  std::vector<std::string> output_files; // the files the conversion writes
};

// Writes the model into `folder` (created when missing; files of the same names are
// replaced). Throws std::runtime_error when a file cannot be written.
WrittenModel write_model(const std::filesystem::path& folder, NodeCodes codes);

}  // namespace conv::capacity
