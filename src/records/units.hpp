// Units: small numbers bound to text files of records for the whole run.
//
// A written record is its characters followed by CR LF. A read record is the bytes up to
// the next LF, one CR before it dropped; a last line without LF is still a record; a record
// holding only the byte 0x1A is the end of the file.
#pragma once

#include <string>
#include <string_view>

namespace conv {

inline constexpr int kConsoleIn = 5;   // standard input
inline constexpr int kConsoleOut = 6;  // standard output

// Output file (created when missing; an existing file keeps its content until the first
// record is written, and is then cut after the records written).
void open_for_writing(int unit, std::string_view name);
// Existing input file, positioned before its first record; a missing one is error 29.
void open_for_reading(int unit, std::string_view name);
// The wave file: opened with the output disposition (created when missing), then only read.
void open_wave_file(int unit, std::string_view name);
// Whether the file system has an entry of that name (trailing blanks removed); opens nothing.
bool file_exists(std::string_view name);
bool unit_is_open(int unit);
// The name the unit was opened on ("stdin", "stdout" for the console units).
std::string_view unit_file_name(int unit);

void write_record(int unit, std::string_view record);
// The next record into `record`; false at the end of the file (nothing is reported).
bool read_record(int unit, std::string& record);
// Moves back over the last record read or written. After writing, the next written record
// replaces the last one and the file is cut after it.
void step_back(int unit);

// Writes out and closes every open unit (at every end of the run).
void close_all_units();

}  // namespace conv
