// The record buffer of a unit: writing records through it (to the console as they come),
// reading records out of it, records longer than it, and stepping back over records.
#include "records/units.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "records/fatal.hpp"
#include "records/last_record_read.hpp"
#include "records/run_signals.hpp"
#include "records/table.hpp"
#include "records/units_internal.hpp"

namespace conv {

using namespace units_internal;

namespace {

constexpr char kEndOfFileMark = '\x1A';
constexpr std::string_view kRecordEnd = "\r\n";

// A new file is handed to the disk while the run goes on, each time this much more of it
// has been written, so that at the close, where it must be complete on disk before it
// replaces the old file, only the last part is waited for.
constexpr std::int64_t kWritebackStep = 4 * 1024 * 1024;

// The longest record the converter reads; a longer one is a read error, so that a file
// without line ends (a device, a broken deck) costs bounded memory and time.
constexpr std::size_t kMaxRecordLength = 16 * 1024 * 1024;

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

}  // namespace

namespace units_internal {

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

}  // namespace units_internal

namespace {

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

// The free room of an output's buffer before the line end of a record.
std::span<char> room_in_buffer(const Unit& u) {
  const std::size_t taken = u.filled + kRecordEnd.size();
  if (taken > kBufferSize) return {};
  return std::span<char>(u.file->bytes + u.filled, kBufferSize - taken);
}

}  // namespace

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

}  // namespace conv
