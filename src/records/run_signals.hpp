// What the signals of a run leave to the record engine. The handlers themselves belong to
// the program's end (src/driver/run_end.hpp), which installs them; here are the console
// event their handler records, the check that turns it into the error that ends the run,
// and the holding off of the signals that end the run by themselves while outputs are being
// replaced.
#pragma once

#include <signal.h>

namespace conv {

// Exit statuses of the console events.
inline constexpr int kStatusControlC = 130;
inline constexpr int kStatusWindowClose = 2;

// The handler of the interrupt key (SIGINT) and of the closing of the console window
// (SIGHUP): records the event, which ends the run at the next check.
extern "C" void record_console_event(int signal);
// Throws the console event (control-C, window-CLOSE) recorded since the last check, if any.
void check_interrupt();
bool interrupt_pending();

// The signals whose default action ends the process and that come from outside the run (a
// request to terminate, a timer, a limit of processor time, a user's signal, the real-time
// signals): they end the run by the same signal once the new files are gone.
sigset_t ending_signals();

// Holds off the ending signals while it lives: outputs that are being replaced are all
// replaced before the run ends by one of them.
class TerminationHeldOff {
 public:
  TerminationHeldOff();
  ~TerminationHeldOff();
  TerminationHeldOff(const TerminationHeldOff&) = delete;
  TerminationHeldOff& operator=(const TerminationHeldOff&) = delete;

 private:
  sigset_t before_;
};

}  // namespace conv
