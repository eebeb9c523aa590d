// Fatal run errors: one error type and the functions that raise it. The error unwinds to the
// program entry, which reports it, writes out and closes every unit and ends the run with the
// error's number as status (src/driver/run_end.hpp).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace conv {

// Error numbers the converter can meet.
inline constexpr int kErrPermission = 9;
inline constexpr int kErrEndOfFile = 24;
inline constexpr int kErrFileNotFound = 29;
inline constexpr int kErrOpenFailure = 30;
inline constexpr int kErrWrite = 38;
inline constexpr int kErrRead = 39;
inline constexpr int kErrNoMemory = 41;
inline constexpr int kErrFileName = 43;
inline constexpr int kErrListSyntax = 59;
inline constexpr int kErrTypeMismatch = 61;
inline constexpr int kErrLayoutSyntax = 62;
inline constexpr int kErrConversion = 64;
inline constexpr int kErrRecordOverflow = 66;
inline constexpr int kErrBounds = 408;
inline constexpr int kErrInterrupt = 200;

// The unit and the file name that the diagnostics show for a read or a write of a text in
// memory (the card buffer, a card-table row, the command-line argument).
inline constexpr int kInternalUnit = -1;
inline constexpr std::string_view kInternalFile = "internal";

struct FatalError {
  int number = 0;
  std::string text;        // the message with its placeholders filled
  bool interrupt = false;  // a console event: "error" instead of "severe"
  int event_status = 0;    // the exit status of a console event
  // Where the run stood, in the user's terms (the file and line, the system's reason); shown
  // as a second line of the diagnostic when not empty.
  std::string detail;
};

// The text of an I/O error number without its unit and file, e.g. "end-of-file during read".
std::string_view io_error_pattern(int number);
// The text of an I/O error number, e.g. "end-of-file during read, unit 14, file m.MMA".
std::string io_error_text(int number, int unit, std::string_view file);

// Throws the I/O error `number` for `unit` and its file. (The same with the file looked up
// among the open units is in records/units.hpp.)
[[noreturn]] void fail_io(int number, int unit, std::string_view file);
// The same with the second line of the diagnostic.
[[noreturn]] void fail_io(int number, int unit, std::string_view file, std::string detail);

// Runs `use`, in which a value taken earlier (an index, a layout) is used. A fatal error
// among `numbers` that `use` raises is caused by that value: its second line becomes
// `place()`, which names where the value came from, in place of where the run stood.
template <typename Use, typename Place>
void naming_value_origin(std::initializer_list<int> numbers, const Place& place, const Use& use) {
  try {
    use();
  } catch (FatalError& error) {
    for (int number : numbers) {
      if (error.number == number && !error.interrupt) {
        error.detail = place();
        break;
      }
    }
    throw;
  }
}

// Error 408, the four kinds of bounds failure. `position` counts index positions from 1.
[[noreturn]] void fail_index_above(std::string_view table, int position, long long value,
                                   long long upper);
[[noreturn]] void fail_index_below(std::string_view table, int position, long long value,
                                   long long lower);
[[noreturn]] void fail_piece_end(std::string_view text, long long end, long long length);
[[noreturn]] void fail_piece_start(std::string_view text, long long start);

}  // namespace conv
