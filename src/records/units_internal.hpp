// Shared by the files of the units and included by nothing else: the table of units and the
// pool of open files they are bound to (unit_table.cpp), and the steps that one of the unit
// files takes for another. Opening, new files, replacing and closing are in unit_files.cpp;
// the record buffer with reading, writing and stepping back in unit_records.cpp.
#pragma once

#include <limits.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace conv::units_internal {

inline constexpr int kMaxUnit = 99;
// Every file is read and written through a buffer of this size.
inline constexpr std::size_t kBufferSize = 64 * 1024;
// The starts of the last records read or written, kept for stepping back. A step back
// further than this finds its record by counting line feeds from the start of the file.
inline constexpr std::int64_t kRecentRecords = 4096;
// Files open at once: the run opens three outputs, at most six decks and companion files,
// the wave file and the console input.
inline constexpr int kMaxOpenFiles = 16;
inline constexpr std::size_t kMaxPath = PATH_MAX;
// A name within a folder, with its terminating NUL.
inline constexpr std::size_t kMaxName = NAME_MAX + 1;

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

// The table: every unit, and the pool of open files, for the whole run.
extern FileSlot g_files[kMaxOpenFiles];
extern Unit g_units[kMaxUnit + 1];

// The slot of `unit`, bounds-checked (error 408 outside 0 to kMaxUnit).
Unit& unit_slot(int unit);
// The slot of `unit`; a console unit is bound to its stream at its first use.
Unit& open_unit(int unit);
// Closes the folder an output was opened in.
void close_folder(FileSlot& file);
// A file slot that no unit holds; more files open at once than the pool has is error 408.
FileSlot& free_file_slot();
// Binds `file` to `u` for the file descriptor `fd`, holding `name`.
void bind_file(Unit& u, Mode mode, int fd, FileSlot& file, std::string_view name);
// Unbinds the closed unit `unit`: its file slot goes back to the pool, and its last record
// read is no longer shown.
void release(int unit, Unit& u);

// Writes the buffer of an output out; what could not be written stays at its front. False
// when some stays (unit_records.cpp).
bool flush_buffer(Unit& u);

}  // namespace conv::units_internal
