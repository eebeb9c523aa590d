#include "records/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

constexpr int kMaxUnit = 99;
constexpr char kEndOfFileMark = '\x1A';

enum class Mode { closed, read, write, console_in, console_out };

struct Unit {
  Mode mode = Mode::closed;
  std::string name;
  int fd = -1;
  // Reading: the whole file, the position of the next record and the starts of the records
  // read so far (for stepping back).
  std::string content;
  std::size_t next = 0;
  bool at_end = false;
  // Writing: every record written so far, the position where the next record goes (before
  // the end after a step back) and the starts of the records written.
  std::string written;
  std::size_t write_at = 0;
  bool any_record = false;
  std::vector<std::size_t> starts;
};

std::array<Unit, kMaxUnit + 1>& units() {
  static std::array<Unit, kMaxUnit + 1> table;
  return table;
}

Unit& unit_slot(int unit) {
  check_index("unit", 1, unit, 0, kMaxUnit);
  return units()[static_cast<std::size_t>(unit)];
}

Unit& open_unit(int unit) {
  Unit& u = unit_slot(unit);
  if (u.mode == Mode::closed) {
    if (unit == kConsoleIn) {
      u.mode = Mode::console_in;
      u.name = "stdin";
      u.fd = 0;
    } else if (unit == kConsoleOut) {
      u.mode = Mode::console_out;
      u.name = "stdout";
      u.fd = 1;
    }
  }
  return u;
}

int open_error_number(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermission;
    case ENOENT: return kErrFileNotFound;
    case ENAMETOOLONG:
    case EILSEQ: return kErrFileName;
    default: return kErrOpenFailure;
  }
}

// Opens `name` (trailing blanks removed) with `flags`; a refused open is the fatal error
// that names its cause.
int open_file(int unit, std::string_view name, int flags) {
  std::string path(trim_right(name));
  if (path.empty() || path.find('\0') != std::string::npos) fail_io(kErrFileName, unit, path);
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) fail_io(open_error_number(errno), unit, path);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fail_io(kErrOpenFailure, unit, path);
  }
  return fd;
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void read_whole_file(Unit& u) {
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(u.fd, buffer, sizeof buffer);
    if (n > 0) {
      u.content.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
}

void open_input(int unit, std::string_view name, int flags) {
  Unit& u = unit_slot(unit);
  int fd = open_file(unit, name, flags);
  u = Unit{};
  u.mode = Mode::read;
  u.name = std::string(trim_right(name));
  u.fd = fd;
  read_whole_file(u);
}

// Console input: reads more bytes into the buffer; false at the end of the input.
bool fill_console(Unit& u) {
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(u.fd, buffer, sizeof buffer);
    if (n > 0) {
      u.content.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) {
      check_interrupt();
      continue;
    }
    return false;
  }
}

}  // namespace

void open_for_writing(int unit, std::string_view name) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  int fd = open_file(unit, name, O_RDWR | O_CREAT);
  u = Unit{};
  u.mode = Mode::write;
  u.name = std::string(trim_right(name));
  u.fd = fd;
}

void open_for_reading(int unit, std::string_view name) {
  check_interrupt();
  open_input(unit, name, O_RDONLY);
}

void open_wave_file(int unit, std::string_view name) {
  check_interrupt();
  open_input(unit, name, O_RDONLY | O_CREAT);
}

bool file_exists(std::string_view name) {
  std::string path(trim_right(name));
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool unit_is_open(int unit) {
  if (unit < 0 || unit > kMaxUnit) return false;
  return units()[static_cast<std::size_t>(unit)].mode != Mode::closed;
}

std::string_view unit_file_name(int unit) {
  if (unit == kConsoleIn) return "stdin";
  if (unit == kConsoleOut) return "stdout";
  if (unit < 0 || unit > kMaxUnit) return "";
  return units()[static_cast<std::size_t>(unit)].name;
}

void write_record(int unit, std::string_view record) {
  check_interrupt();
  Unit& u = open_unit(unit);
  if (u.mode == Mode::console_out) {
    std::string line(record);
    line += "\r\n";
    write_all(u.fd, line.data(), line.size());
    return;
  }
  if (u.mode != Mode::write) fail_io(kErrOpenFailure, unit);
  u.written.resize(u.write_at);
  u.starts.push_back(u.write_at);
  u.written.append(record);
  u.written.append("\r\n");
  u.write_at = u.written.size();
  u.any_record = true;
}

bool read_record(int unit, std::string& record) {
  check_interrupt();
  Unit& u = open_unit(unit);
  if (u.mode == Mode::console_in) {
    if (u.at_end) return false;
    std::size_t lf;
    while ((lf = u.content.find('\n', u.next)) == std::string::npos) {
      if (!fill_console(u)) break;
    }
    if (lf == std::string::npos && u.next >= u.content.size()) {
      u.at_end = true;
      return false;
    }
    std::size_t end = lf == std::string::npos ? u.content.size() : lf;
    record.assign(u.content, u.next, end - u.next);
    u.next = lf == std::string::npos ? u.content.size() : lf + 1;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (record.size() == 1 && record[0] == kEndOfFileMark) {
      u.at_end = true;
      return false;
    }
    return true;
  }
  if (u.mode != Mode::read) fail_io(kErrOpenFailure, unit);
  if (u.at_end || u.next >= u.content.size()) return false;
  std::size_t lf = u.content.find('\n', u.next);
  std::size_t end = lf == std::string::npos ? u.content.size() : lf;
  std::size_t stop = end;
  if (stop > u.next && u.content[stop - 1] == '\r') --stop;
  if (stop - u.next == 1 && u.content[u.next] == kEndOfFileMark) {
    u.at_end = true;
    return false;
  }
  record.assign(u.content, u.next, stop - u.next);
  u.starts.push_back(u.next);
  u.next = lf == std::string::npos ? u.content.size() : lf + 1;
  return true;
}

void step_back(int unit) {
  check_interrupt();
  Unit& u = unit_slot(unit);
  if (u.starts.empty()) return;  // at the start: nothing to step over
  if (u.mode == Mode::read) {
    u.next = u.starts.back();
    u.starts.pop_back();
    u.at_end = false;
  } else if (u.mode == Mode::write) {
    u.write_at = u.starts.back();
    u.starts.pop_back();
  }
}

void close_all_units() {
  for (Unit& u : units()) {
    if (u.mode == Mode::write && u.any_record) {
      if (::lseek(u.fd, 0, SEEK_SET) == 0) {
        write_all(u.fd, u.written.data(), u.written.size());
        if (::ftruncate(u.fd, static_cast<off_t>(u.written.size())) != 0) {
          // The records are written; a file that cannot be cut keeps its old tail.
        }
      }
    }
    if (u.fd > 2) ::close(u.fd);
    u = Unit{};
  }
}

}  // namespace conv
