// A model written as the decks a user would give it: an UNBALANCE model (main-model deck,
// left and right free-field decks, their four companion files with output requests, and a
// wave file). At the capacities it fills every table to its bound: 99999 nodes and solid
// elements, 49999 beams, 50000 springs and 49999 fourth-group elements (99999 rows of the
// spring tables together), 20000 void elements, 17000 masses and 17000 wave values, 199
// layers on each side, 99999 stress requests, 990 nodes in each boundary list, 39
// materials, 8 property sets and 9 frequency intervals. A smaller size gives the same model
// with fewer nodes, elements, masses, wave values, layers and requests.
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

// How many of each item the model holds. Nodes stand on a grid of `grid_columns` columns;
// the boundary lists run up its sides, so a list holds at most as many nodes as the grid has
// full rows.
struct ModelSize {
  int nodes;
  int grid_columns;
  int solids;           // run through the cells of the grid, more than once when there are more
  int beams;            // at most (nodes - 1) / 2: beam k has beam nodes beams + k and beams + k + 1
  int springs;          // at most nodes - grid_columns: spring k ties node k to the node above
  int fourth_group;     // at most nodes / 2: element j joins nodes 2j - 1 and 2j
  int voids;            // at most the cells of the grid
  int masses;           // on every fifth node, up to this many
  int wave_values;
  int layers;           // of each free-field deck; also its requests per response kind
  int stress_requests;
  int boundary_nodes;   // of each list; also the main model's requests per response kind
};

// The converter's capacities.
inline constexpr ModelSize kCapacities{.nodes = 99999,
                                       .grid_columns = 101,
                                       .solids = 99999,
                                       .beams = 49999,
                                       .springs = 50000,
                                       .fourth_group = 49999,
                                       .voids = 20000,
                                       .masses = 17000,
                                       .wave_values = 17000,
                                       .layers = 199,
                                       .stress_requests = 99999,
                                       .boundary_nodes = 990};
// A model of 1,000 nodes, the other items about in proportion.
inline constexpr ModelSize kThousandNodes{.nodes = 1000,
                                          .grid_columns = 11,
                                          .solids = 1000,
                                          .beams = 499,
                                          .springs = 500,
                                          .fourth_group = 499,
                                          .voids = 200,
                                          .masses = 170,
                                          .wave_values = 1700,
                                          .layers = 20,
                                          .stress_requests = 1000,
                                          .boundary_nodes = 90};

struct WrittenModel {
  std::string deck_name;                 // typed at the prompt, inside the folder
  std::string argument;                  // the one command-line argument
  std::vector<std::string> input_files;  // every file the conversion reads
  std::uintmax_t input_bytes = 0;        // their sizes together
  std::vector<std::string> output_files; // the files the conversion writes
};

// Writes the model of `size` into `folder` (created when missing; files of the same names are
// replaced). Throws std::runtime_error when a file cannot be written or `size` breaks a rule
// of its numbering.
WrittenModel write_model(const std::filesystem::path& folder, NodeCodes codes,
                         const ModelSize& size = kCapacities);

}  // namespace conv::capacity
