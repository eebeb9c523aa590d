// System calls of the converter, changed for the tests of what ends a run. Preloaded into
// the converter, it acts only as its environment asks:
//   CONV_TEST_INTERRUPT_BEFORE_READ=1  the interrupt key (SIGINT) arrives just before the
//                                      first read of standard input begins, as when it is
//                                      pressed a moment before the read blocks.
// Everything else passes untouched.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool asked(const char* setting) {
  const char* text = std::getenv(setting);
  return text != nullptr && *text == '1';
}

}  // namespace

extern "C" ssize_t read(int fd, void* data, size_t size) {
  using ReadFunction = ssize_t (*)(int, void*, size_t);
  static const auto next_read = next<ReadFunction>("read");
  static bool interrupted = false;
  if (fd == STDIN_FILENO && !interrupted && asked("CONV_TEST_INTERRUPT_BEFORE_READ")) {
    interrupted = true;
    std::raise(SIGINT);
  }
  return next_read(fd, data, size);
}
