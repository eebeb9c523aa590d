// Opening and closing the units' files: the opening of inputs and outputs, the folder of the
// file an output replaces, its new file (without a name where the file system makes one, else
// with a hidden name), an old file written in place, finishing an output at its close, and
// removing the new files when the run is ended from outside.
#include "records/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/run_signals.hpp"
#include "records/units_internal.hpp"

namespace conv {

using namespace units_internal;

namespace {

// Symbolic links followed from an output's name to the file it replaces.
constexpr int kMaxLinks = 40;
// A new file's name holds this much of its output's name at most.
constexpr std::size_t kMaxNameInNewFile = 200;
// Names tried for a new file while files of those names exist already.
constexpr int kNewFileAttempts = 100;

// The name of the first output that closing could not write out whole.
char g_failed_name[kMaxPath];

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

// The decimal digits of `number`, held in `digits`.
std::string_view digits_of(long long number, char (&digits)[24]) {
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Takes the name of attempt `attempt` for the new file of an output: hidden, beside the
// target, told apart by the process, the unit and an attempt number, and short enough for
// the folder. It is marked present before it exists, so that a termination at any moment
// removes it. The name is built in fixed storage: the close that names an unnamed new file
// allocates nothing, so a run that has run out of memory still replaces its outputs.
void mark_new_file_name(FileSlot& file, int unit, int attempt) {
  file.new_file_present = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  char process_digits[24];
  char unit_digits[24];
  char attempt_digits[24];
  // After the target's name: ".", the process, "-", the unit, "-" and the attempt after the
  // first, ".new".
  const std::string_view tail[] = {".",
                                   digits_of(::getpid(), process_digits),
                                   "-",
                                   digits_of(unit, unit_digits),
                                   attempt > 0 ? "-" : "",
                                   attempt > 0 ? digits_of(attempt, attempt_digits) : "",
                                   ".new"};
  std::size_t tail_size = 0;
  for (std::string_view piece : tail) tail_size += piece.size();
  const std::size_t longest = folder_name_max(file.folder);
  const std::size_t room = longest > tail_size + 1 ? longest - tail_size - 1 : 0;
  char* name = file.new_file;
  *name++ = '.';
  name = std::copy_n(file.target, std::min({room, kMaxNameInNewFile, std::strlen(file.target)}), name);
  for (std::string_view piece : tail) name = std::copy(piece.begin(), piece.end(), name);
  *name = '\0';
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

// What every open begins with: a console event that waits ends the run first; then the
// unit's slot, the name with trailing blanks removed and checked, the unit closed when it is
// open (it is closed before it is opened again), and a free file slot for the file.
struct Opening {
  Unit& u;
  FileSlot& file;
  std::string shown;
};

Opening begin_opening(int unit, std::string_view name) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  std::string shown(trim_right(name));
  check_file_name(unit, shown);
  if (u.mode != Mode::closed) close_unit(unit);
  return Opening{u, free_file_slot(), std::move(shown)};
}

}  // namespace

void open_for_writing(int unit, std::string_view name) {
  const auto [u, file, shown] = begin_opening(unit, name);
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
  const auto [u, file, shown] = begin_opening(unit, name);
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
