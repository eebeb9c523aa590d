// capacity-model FOLDER [--all-code4] [--thousand-nodes]
//
// Writes the model at the capacities into FOLDER and prints two lines: the deck name to
// type at the converter's prompt inside FOLDER, and the argument to give the converter.
// With --all-code4 every node card carries code digit 4; with --thousand-nodes the model has
// 1,000 nodes and the other items about in proportion.
#include <cstdio>
#include <exception>
#include <string_view>

#include "capacity_model.hpp"

int main(int argc, char** argv) {
  using conv::capacity::NodeCodes;
  NodeCodes codes = NodeCodes::mixed;
  conv::capacity::ModelSize size = conv::capacity::kCapacities;
  const char* folder = nullptr;
  bool usage_error = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--all-code4") {
      codes = NodeCodes::all_code4;
    } else if (arg == "--thousand-nodes") {
      size = conv::capacity::kThousandNodes;
    } else if (folder == nullptr && !arg.starts_with("-")) {
      folder = argv[i];
    } else {
      usage_error = true;
    }
  }
  if (usage_error || folder == nullptr) {
    std::fprintf(stderr,
                 "usage: capacity-model FOLDER [--all-code4] [--thousand-nodes]\n"
                 "Writes a model at the converter's capacities into FOLDER and prints the deck\n"
                 "name to type at the prompt (inside FOLDER) and the argument to pass.\n");
    return 2;
  }
  try {
    const auto model = conv::capacity::write_model(folder, codes, size);
    std::printf("%s\n%s\n", model.deck_name.c_str(), model.argument.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "capacity-model: %s\n", error.what());
    return 1;
  }
  return 0;
}
