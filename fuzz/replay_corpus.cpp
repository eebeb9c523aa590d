// Replays inputs through a fuzz target's entry as libFuzzer hands them over: each file named
// on the command line is read whole into a buffer of its own size and passed once to
// LLVMFuzzerTestOneInput, after LLVMFuzzerInitialize where the target has one. A crash, a
// trap or a sanitizer report on an input ends the program abnormally; a file that cannot be
// read ends it with status 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in.is_open()) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Exactly the input's size, so that a read past its end is a sanitizer report.
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    for (std::size_t k = 0; k < bytes.size(); ++k) data[k] = static_cast<std::uint8_t>(bytes[k]);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  return 0;
}
