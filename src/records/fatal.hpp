// Fatal run errors: one error type that unwinds to the program entry, which reports it,
// writes out and closes every unit and ends the run with the error's number as status.
#pragma once

#include <signal.h>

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

// Exit statuses of the console events.
inline constexpr int kStatusControlC = 130;
inline constexpr int kStatusWindowClose = 2;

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

// The text of an I/O error number, e.g. "end-of-file during read, unit 14, file m.MMA".
std::string io_error_text(int number, int unit, std::string_view file);

// Throws the I/O error `number` for `unit`; the file name is looked up among the open units.
[[noreturn]] void fail_io(int number, int unit);
// The same with the file named explicitly (internal reads and writes, failed opens).
[[noreturn]] void fail_io(int number, int unit, std::string_view file);
// The same with the second line of the diagnostic.
[[noreturn]] void fail_io(int number, int unit, std::string_view file, std::string detail);

// Error 408, the four kinds of bounds failure. `position` counts index positions from 1.
[[noreturn]] void fail_index_above(std::string_view table, int position, long long value,
                                   long long upper);
[[noreturn]] void fail_index_below(std::string_view table, int position, long long value,
                                   long long lower);
[[noreturn]] void fail_piece_end(std::string_view text, long long end, long long length);
[[noreturn]] void fail_piece_start(std::string_view text, long long start);

// Throws the console event (control-C, window-CLOSE) recorded since the last check, if any.
void check_interrupt();
bool interrupt_pending();
// Installs the handlers of the run's signals: the interrupt key (SIGINT) and the closing of
// the console window (SIGHUP) are recorded and end the run at the next check; SIGPIPE and
// SIGXFSZ are ignored, so that a write to a closed pipe or past the file-size limit is the
// write error; every other signal whose default action ends the process (a request to
// terminate, SIGTERM, among them, and the faults of the run) removes the new files of the
// outputs and ends the run by that signal, leaving every old output as it was.
void install_signal_handlers();

// Holds off the signals that end the run by themselves (SIGTERM and the others from outside
// the run) while it lives: outputs that are being replaced are all replaced before the run
// ends by one of them.
class TerminationHeldOff {
 public:
  TerminationHeldOff();
  ~TerminationHeldOff();
  TerminationHeldOff(const TerminationHeldOff&) = delete;
  TerminationHeldOff& operator=(const TerminationHeldOff&) = delete;

 private:
  sigset_t before_;
};

// Holds off, for the rest of the run, the interrupt key, the closing of the console window
// and the signals that end the run by themselves: from here the run ends as it goes on to
// end. A console event recorded before still ends it at the next check.
void hold_signals_to_the_end();

// Writes the diagnostic line to standard error, writes out and closes every unit and
// returns the exit status to end the run with. Allocates nothing.
int report_fatal(const FatalError& error);
// The same for an allocation that failed: "insufficient virtual memory", status 41.
int report_out_of_memory();

}  // namespace conv
