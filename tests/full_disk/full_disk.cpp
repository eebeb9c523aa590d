// A disk that fills up, for the tests of failed writes. Preloaded into the converter, it lets
// the writes to regular files take CONV_TEST_DISK_BYTES bytes in all; the write that reaches
// the limit is cut short there, and every later one fails with ENOSPC, as on a full disk.
// Writes to anything but a regular file (the console, pipes) pass untouched.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction next_write() {
  static const auto function = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return function;
}

// Bytes the disk still takes; negative when no limit was asked for.
long long& bytes_left() {
  static long long left = [] {
    const char* text = std::getenv("CONV_TEST_DISK_BYTES");
    return text == nullptr ? -1LL : std::atoll(text);
  }();
  return left;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  long long& left = bytes_left();
  struct stat info {};
  if (left < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return next_write()(fd, data, size);
  if (left == 0 && size > 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t allowed = static_cast<unsigned long long>(left) < size ? static_cast<size_t>(left) : size;
  const ssize_t written = next_write()(fd, data, allowed);
  if (written > 0) left -= written;
  return written;
}
