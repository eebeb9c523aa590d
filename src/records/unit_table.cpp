// The table of units: the slot of every unit number, the pool of open files the units are
// bound to, and the lookups of a unit's state and name.
#include "records/units.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "records/fatal.hpp"
#include "records/last_record_read.hpp"
#include "records/table.hpp"
#include "records/units_internal.hpp"

namespace conv {

namespace units_internal {

FileSlot g_files[kMaxOpenFiles];
Unit g_units[kMaxUnit + 1];

Unit& unit_slot(int unit) {
  check_index("unit", 1, unit, 0, kMaxUnit);
  return g_units[unit];
}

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

void release(int unit, Unit& u) {
  forget_record_of(unit);
  if (u.file != nullptr) {
    close_folder(*u.file);
    u.file->in_use = false;
  }
  u = Unit{};
}

}  // namespace units_internal

using namespace units_internal;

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

}  // namespace conv
