// Units: small numbers bound to text files of records for the whole run.
//
// A written record is its characters followed by CR LF. A read record is the bytes up to
// the next LF, one CR just before that LF dropped; a last line without LF is still a record
// (a CR at its end stays in it); a record holding only the byte 0x1A is the end of the file.
//
// Every file is read and written through a buffer of fixed size, so a file of any length
// costs the same memory; a record longer than 16 MiB is a read error. An output is written
// into a new file in its folder (the folder of the file a symbolic link points to): one
// without a name where the file system makes such files, else one with a hidden name. When
// the unit is closed having received a record, the new file replaces the old file in one
// rename and the folder is flushed; until then the old file stays as it was. An old file
// that replacing cannot serve (one with a second hard link, or in a folder that takes no new
// file) is written in place, cut at its first record. A device or a FIFO is written as it
// is.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace conv {

inline constexpr int kConsoleIn = 5;   // standard input
inline constexpr int kConsoleOut = 6;  // standard output

// Output file (created when missing; an existing file keeps its content until the unit is
// closed having received a record, and then holds exactly the records written, with the
// old file's permissions). A name the file system cannot take is error 43, a missing folder
// error 30; every refused open gives the system's reason as the diagnostic's second line.
void open_for_writing(int unit, std::string_view name);
// Existing input file, opened for reading only, positioned before its first record; a
// missing one is error 29.
void open_for_reading(int unit, std::string_view name);
// Whether the file system has an entry of that name (trailing blanks removed); opens nothing.
bool file_exists(std::string_view name);
bool unit_is_open(int unit);
// The name the unit was opened on ("stdin", "stdout" for the console units).
std::string_view unit_file_name(int unit);
// Throws the I/O error `number` (records/fatal.hpp) for `unit` and the name it was opened on.
[[noreturn]] void fail_io(int number, int unit);

// A write that fails ends the run with error 38, a read that fails other than at the end
// of the file with error 39.
void write_record(int unit, std::string_view record);
// A record assembled in place, where the unit writes it out from, instead of copied there:
// record_room gives the free room of an output's buffer for the next record, and
// write_record_in_place then writes its first `length` characters as write_record would,
// and gives the room for the record after it. The room is empty where the unit cannot take
// a record so (not an output file, an output whose write failed or that stepped back, a
// full buffer): write_record then takes the record.
std::span<char> record_room(int unit);
std::span<char> write_record_in_place(int unit, std::size_t length);
// The next record into `record`; false at the end of the file (nothing is reported, and
// `record` keeps what it held).
bool read_record(int unit, std::string& record);
// The same without a copy: `record` shows the record where the unit holds it, until the
// next read from any unit or a step back.
bool read_record_in_place(int unit, std::string_view& record);
// Every record read is remembered as the last record read (records/last_record_read.hpp).
// The line number of the last record read from `unit` before its position: 0 at its start
// or when it is not open.
std::int64_t lines_read(int unit);
// Moves back over the last record read or written. After writing, the next written record
// replaces the last one and the file is cut after it.
void step_back(int unit);

// Writes out and closes one unit; an output that cannot be written out whole keeps its old
// content and ends the run with error 38.
void close_unit(int unit);
// Writes out and closes every open unit (at every end of the run). Every unit is closed;
// then the first output that could not be written out whole ends the run with error 38.
void close_all_units();

// What closing every unit came to, for a run that is already ending with an error.
struct CloseOutcome {
  int failed_unit = 0;           // the first output not written out whole; 0 when none
  std::string_view failed_name;  // its name, valid until the next close
};
CloseOutcome close_every_unit();

// Removes the new files of the open outputs that have a name (those without one vanish with
// the process), leaving every old output as it was. Safe to call from a signal handler.
void remove_new_files();

// Opens standard input, output or error on /dev/null where it is closed, so that no file
// the run opens takes its place. False when that is not possible.
bool open_closed_standard_streams();

}  // namespace conv
