#include "records/units.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/last_record_read.hpp"
#include "records/run_signals.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

constexpr int kMaxUnit = 99;
constexpr char kEndOfFileMark = '\x1A';
constexpr std::string_view kRecordEnd = "\r\n";

// Every file is read and written through a buffer of this size.
constexpr std::size_t kBufferSize = 64 * 1024;
// A new file is handed to the disk while the run goes on, each time this much more of it
// has been written, so that at the close, where it must be complete on disk before it
// replaces the old file, only the last part is waited for.
constexpr std::int64_t kWritebackStep = 4 * 1024 * 1024;
// The starts of the last records read or written, kept for stepping back. A step back
// further than this finds its record by counting line feeds from the start of the file.
constexpr std::int64_t kRecentRecords = 4096;
// The longest record the converter reads; a longer one is a read error, so that a file
// without line ends (a device, a broken deck) costs bounded memory and time.
constexpr std::size_t kMaxRecordLength = 16 * 1024 * 1024;
// Files open at once: the run opens three outputs, at most six decks and companion files,
// the wave file and the console input.
constexpr int kMaxOpenFiles = 16;
constexpr std::size_t kMaxPath = PATH_MAX;
// A name within a folder, with its terminating NUL.
constexpr std::size_t kMaxName = NAME_MAX + 1;
// Symbolic links followed from an output's name to the file it replaces.
constexpr int kMaxLinks = 40;
// A new file's name holds this much of its output's name at most.
constexpr std::size_t kMaxNameInNewFile = 200;
// Names tried for a new file while files of those names exist already.
constexpr int kNewFileAttempts = 100;

enum class Mode { closed, read, write, console_in, console_out };

// The storage of one open file, taken from a fixed pool: its names, its buffer and the
// starts of its recent records. The pool lives for the whole run.
struct FileSlot {
  bool in_use;
  char name[kMaxPath];  // the name the unit was opened on
  // Output: a descriptor of the folder of the file it replaces (-1 when none is open), the
  // name of that file in it, and the name of the new file beside it while it has one.
  int folder = -1;
  char target[kMaxName];
  char new_file[kMaxName];
  volatile std::sig_atomic_t new_file_present;
  std::int64_t recent_starts[kRecentRecords];
  char bytes[kBufferSize];
};

struct Unit {
  Mode mode = Mode::closed;
  int fd = -1;
  FileSlot* file = nullptr;
  std::int64_t buffer_offset = 0;  // the offset in the file of the buffer's first byte
  std::size_t filled = 0;          // bytes held in the buffer
  std::size_t next = 0;            // reading: the buffer index of the next byte
  std::int64_t records = 0;        // records read or written: the index of the next one
  std::int64_t wanted = 0;         // the index of the next record, after steps back
  bool at_end = false;             // reading: no further record
  bool direct = false;             // writing: the output itself is written (device, FIFO)
  bool unnamed = false;            // writing: the new file has no name until the close
  bool in_place = false;           // writing: the old file itself is written, cut at the first record
  bool target_existed = false;     // writing: an old file waits to be replaced
  bool any_record = false;         // writing: at least one record was written
  bool failed = false;             // writing: a write failed; the old file stays
  std::int64_t handed_to_disk = 0;  // writing: the bytes from the start already handed to the disk
};

FileSlot g_files[kMaxOpenFiles];
Unit g_units[kMaxUnit + 1];
// The name of the first output that closing could not write out whole.
char g_failed_name[kMaxPath];

Unit& unit_slot(int unit) {
  check_index("unit", 1, unit, 0, kMaxUnit);
  return g_units[unit];
}

// Closes the folder an output was opened in.
void close_folder(FileSlot& file) {
  if (file.folder >= 0) ::close(file.folder);
  file.folder = -1;
}

FileSlot& free_file_slot() {
  for (FileSlot& file : g_files) {
    if (file.in_use) continue;
    // An open that failed may have left its folder open.
    close_folder(file);
    return file;
  }
  fail_index_above("open files", 1, kMaxOpenFiles + 1, kMaxOpenFiles);
}

// Binds `file` to `u` for the file descriptor `fd`, holding `name`.
void bind_file(Unit& u, Mode mode, int fd, FileSlot& file, std::string_view name) {
  u = Unit{};
  u.mode = mode;
  u.fd = fd;
  u.file = &file;
  file.in_use = true;
  const std::size_t length = std::min(name.size(), kMaxPath - 1);
  std::memcpy(file.name, name.data(), length);
  file.name[length] = '\0';
}

Unit& open_unit(int unit) {
  Unit& u = unit_slot(unit);
  if (u.mode == Mode::closed) {
    if (unit == kConsoleIn) {
      bind_file(u, Mode::console_in, STDIN_FILENO, free_file_slot(), "stdin");
    } else if (unit == kConsoleOut) {
      u.mode = Mode::console_out;
      u.fd = STDOUT_FILENO;
    }
  }
  return u;
}

// The error of an open that the file system refused with `err`. A missing file is "file not
// found" only for reading; for an output, a missing folder is an open failure.
int open_error_number(int err, bool output) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermission;
    case ENOENT: return output ? kErrOpenFailure : kErrFileNotFound;
    case ENAMETOOLONG:
    case EILSEQ: return kErrFileName;
    default: return kErrOpenFailure;
  }
}

// Ends the run with error `number` for an open refused with `err`; the second line of the
// diagnostic gives the system's reason.
[[noreturn]] void fail_open_with(int number, int unit, std::string_view shown, int err) {
  fail_io(number, unit, shown, std::string("the system refused the open: ") + std::strerror(err));
}

[[noreturn]] void fail_open(int unit, std::string_view shown, int err, bool output) {
  fail_open_with(open_error_number(err, output), unit, shown, err);
}

// A name the file system can take: not empty, no NUL byte, not longer than a path.
void check_file_name(int unit, const std::string& name) {
  if (name.empty()) fail_open_with(kErrFileName, unit, name, ENOENT);
  if (name.find('\0') != std::string::npos) fail_open_with(kErrFileName, unit, name, EINVAL);
  if (name.size() >= kMaxPath) fail_open_with(kErrFileName, unit, name, ENAMETOOLONG);
}

// Opens `name` in the folder `folder` (AT_FDCWD: the working folder); an interrupt while the
// open waits (a FIFO without partner) ends the run as the interrupt, any other refusal is
// the error that names its cause for the file `shown`.
int open_in_folder(int unit, int folder, const char* name, int flags, std::string_view shown, bool output) {
  for (;;) {
    const int fd = ::openat(folder, name, flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno == EINTR) {
      check_interrupt();
      continue;
    }
    fail_open(unit, shown, errno, output);
  }
}

// A path split at its last "/": the folder (empty for a name without folder, "/" for one in
// the root) and the name in it.
void split_path(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder.clear();
    name = path;
    return;
  }
  folder = path.substr(0, slash == 0 ? 1 : slash);
  name = path.substr(slash + 1);
}

// A folder opened to be read, so that it can be flushed; one the run may not read is opened
// only to be reached (its new names are then not flushed).
int open_directory(int at, const char* path) {
  const int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Opens the folder `path`: relative to the folder `at` (AT_FDCWD: the working folder) unless
// it is absolute, the working folder or `at` itself when empty. A path too long for one call
// is walked one folder at a time. -1 on a failure, errno telling why.
int open_folder(int at, const std::string& path) {
  const std::string folder = path.empty() ? std::string(".") : path;
  const int fd = open_directory(at, folder.c_str());
  if (fd >= 0 || errno != ENAMETOOLONG || folder.size() < kMaxPath) return fd;
  int current = ::openat(folder.front() == '/' ? AT_FDCWD : at, folder.front() == '/' ? "/" : ".",
                         O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t start = 0; current >= 0 && start < folder.size();) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    if (end > start) {
      const int next = ::openat(current, folder.substr(start, end - start).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int err = errno;
      ::close(current);
      errno = err;
      current = next;
    }
    start = end + 1;
  }
  if (current < 0) return -1;
  const int opened = open_directory(current, ".");
  const int err = errno;
  ::close(current);
  errno = err;
  return opened;
}

// The longest name the folder takes.
std::size_t folder_name_max(int folder) {
  const long longest = ::fpathconf(folder, _PC_NAME_MAX);
  return longest > 0 && longest < static_cast<long>(kMaxName) ? static_cast<std::size_t>(longest) : kMaxName - 1;
}

// Finds the file an output replaces: `shown` with its symbolic links followed (a relative
// link from the folder of the link), held as a descriptor of its folder and its name there
// in `file`. It may not exist. 0, or the errno of the failure.
int find_output_target(const std::string& shown, FileSlot& file) {
  std::string folder_path;
  std::string name;
  split_path(shown, folder_path, name);
  file.folder = open_folder(AT_FDCWD, folder_path);
  if (file.folder < 0) return errno;
  for (int links = 0;; ++links) {
    if (name.empty() || name == "." || name == "..") return EISDIR;
    struct stat info {};
    if (::fstatat(file.folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return errno;
      break;
    }
    if (!S_ISLNK(info.st_mode)) break;
    if (links == kMaxLinks) return ELOOP;
    char link[kMaxPath];
    const ssize_t length = ::readlinkat(file.folder, name.c_str(), link, sizeof link);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= sizeof link) return ENAMETOOLONG;
    split_path(std::string(link, static_cast<std::size_t>(length)), folder_path, name);
    const int next = open_folder(file.folder, folder_path);
    const int err = errno;
    close_folder(file);
    if (next < 0) return err;
    file.folder = next;
  }
  if (name.size() > folder_name_max(file.folder)) return ENAMETOOLONG;
  std::memcpy(file.target, name.c_str(), name.size() + 1);
  return 0;
}

// The name of an output's new file: hidden, beside the target, told apart by the process,
// the unit and an attempt number, and short enough for the folder.
std::string new_file_name(const FileSlot& file, int unit, int attempt) {
  std::string tail = ".";
  tail += std::to_string(::getpid());
  tail += '-';
  tail += std::to_string(unit);
  if (attempt > 0) {
    tail += '-';
    tail += std::to_string(attempt);
  }
  tail += ".new";
  const std::size_t longest = folder_name_max(file.folder);
  const std::size_t room = longest > tail.size() + 1 ? longest - tail.size() - 1 : 0;
  std::string name = ".";
  name.append(file.target, std::min({room, kMaxNameInNewFile, std::strlen(file.target)}));
  name += tail;
  return name;
}

// Takes the name of attempt `attempt` for the new file of an output; it is marked present
// before it exists, so that a termination at any moment removes it.
void mark_new_file_name(FileSlot& file, int unit, int attempt) {
  file.new_file_present = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::string name = new_file_name(file, unit, attempt);
  std::memcpy(file.new_file, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  file.new_file_present = 1;
}

// Creates the new file of an output, with its hidden name, in the folder of its target; -1
// when the folder refuses it, errno telling why.
int create_named_new_file(int unit, FileSlot& file) {
  for (int attempt = 0; attempt < kNewFileAttempts; ++attempt) {
    mark_new_file_name(file, unit, attempt);
    const int fd = ::openat(file.folder, file.new_file, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    const int err = errno;
    file.new_file_present = 0;
    if (err == EINTR) check_interrupt();
    if (err == EEXIST || err == EINTR) continue;
    errno = err;
    return -1;
  }
  errno = EEXIST;
  return -1;
}

// The path through which the open file `fd` can be given a name.
void descriptor_path(int fd, char (&path)[32]) {
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
}

// Creates the new file of an output without a name, in the folder of its target, where the
// file system makes one and the run can give it a name later; so a run that is killed
// leaves nothing behind. -1 where that cannot be.
int create_unnamed_new_file(const FileSlot& file) {
  const int fd = ::openat(file.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  char path[32];
  descriptor_path(fd, path);
  if (::access(path, F_OK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Gives an unnamed new file its hidden name beside its target, just before it replaces the
// target; false when it cannot be given one.
bool name_new_file(int unit, FileSlot& file, int fd) {
  char path[32];
  descriptor_path(fd, path);
  for (int attempt = 0; attempt < kNewFileAttempts; ++attempt) {
    mark_new_file_name(file, unit, attempt);
    if (::linkat(AT_FDCWD, path, file.folder, file.new_file, AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd, "", file.folder, file.new_file, AT_EMPTY_PATH) == 0)) {
      return true;
    }
    const int err = errno;
    file.new_file_present = 0;
    if (err != EEXIST) return false;
  }
  return false;
}

// The new file of an output: without a name where that can be, else with its hidden name;
// -1 when the folder refuses it, errno telling why.
int create_new_file(int unit, FileSlot& file, bool& unnamed) {
  const int fd = create_unnamed_new_file(file);
  unnamed = fd >= 0;
  return unnamed ? fd : create_named_new_file(unit, file);
}

// Whether a new file may be renamed over the old file `old` of `folder`: in a folder with the
// sticky bit (such as /tmp) only the owner of the file or of the folder, or a privileged
// run, may replace a file.
bool may_replace(int folder, const struct stat& old) {
  struct stat info {};
  if (::fstat(folder, &info) != 0 || (info.st_mode & S_ISVTX) == 0) return true;
  const uid_t run = ::geteuid();
  return run == 0 || old.st_uid == run || info.st_uid == run;
}

// The old file of an output, opened to be written: for reading too where the run may, so
// that, written in place, a step back far behind can count its records.
int open_old_file(int unit, const FileSlot& file, std::string_view shown) {
  const int fd = ::openat(file.folder, file.target, O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) return fd;
  return open_in_folder(unit, file.folder, file.target, O_WRONLY, shown, true);
}

// The new file takes the old file's permissions, and its owner where the run may give it.
void take_old_permissions(int unit, int fd, const struct stat& old, std::string_view shown) {
  if (::fchmod(fd, old.st_mode & 07777) != 0) fail_open(unit, shown, errno, true);
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    // Only a privileged run can give a file away; a run that may not keeps it as its own.
    [[maybe_unused]] const int given_away = ::fchown(fd, old.st_uid, old.st_gid);
  }
}

void release(int unit, Unit& u) {
  forget_record_of(unit);
  if (u.file != nullptr) {
    close_folder(*u.file);
    u.file->in_use = false;
  }
  u = Unit{};
}

// Writes up to `size` bytes, going on after a signal unless a console event waits; returns
// how many were written (fewer only on a failure, errno then tells why).
std::size_t write_some(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR && !interrupt_pending()) continue;
    if (n == 0) errno = EIO;
    break;
  }
  return done;
}

// Starts the disk writing of what the new file of an output received since the last time,
// once that is kWritebackStep or more; nothing is waited for. A failure shows at the close.
void hand_to_disk(Unit& u) {
  if (u.direct || u.buffer_offset - u.handed_to_disk < kWritebackStep) return;
  ::sync_file_range(u.fd, u.handed_to_disk, u.buffer_offset - u.handed_to_disk, SYNC_FILE_RANGE_WRITE);
  u.handed_to_disk = u.buffer_offset;
}

// Writes the buffer out; what could not be written stays at its front.
bool flush_buffer(Unit& u) {
  const std::size_t done = write_some(u.fd, u.file->bytes, u.filled);
  if (done > 0) {
    std::memmove(u.file->bytes, u.file->bytes + done, u.filled - done);
    u.filled -= done;
    u.buffer_offset += static_cast<std::int64_t>(done);
    hand_to_disk(u);
  }
  return u.filled == 0;
}

// A write that was cut short by the interrupt is the interrupt; any other failure is
// error 38, and the unit's old file will stay as it was.
[[noreturn]] void fail_write(int unit, Unit& u) {
  if (errno == EINTR) check_interrupt();
  u.failed = true;
  fail_io(kErrWrite, unit);
}

void remember_record_start(Unit& u, std::int64_t start) {
  u.file->recent_starts[u.records % kRecentRecords] = start;
  ++u.records;
  u.wanted = u.records;
}

// The start of record `index` (from 0) found by counting line feeds from the start of the
// file; -1 when the file does not hold that many records or cannot be read. The buffer is
// used for the count: it must hold nothing that is still needed.
std::int64_t counted_record_start(Unit& u, std::int64_t index) {
  if (index == 0) return 0;
  std::int64_t offset = 0;
  std::int64_t seen = 0;
  for (;;) {
    const ssize_t n = ::pread(u.fd, u.file->bytes, kBufferSize, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    const char* const begin = u.file->bytes;
    const char* const end = begin + n;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
      ++p;
      if (++seen == index) return offset + (p - begin);
    }
    offset += n;
  }
}

bool is_recent(const Unit& u, std::int64_t index) { return u.records - index <= kRecentRecords; }

std::int64_t recent_start(const Unit& u, std::int64_t index) {
  return u.file->recent_starts[index % kRecentRecords];
}

// Reading after steps back: the position moves to the start of the wanted record, within
// the buffer when it holds it.
void go_back_for_reading(int unit, Unit& u) {
  std::int64_t offset;
  if (is_recent(u, u.wanted)) {
    offset = recent_start(u, u.wanted);
    if (offset >= u.buffer_offset && offset <= u.buffer_offset + static_cast<std::int64_t>(u.filled)) {
      u.next = static_cast<std::size_t>(offset - u.buffer_offset);
      u.records = u.wanted;
      return;
    }
  } else {
    offset = counted_record_start(u, u.wanted);
    if (offset < 0) fail_io(kErrRead, unit);
  }
  if (::lseek(u.fd, offset, SEEK_SET) < 0) fail_io(kErrRead, unit);
  u.buffer_offset = offset;
  u.filled = 0;
  u.next = 0;
  u.records = u.wanted;
}

// Writing after steps back: the file is cut at the start of the wanted record, which the
// next record replaces.
void go_back_for_writing(int unit, Unit& u) {
  std::int64_t offset;
  if (is_recent(u, u.wanted)) {
    offset = recent_start(u, u.wanted);
  } else {
    if (!flush_buffer(u)) fail_write(unit, u);
    offset = counted_record_start(u, u.wanted);
    if (offset < 0) fail_write(unit, u);
  }
  if (offset >= u.buffer_offset) {
    u.filled = static_cast<std::size_t>(offset - u.buffer_offset);
  } else {
    // Everything held comes after the cut.
    u.filled = 0;
    if (!u.direct && ::ftruncate(u.fd, offset) != 0) fail_write(unit, u);
    if (::lseek(u.fd, offset, SEEK_SET) < 0) fail_write(unit, u);
    u.buffer_offset = offset;
    u.handed_to_disk = std::min(u.handed_to_disk, offset);
  }
  u.records = u.wanted;
}

// Marks that an output received a record: one written in place loses its old content with
// its first record.
void take_record(int unit, Unit& u) {
  if (!u.any_record && u.in_place && ::ftruncate(u.fd, 0) != 0) fail_write(unit, u);
  u.any_record = true;
}

void write_to_file(int unit, Unit& u, std::string_view record) {
  if (u.failed) fail_io(kErrWrite, unit);
  take_record(unit, u);
  if (u.wanted < u.records) go_back_for_writing(unit, u);
  const std::int64_t start = u.buffer_offset + static_cast<std::int64_t>(u.filled);
  const std::size_t size = record.size() + kRecordEnd.size();
  // The buffer is written out before a record that does not fit, so the last record written
  // stays in it for a step back.
  if (u.filled + size > kBufferSize && !flush_buffer(u)) fail_write(unit, u);
  if (size <= kBufferSize) {
    // An empty record may have no characters at all to copy from.
    if (!record.empty()) std::memcpy(u.file->bytes + u.filled, record.data(), record.size());
    std::memcpy(u.file->bytes + u.filled + record.size(), kRecordEnd.data(), kRecordEnd.size());
    u.filled += size;
  } else {
    if (write_some(u.fd, record.data(), record.size()) != record.size() ||
        write_some(u.fd, kRecordEnd.data(), kRecordEnd.size()) != kRecordEnd.size()) {
      fail_write(unit, u);
    }
    u.buffer_offset += static_cast<std::int64_t>(size);
    hand_to_disk(u);
  }
  remember_record_start(u, start);
}

// Reads more bytes behind those of the record being read, which move to the front of the
// buffer first; false at the end of the file.
bool read_more(int unit, Unit& u) {
  if (u.next > 0) {
    std::memmove(u.file->bytes, u.file->bytes + u.next, u.filled - u.next);
    u.buffer_offset += static_cast<std::int64_t>(u.next);
    u.filled -= u.next;
    u.next = 0;
  }
  for (;;) {
    const ssize_t n = ::read(u.fd, u.file->bytes + u.filled, kBufferSize - u.filled);
    if (n > 0) {
      u.filled += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      // An interrupt that came just before the read began is not lost in an end of file.
      check_interrupt();
      return false;
    }
    if (errno == EINTR) {
      check_interrupt();
      continue;
    }
    fail_io(kErrRead, unit);
  }
}

// The storage of a record longer than a unit's buffer, kept for the run: room for the
// longest record and the carriage return before its line feed, taken once.
std::string& long_record_storage() {
  static std::string storage;
  storage.reserve(kMaxRecordLength + 1);
  return storage;
}

// A record is longer than the converter reads once `held` of its bytes (a carriage return
// dropped before its line feed among them, `dropped` 1) are too many.
void check_record_length(int unit, std::size_t held, std::size_t dropped) {
  if (held - dropped <= kMaxRecordLength) return;
  fail_io(kErrRead, unit, unit_file_name(unit),
          "the record is longer than the " + std::to_string(kMaxRecordLength) + " characters the converter reads");
}

bool read_from_file(int unit, Unit& u, std::string_view& record) {
  if (u.wanted < u.records) go_back_for_reading(unit, u);
  if (u.at_end) return false;
  const std::int64_t start = u.buffer_offset + static_cast<std::int64_t>(u.next);
  const char* const bytes = u.file->bytes;
  std::string* long_record = nullptr;  // the record's first parts, once it outgrows the buffer
  std::size_t scanned = u.next;
  std::size_t end = 0;
  bool ended_by_line_feed = false;
  for (;;) {
    const void* lf = std::memchr(bytes + scanned, '\n', u.filled - scanned);
    if (lf != nullptr) {
      end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
      ended_by_line_feed = true;
      break;
    }
    if (u.next == 0 && u.filled == kBufferSize) {
      // A record longer than the buffer: what it holds goes into the long record.
      if (long_record == nullptr) {
        long_record = &long_record_storage();
        long_record->clear();
      }
      // Every byte held may still be the record's, but for one carriage return.
      check_record_length(unit, long_record->size() + u.filled, 1);
      long_record->append(bytes, u.filled);
      u.next = u.filled;
    }
    const std::size_t held = u.filled - u.next;
    if (!read_more(unit, u)) {
      end = u.filled;
      break;
    }
    scanned = held;
  }
  std::size_t length = end - u.next;
  if (long_record != nullptr) {
    const bool carriage_return = ended_by_line_feed && (length > 0 ? bytes[end - 1] : long_record->back()) == '\r';
    check_record_length(unit, long_record->size() + length, carriage_return ? 1 : 0);
    long_record->append(bytes + u.next, length);
    if (carriage_return) long_record->pop_back();
    record = *long_record;
  } else {
    if (!ended_by_line_feed && length == 0) {
      u.at_end = true;
      return false;
    }
    if (ended_by_line_feed && length > 0 && bytes[end - 1] == '\r') --length;
    if (length == 1 && bytes[u.next] == kEndOfFileMark) {
      u.at_end = true;
      return false;
    }
    record = std::string_view(bytes + u.next, length);
  }
  u.next = ended_by_line_feed ? end + 1 : end;
  remember_record_start(u, start);
  remember_record_read(unit, u.file->name, u.records, record);
  return true;
}

// Flushes a folder's entries to the disk, so that a new name in it outlives a crash of the
// machine. A folder the run may only reach, and a file system that keeps no such flush,
// have nothing to flush.
bool flush_folder(int folder) {
  return ::fsync(folder) == 0 || errno == EBADF || errno == EINVAL || errno == EROFS;
}

// Writes out and closes an output. False when it could not be written out whole: an old file
// that was to be replaced then stays as it was, and its new file is removed.
bool finish_output(int unit, Unit& u) {
  FileSlot& file = *u.file;
  bool complete = !u.failed && flush_buffer(u);
  if (u.direct || u.in_place) {
    // Written where it is; an old file written in place is flushed to the disk once it
    // received a record.
    if (complete && u.in_place && u.any_record && ::fsync(u.fd) != 0) complete = false;
    if (::close(u.fd) != 0 && errno != EINTR) complete = false;
    return complete;
  }
  // A new file replaces the old one when it received a record; without a record it takes
  // the place of a missing output (an empty file), and an old file stays as it was.
  const bool replace = u.any_record || !u.target_existed;
  if (complete && replace && ::fsync(u.fd) != 0) complete = false;
  // An unnamed new file gets its name while it is open, and only when it replaces.
  if (complete && replace && u.unnamed && !name_new_file(unit, file, u.fd)) complete = false;
  if (::close(u.fd) != 0 && errno != EINTR) complete = false;
  bool renamed = false;
  if (complete && replace) {
    renamed = ::renameat(file.folder, file.new_file, file.folder, file.target) == 0;
    complete = renamed && flush_folder(file.folder);
  }
  if (!renamed && file.new_file_present != 0) ::unlinkat(file.folder, file.new_file, 0);
  file.new_file_present = 0;
  return complete;
}

// Closes one unit. An output that could not be written out whole goes to `outcome` when it
// is the first, unless its failed write has ended the run already.
void finish_unit(int unit, Unit& u, CloseOutcome& outcome) {
  bool complete = true;
  const bool failed_before = u.failed;
  if (u.mode == Mode::write) {
    complete = finish_output(unit, u);
  } else if (u.fd > STDERR_FILENO) {
    ::close(u.fd);
  }
  if (!complete && !failed_before && outcome.failed_unit == 0) {
    std::memcpy(g_failed_name, u.file->name, sizeof g_failed_name);
    outcome.failed_unit = unit;
    outcome.failed_name = g_failed_name;
  }
  release(unit, u);
}

// An open unit is closed before it is opened again.
void close_if_open(int unit) {
  if (unit_slot(unit).mode != Mode::closed) close_unit(unit);
}

}  // namespace

void open_for_writing(int unit, std::string_view name) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  const std::string shown(trim_right(name));
  check_file_name(unit, shown);
  close_if_open(unit);
  FileSlot& file = free_file_slot();

  if (const int err = find_output_target(shown, file); err != 0) fail_open(unit, shown, err, true);
  struct stat old {};
  const bool exists = ::fstatat(file.folder, file.target, &old, 0) == 0;
  if (!exists && errno != ENOENT) fail_open(unit, shown, errno, true);
  if (exists && S_ISDIR(old.st_mode)) fail_open(unit, shown, EISDIR, true);

  if (exists && !S_ISREG(old.st_mode)) {
    // A device or a FIFO: its records go to it as they are written out.
    const int fd = open_in_folder(unit, file.folder, file.target, O_WRONLY, shown, true);
    close_folder(file);
    bind_file(u, Mode::write, fd, file, shown);
    u.direct = true;
    return;
  }
  // The old file must be one the run may write.
  const int old_fd = exists ? open_old_file(unit, file, shown) : -1;
  // Replacing cannot serve an old file with another name (a hard link), which would keep the
  // old content, one that the run may not rename over, nor one whose folder takes no new
  // file: that file is written in place.
  const bool keep_old_file = exists && (old.st_nlink > 1 || !may_replace(file.folder, old));
  bool unnamed = false;
  const int fd = keep_old_file ? -1 : create_new_file(unit, file, unnamed);
  const int err = errno;
  if (fd < 0 && exists && (keep_old_file || err == EACCES || err == EPERM)) {
    close_folder(file);
    bind_file(u, Mode::write, old_fd, file, shown);
    u.in_place = true;
    return;
  }
  if (old_fd >= 0) ::close(old_fd);
  if (fd < 0) fail_open(unit, shown, err, true);
  bind_file(u, Mode::write, fd, file, shown);
  u.unnamed = unnamed;
  u.target_existed = exists;
  if (exists) take_old_permissions(unit, fd, old, shown);
}

void open_for_reading(int unit, std::string_view name) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  const std::string shown(trim_right(name));
  check_file_name(unit, shown);
  close_if_open(unit);
  FileSlot& file = free_file_slot();
  const int fd = open_in_folder(unit, AT_FDCWD, shown.c_str(), O_RDONLY, shown, false);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fail_open(unit, shown, EISDIR, false);
  }
  bind_file(u, Mode::read, fd, file, shown);
}

bool file_exists(std::string_view name) {
  std::string path(trim_right(name));
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool unit_is_open(int unit) {
  if (unit < 0 || unit > kMaxUnit) return false;
  return g_units[unit].mode != Mode::closed;
}

std::string_view unit_file_name(int unit) {
  if (unit == kConsoleIn) return "stdin";
  if (unit == kConsoleOut) return "stdout";
  if (unit < 0 || unit > kMaxUnit || g_units[unit].file == nullptr) return "";
  return g_units[unit].file->name;
}

void fail_io(int number, int unit) { fail_io(number, unit, unit_file_name(unit)); }

void write_record(int unit, std::string_view record) {
  check_interrupt();
  Unit& u = open_unit(unit);
  if (u.mode == Mode::console_out) {
    if (write_some(u.fd, record.data(), record.size()) != record.size() ||
        write_some(u.fd, kRecordEnd.data(), kRecordEnd.size()) != kRecordEnd.size()) {
      fail_write(unit, u);
    }
    return;
  }
  if (u.mode != Mode::write) fail_io(kErrOpenFailure, unit);
  write_to_file(unit, u, record);
}

// The free room of an output's buffer before the line end of a record.
std::span<char> room_in_buffer(const Unit& u) {
  const std::size_t taken = u.filled + kRecordEnd.size();
  if (taken > kBufferSize) return {};
  return std::span<char>(u.file->bytes + u.filled, kBufferSize - taken);
}

std::span<char> record_room(int unit) {
  if (unit < 0 || unit > kMaxUnit) return {};
  const Unit& u = g_units[unit];
  if (u.mode != Mode::write || u.failed || u.wanted < u.records) return {};
  return room_in_buffer(u);
}

std::span<char> write_record_in_place(int unit, std::size_t length) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  // A record longer than the room it was given would have run past the buffer.
  check_index("record room", 1, static_cast<long long>(length), 0,
              static_cast<long long>(room_in_buffer(u).size()));
  const std::int64_t start = u.buffer_offset + static_cast<std::int64_t>(u.filled);
  std::memcpy(u.file->bytes + u.filled + length, kRecordEnd.data(), kRecordEnd.size());
  u.filled += length + kRecordEnd.size();
  remember_record_start(u, start);
  take_record(unit, u);
  return room_in_buffer(u);
}

bool read_record_in_place(int unit, std::string_view& record) {
  check_interrupt();
  Unit& u = open_unit(unit);
  if (u.mode != Mode::read && u.mode != Mode::console_in) fail_io(kErrOpenFailure, unit);
  return read_from_file(unit, u, record);
}

bool read_record(int unit, std::string& record) {
  std::string_view held;
  if (!read_record_in_place(unit, held)) return false;
  record.assign(held);
  return true;
}

std::int64_t lines_read(int unit) {
  if (unit < 0 || unit > kMaxUnit || g_units[unit].mode == Mode::closed) return 0;
  return g_units[unit].wanted;
}

void step_back(int unit) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  if (u.mode != Mode::read && u.mode != Mode::write) return;
  if (u.wanted == 0) return;  // at the start: nothing to step over
  --u.wanted;
  u.at_end = false;
}

void close_unit(int unit) {
  Unit& u = unit_slot(unit);
  if (u.mode == Mode::closed) return;
  CloseOutcome outcome;
  {
    TerminationHeldOff held_off;
    finish_unit(unit, u, outcome);
  }
  if (outcome.failed_unit != 0) fail_io(kErrWrite, outcome.failed_unit, outcome.failed_name);
}

CloseOutcome close_every_unit() {
  TerminationHeldOff held_off;
  CloseOutcome outcome;
  for (int unit = 0; unit <= kMaxUnit; ++unit) {
    Unit& u = g_units[unit];
    if (u.mode != Mode::closed) finish_unit(unit, u, outcome);
  }
  return outcome;
}

void close_all_units() {
  const CloseOutcome outcome = close_every_unit();
  if (outcome.failed_unit != 0) fail_io(kErrWrite, outcome.failed_unit, outcome.failed_name);
}

void remove_new_files() {
  for (const FileSlot& file : g_files) {
    if (file.new_file_present != 0) ::unlinkat(file.folder, file.new_file, 0);
  }
}

bool open_closed_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the closed one.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      if (opened >= 0) ::close(opened);
      return false;
    }
  }
  return true;
}

}  // namespace conv
