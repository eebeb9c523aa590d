// System calls of the converter, changed for the tests of what ends a run. Preloaded into
// the converter, it acts only as its environment asks:
//   CONV_TEST_INTERRUPT_BEFORE_READ=1  the interrupt key (SIGINT) arrives just before the
//                                      first read of standard input begins, as when it is
//                                      pressed a moment before the read blocks.
//   CONV_TEST_NO_UNNAMED_FILES=1       the file system makes no file without a name
//                                      (O_TMPFILE), as an older or another one does not.
// Everything else passes untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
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

namespace {

using OpenAtFunction = int (*)(int, const char*, int, ...);

int open_in_folder(const char* function, int folder, const char* name, int flags, va_list rest) {
  // The mode is there only for a file that may be created.
  const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
  if ((flags & O_TMPFILE) == O_TMPFILE && asked("CONV_TEST_NO_UNNAMED_FILES")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return next<OpenAtFunction>(function)(folder, name, flags, mode);
}

}  // namespace

extern "C" int openat(int folder, const char* name, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = open_in_folder("openat", folder, name, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int openat64(int folder, const char* name, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = open_in_folder("openat64", folder, name, flags, rest);
  va_end(rest);
  return fd;
}
