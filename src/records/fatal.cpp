#include "records/fatal.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <string>

#include "records/last_record_read.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

constexpr std::string_view kDiagnosticPrefix = "conv-dravokline: ";

// The console event recorded by its handler: 0, SIGINT or SIGHUP.
volatile std::sig_atomic_t g_console_event = 0;

extern "C" void record_console_event(int signal) { g_console_event = signal; }

// Signals whose default action ends the process and that come from outside the run (a
// request to terminate, a timer, a limit of processor time, a user's signal): they end the
// run by the same signal once the new files are gone, and are held off while outputs are
// being replaced.
constexpr int kEndingSignals[] = {SIGTERM, SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGXCPU,   SIGPWR,  SIGSTKFLT};
// Signals of a fault of the run itself: they end it the same way, but cannot be held off.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The stack the crash signals are handled on, so that a run that overflowed its own stack
// still removes its new files.
alignas(16) char g_signal_stack[64 * 1024];

// Installed with SA_RESETHAND: the signal raised again ends the process as it would have
// without a handler, once the new files are gone (a fault comes back at once when the
// handler returns).
extern "C" void end_by_signal(int signal) {
  const int saved_errno = errno;
  remove_new_files();
  ::raise(signal);
  errno = saved_errno;
}

// The ending signals, the real-time signals among them (their default action ends the
// process too).
sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

std::string_view io_error_pattern(int number) {
  switch (number) {
    case kErrPermission: return "permission to access file denied";
    case kErrEndOfFile: return "end-of-file during read";
    case kErrFileNotFound: return "file not found";
    case kErrOpenFailure: return "open failure";
    case kErrWrite: return "error during write";
    case kErrRead: return "error during read";
    case kErrFileName: return "file name specification error";
    case kErrListSyntax: return "list-directed I/O syntax error";
    case kErrTypeMismatch: return "format/variable-type mismatch";
    case kErrLayoutSyntax: return "syntax error in format";
    case kErrConversion: return "input conversion error";
    case kErrRecordOverflow: return "output statement overflows record";
    default: return "I/O error";
  }
}

// The second line names the line last read: the index or the piece mostly comes from it.
[[noreturn]] void fail_bounds(std::string text) {
  throw FatalError{kErrBounds, std::move(text), false, 0, place_after_last_line()};
}

// A number as text in `digits`, without allocating.
std::string_view number_text(int number, char (&digits)[16]) {
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Writes `length` bytes of `line` to standard error, going on after a signal.
void write_to_standard_error(const char* line, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(STDERR_FILENO, line + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
}

// One diagnostic line to standard error, built in fixed storage: the prefix, the class word,
// the number in parentheses and the pieces of the text. A text too long for the line is cut.
void write_diagnostic(std::string_view word, int number, std::initializer_list<std::string_view> text) {
  char line[9216];
  std::size_t length = 0;
  auto add = [&](std::string_view piece) {
    const std::size_t room = sizeof line - 1 - length;  // one byte stays for the line feed
    const std::size_t taken = piece.size() < room ? piece.size() : room;
    piece.copy(line + length, taken);
    length += taken;
  };
  char digits[16];
  add(kDiagnosticPrefix);
  add(word);
  add(" (");
  add(number_text(number, digits));
  add("): ");
  for (std::string_view piece : text) add(piece);
  line[length++] = '\n';
  write_to_standard_error(line, length);
}

// The second line of a diagnostic: the prefix and the text, cut where it is too long.
void write_detail(std::string_view detail) {
  char line[9216];
  std::size_t length = 0;
  for (std::string_view piece : {kDiagnosticPrefix, detail}) {
    const std::size_t taken = std::min(piece.size(), sizeof line - 1 - length);
    piece.copy(line + length, taken);
    length += taken;
  }
  line[length++] = '\n';
  write_to_standard_error(line, length);
}

// Closes every unit; an output that could not be written out whole adds its own line.
void close_units_after_error() {
  const CloseOutcome outcome = close_every_unit();
  if (outcome.failed_unit == 0) return;
  char digits[16];
  write_diagnostic("severe", kErrWrite,
                   {io_error_pattern(kErrWrite), ", unit ", number_text(outcome.failed_unit, digits),
                    ", file ", outcome.failed_name});
}

// Installs `handler` for `signal`, unless the run was started with the signal ignored. While
// the handler runs, the signals in `held` wait.
void handle_unless_ignored(int signal, void (*handler)(int), int flags, const sigset_t& held) {
  struct sigaction before {};
  if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = held;
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void ignore_signal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

std::string io_error_text(int number, int unit, std::string_view file) {
  std::string text(io_error_pattern(number));
  text += ", unit ";
  text += std::to_string(unit);
  text += ", file ";
  text += file;
  return text;
}

void fail_io(int number, int unit) { fail_io(number, unit, unit_file_name(unit)); }

void fail_io(int number, int unit, std::string_view file) { fail_io(number, unit, file, std::string()); }

void fail_io(int number, int unit, std::string_view file, std::string detail) {
  throw FatalError{number, io_error_text(number, unit, file), false, 0, std::move(detail)};
}

void fail_index_above(std::string_view table, int position, long long value, long long upper) {
  fail_bounds("(2): index " + std::to_string(position) + " of table " + std::string(table) +
              " has value " + std::to_string(value) + ", above its upper bound " + std::to_string(upper));
}

void fail_index_below(std::string_view table, int position, long long value, long long lower) {
  fail_bounds("(3): index " + std::to_string(position) + " of table " + std::string(table) +
              " has value " + std::to_string(value) + ", below its lower bound " + std::to_string(lower));
}

void fail_piece_end(std::string_view text, long long end, long long length) {
  fail_bounds("(4): piece of text " + std::string(text) + " ends at column " + std::to_string(end) +
              ", beyond its length " + std::to_string(length));
}

void fail_piece_start(std::string_view text, long long start) {
  fail_bounds("(5): piece of text " + std::string(text) + " starts at column " + std::to_string(start) +
              ", below column 1");
}

void install_signal_handlers() {
  // A write to a pipe without reader, or past the file-size limit, then fails and is the
  // write error of its unit.
  ignore_signal(SIGPIPE);
  ignore_signal(SIGXFSZ);
  sigset_t none;
  sigemptyset(&none);
  // No SA_RESTART: a read or an open that waits returns at once, and the run ends there.
  handle_unless_ignored(SIGINT, record_console_event, 0, none);
  handle_unless_ignored(SIGHUP, record_console_event, 0, none);
  sigset_t all;
  sigfillset(&all);
  const sigset_t ending = ending_signals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&ending, signal) == 1) handle_unless_ignored(signal, end_by_signal, SA_RESETHAND, all);
  }
  stack_t alternate {};
  alternate.ss_sp = g_signal_stack;
  alternate.ss_size = sizeof g_signal_stack;
  sigaltstack(&alternate, nullptr);
  for (int signal : kCrashSignals) handle_unless_ignored(signal, end_by_signal, SA_RESETHAND | SA_ONSTACK, all);
}

TerminationHeldOff::TerminationHeldOff() {
  const sigset_t ending = ending_signals();
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

TerminationHeldOff::~TerminationHeldOff() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void hold_signals_to_the_end() {
  sigset_t held = ending_signals();
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGHUP);
  sigprocmask(SIG_BLOCK, &held, nullptr);
}

bool interrupt_pending() { return g_console_event != 0; }

void check_interrupt() {
  const int event = g_console_event;
  if (event == 0) return;
  g_console_event = 0;
  if (event == SIGHUP) {
    throw FatalError{kErrInterrupt, "program aborting due to window-CLOSE event", true,
                     kStatusWindowClose, {}};
  }
  throw FatalError{kErrInterrupt, "program aborting due to control-C event", true, kStatusControlC, {}};
}

int report_fatal(const FatalError& error) {
  write_diagnostic(error.interrupt ? "error" : "severe", error.number, {error.text});
  if (!error.detail.empty()) write_detail(error.detail);
  close_units_after_error();
  if (error.interrupt) return error.event_status;
  return error.number % 256;
}

int report_out_of_memory() {
  write_diagnostic("severe", kErrNoMemory, {"insufficient virtual memory"});
  close_units_after_error();
  return kErrNoMemory;
}

}  // namespace conv
