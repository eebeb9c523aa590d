/*
 * Records a console signal from its handler in a sig_atomic_t flag, which check_interrupt reads,
 * clears and turns into the FatalError that ends the run. TerminationHeldOff blocks the ending
 * signals, named and real-time, for as long as it lives and then puts back the mask it found.
 */
#include "records/run_signals.hpp"

#include <csignal>

#include "records/fatal.hpp"

namespace conv {

namespace {

// The console event recorded by its handler: 0, SIGINT or SIGHUP.
volatile std::sig_atomic_t g_console_event = 0;

// The ending signals but the real-time ones.
constexpr int kEndingSignals[] = {SIGTERM, SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGXCPU,   SIGPWR,  SIGSTKFLT};

}  // namespace

extern "C" void record_console_event(int signal) { g_console_event = signal; }

bool interrupt_pending() { return g_console_event != 0; }

void check_interrupt() {
  // Read once into a local, so the test and the chosen error agree even if the handler fires again
  // meanwhile.
  const int event = g_console_event;
  if (event == 0) return;
  // Cleared before throwing, so the same event is not thrown again at a later check.
  g_console_event = 0;
  if (event == SIGHUP) {
    throw FatalError{kErrInterrupt, "program aborting due to window-CLOSE event", true,
                     kStatusWindowClose, {}};
  }
  throw FatalError{kErrInterrupt, "program aborting due to control-C event", true, kStatusControlC, {}};
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

TerminationHeldOff::TerminationHeldOff() {
  const sigset_t ending = ending_signals();
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

// Restores the exact mask saved by the constructor, so a hold made inside another leaves the outer
// one in force.
TerminationHeldOff::~TerminationHeldOff() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace conv
