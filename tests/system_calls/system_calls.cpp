// System calls of the converter, changed for the tests of what ends a run. Preloaded into
// the converter, it acts only as its environment asks:
//   CONV_TEST_INTERRUPT_BEFORE_READ=1  the interrupt key (SIGINT) arrives just before the
//                                      first read of standard input begins, as when it is
//                                      pressed a moment before the read blocks.
//   CONV_TEST_NO_UNNAMED_FILES=1       the file system makes no file without a name
//                                      (O_TMPFILE), as an older or another one does not.
//   CONV_TEST_FILE_CALLS=PATH          appends a line to the file PATH for each rename
//                                      ("rename " and the new name), each flush of a folder
//                                      ("flush folder") and each write to the console
//                                      ("console"), in the order they are made.
//   CONV_TEST_FAULT_AT_RENAME=NAME HOW  just before a file is renamed to NAME (a name in
//                                      its folder), a fault comes, as HOW says:
//                                        kill N, sigqueue N, tgkill N: another process sends
//                                          signal N in that way, and the rename waits until
//                                          that process has ended;
//                                        null-read: the converter reads through a null
//                                          pointer, a fault of its own (SIGSEGV);
//                                        abort: the converter calls abort (SIGABRT).
// Everything else passes untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool asked(const char* setting) {
  const char* text = std::getenv(setting);
  return text != nullptr && *text == '1';
}

using WriteFunction = ssize_t (*)(int, const void*, size_t);

// Appends `line` to the file of CONV_TEST_FILE_CALLS, when it is set.
void log_call(const std::string& line) {
  const char* path = std::getenv("CONV_TEST_FILE_CALLS");
  if (path == nullptr) return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = line + "\n";
  static const auto next_write = next<WriteFunction>("write");
  next_write(fd, text.data(), text.size());
  ::close(fd);
}

// A process of its own sends `signal` to the converter as `how` says; the converter waits
// until it has ended, so the signal has come when this returns.
void send_from_another_process(const char* how, int signal) {
  const pid_t converter = ::getpid();
  const pid_t sender = ::fork();
  if (sender == 0) {
    if (std::strcmp(how, "sigqueue") == 0) {
      ::sigqueue(converter, signal, sigval{});
    } else if (std::strcmp(how, "tgkill") == 0) {
      ::syscall(SYS_tgkill, converter, converter, signal);
    } else {
      ::kill(converter, signal);
    }
    ::_exit(0);
  }
  while (sender > 0 && ::waitpid(sender, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The fault of CONV_TEST_FAULT_AT_RENAME, when the rename is to its name.
void fault_before_rename(const char* to) {
  const char* setting = std::getenv("CONV_TEST_FAULT_AT_RENAME");
  if (setting == nullptr) return;
  char name[256];
  char how[16];
  int signal = 0;
  if (std::sscanf(setting, "%255s %15s %d", name, how, &signal) < 2 || std::strcmp(name, to) != 0) return;
  if (std::strcmp(how, "null-read") == 0) {
    volatile int* volatile address = nullptr;
    static_cast<void>(*address);
  } else if (std::strcmp(how, "abort") == 0) {
    std::abort();
  } else {
    send_from_another_process(how, signal);
  }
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

extern "C" int openat(int folder, const char* name, int flags, ...) {
  using OpenAtFunction = int (*)(int, const char*, int, ...);
  static const auto next_openat = next<OpenAtFunction>("openat");
  // The mode is there only for a file that may be created.
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, mode_t);
    va_end(rest);
  }
  if ((flags & O_TMPFILE) == O_TMPFILE && asked("CONV_TEST_NO_UNNAMED_FILES")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return next_openat(folder, name, flags, mode);
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  using RenameFunction = int (*)(int, const char*, int, const char*);
  static const auto next_rename = next<RenameFunction>("renameat");
  fault_before_rename(to);
  const int result = next_rename(from_folder, from, to_folder, to);
  if (result == 0) log_call(std::string("rename ") + to);
  return result;
}

extern "C" int fsync(int fd) {
  using FsyncFunction = int (*)(int);
  static const auto next_fsync = next<FsyncFunction>("fsync");
  const int result = next_fsync(fd);
  struct stat info {};
  if (result == 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) log_call("flush folder");
  return result;
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto next_write = next<WriteFunction>("write");
  if (fd == STDOUT_FILENO) log_call("console");
  return next_write(fd, data, size);
}
