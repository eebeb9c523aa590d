#include "driver/run_end.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <string_view>

#include "records/run_signals.hpp"
#include "records/units.hpp"

namespace conv {

namespace {

constexpr std::string_view kDiagnosticPrefix = "conv-dravokline: ";

// Signals of a fault of the run itself: they end it as the ending signals do, but cannot be
// held off (one that another process sends is passed over at the normal end instead).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The stack the crash signals are handled on, so that a run that overflowed its own stack
// still removes its new files.
alignas(16) char g_signal_stack[64 * 1024];

// Set once the normal end has begun to replace the outputs.
volatile sig_atomic_t g_normal_end_begun = 0;

// Installed with SA_RESETHAND: the signal raised again ends the process as it would have
// without a handler, once the new files are gone (a fault comes back at once when the
// handler returns).
extern "C" void end_by_signal(int signal) {
  const int saved_errno = errno;
  remove_new_files();
  ::raise(signal);
  errno = saved_errno;
}

extern "C" void end_by_crash_signal(int signal, siginfo_t* info, void* context);

// The handler of a crash signal, on the alternate stack; every signal waits while it runs.
struct sigaction crash_signal_action() {
  struct sigaction action {};
  action.sa_sigaction = end_by_crash_signal;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  return action;
}

// A crash signal that another process sent (by kill, sigqueue or tgkill: a code of 0 or
// below, and a sender other than the run) is no fault of the run. Once the normal end has
// begun it is passed over, as the ending signals held off then are: the run ends as the
// normal end, with status 0 and every output replaced. Any other crash signal, a fault of
// the run's own from the processor or raised by the run itself (as abort does), ends the
// run at once, and so does every crash signal before the normal end.
extern "C" void end_by_crash_signal(int signal, siginfo_t* info, void*) {
  const bool sent_by_another_process = info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
  if (g_normal_end_begun != 0 && sent_by_another_process) {
    // SA_RESETHAND took the handler away; a fault that may still come needs it.
    const struct sigaction action = crash_signal_action();
    sigaction(signal, &action, nullptr);
    return;
  }
  end_by_signal(signal);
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

// One line to standard error, built in fixed storage from its pieces; a line too long for
// the storage is cut.
class ErrorLine {
 public:
  ErrorLine& add(std::string_view piece) {
    const std::size_t taken = std::min(piece.size(), sizeof line_ - 1 - length_);  // one byte stays for the line feed
    piece.copy(line_ + length_, taken);
    length_ += taken;
    return *this;
  }
  void write() {
    line_[length_++] = '\n';
    write_to_standard_error(line_, length_);
  }

 private:
  char line_[9216];
  std::size_t length_ = 0;
};

// The first line of a diagnostic: the prefix, the class word, the number in parentheses and
// the pieces of the text.
void write_diagnostic(std::string_view word, int number, std::initializer_list<std::string_view> text) {
  char digits[16];
  ErrorLine line;
  line.add(kDiagnosticPrefix).add(word).add(" (").add(number_text(number, digits)).add("): ");
  for (std::string_view piece : text) line.add(piece);
  line.write();
}

// The second line of a diagnostic: the prefix and the text.
void write_detail(std::string_view detail) { ErrorLine().add(kDiagnosticPrefix).add(detail).write(); }

// Closes every unit; an output that could not be written out whole adds its own line.
void close_units_after_error() {
  const CloseOutcome outcome = close_every_unit();
  if (outcome.failed_unit == 0) return;
  char digits[16];
  write_diagnostic("severe", kErrWrite,
                   {io_error_pattern(kErrWrite), ", unit ", number_text(outcome.failed_unit, digits),
                    ", file ", outcome.failed_name});
}

// Installs `action` for `signal`, unless the run was started with the signal ignored.
void handle_unless_ignored(int signal, const struct sigaction& action) {
  struct sigaction before {};
  if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  sigaction(signal, &action, nullptr);
}

// `handler` for `signal` with `flags`; while it runs, the signals in `held` wait.
void handle_unless_ignored(int signal, void (*handler)(int), int flags, const sigset_t& held) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = held;
  action.sa_flags = flags;
  handle_unless_ignored(signal, action);
}

// operator new that finds no memory ends the run here, instead of throwing std::bad_alloc:
// throwing needs memory for the exception, which the C++ runtime takes from the heap or else
// from an emergency reserve it allocates when the program starts, and a run started with so
// little memory that it could not have that reserve would end at the throw, in
// std::terminate. The report allocates nothing; it has written out and closed every unit,
// and nothing more is done.
[[noreturn]] void end_out_of_memory() { std::_Exit(report_out_of_memory()); }

void ignore_signal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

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
  const struct sigaction crash = crash_signal_action();
  for (int signal : kCrashSignals) handle_unless_ignored(signal, crash);
}

void install_out_of_memory_end() { std::set_new_handler(end_out_of_memory); }

void hold_signals_to_the_end() {
  g_normal_end_begun = 1;
  sigset_t held = ending_signals();
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGHUP);
  sigprocmask(SIG_BLOCK, &held, nullptr);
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
