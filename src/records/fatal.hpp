// Fatal run errors: one error type that unwinds to the program entry, which reports it,
// writes out and closes every unit and ends the run with the error's number as status.
#pragma once

#include <string>
#include <string_view>

namespace conv {

// Error numbers the converter can meet.
inline constexpr int kErrPermission = 9;
inline constexpr int kErrEndOfFile = 24;
inline constexpr int kErrFileNotFound = 29;
inline constexpr int kErrOpenFailure = 30;
inline constexpr int kErrFileName = 43;
inline constexpr int kErrListSyntax = 59;
inline constexpr int kErrTypeMismatch = 61;
inline constexpr int kErrLayoutSyntax = 62;
inline constexpr int kErrConversion = 64;
inline constexpr int kErrRecordOverflow = 66;
inline constexpr int kErrBounds = 408;
inline constexpr int kErrInterrupt = 200;

// Pseudo units for reads and writes that do not touch a file.
inline constexpr int kInternalUnit = -5;
inline constexpr std::string_view kInternalFormattedRead = "Internal Formatted Read";
inline constexpr std::string_view kInternalFormattedWrite = "Internal Formatted Write";
inline constexpr std::string_view kInternalListRead = "Internal List-Directed Read";

struct FatalError {
  int number = 0;
  std::string text;        // the message with its placeholders filled
  bool interrupt = false;  // console interrupt: "error" instead of "severe", status 130
};

// The text of an I/O error number, e.g. "end-of-file during read, unit 14, file m.MMA".
std::string io_error_text(int number, int unit, std::string_view file);

// Throws the I/O error `number` for `unit`; the file name is looked up among the open units.
[[noreturn]] void fail_io(int number, int unit);
// The same with the file named explicitly (internal reads and writes, failed opens).
[[noreturn]] void fail_io(int number, int unit, std::string_view file);

// Error 408, the four kinds of bounds failure. `position` counts index positions from 1.
[[noreturn]] void fail_index_above(std::string_view table, int position, long long value,
                                   long long upper);
[[noreturn]] void fail_index_below(std::string_view table, int position, long long value,
                                   long long lower);
[[noreturn]] void fail_piece_end(std::string_view text, long long end, long long length);
[[noreturn]] void fail_piece_start(std::string_view text, long long start);

// Throws the console-interrupt error when an interrupt has been recorded since the start.
void check_interrupt();
// Installs the interrupt handler (it only records the interrupt).
void install_interrupt_handler();
bool interrupt_pending();

// Writes the diagnostic line to standard error, writes out and closes every unit and
// returns the exit status to end the run with.
int report_fatal(const FatalError& error);

}  // namespace conv
