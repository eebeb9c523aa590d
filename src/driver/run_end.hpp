// The program's end: the signals that end a run, and the report of a run that ends with a
// fatal error. The record engine raises the error (records/fatal.hpp) and records a console
// event (records/run_signals.hpp); the program entry catches the error, reports it here and
// ends the run with the status this gives.
#pragma once

#include "records/fatal.hpp"

namespace conv {

// Installs the handlers of the run's signals: the interrupt key (SIGINT) and the closing of
// the console window (SIGHUP) are recorded and end the run at the next check; SIGPIPE and
// SIGXFSZ are ignored, so that a write to a closed pipe or past the file-size limit is the
// write error; every other signal whose default action ends the process (a request to
// terminate, SIGTERM, among them, and the faults of the run) removes the new files of the
// outputs and ends the run by that signal, leaving every old output as it was. A fault
// signal that another process sends while the normal end replaces the outputs waits as the
// ending signals then do.
void install_signal_handlers();

// From here an allocation that finds no memory ends the run at once with the report of
// report_out_of_memory, error 41, however little memory is left.
void install_out_of_memory_end();

// Holds off, for the rest of the run, the interrupt key, the closing of the console window,
// the signals that end the run by themselves and the fault signals that another process
// sends: from here the run ends as it goes on to end. A console event recorded before still
// ends it at the next check.
void hold_signals_to_the_end();

// Writes the diagnostic line to standard error, writes out and closes every unit and
// returns the exit status to end the run with. Allocates nothing.
int report_fatal(const FatalError& error);
// The same for an allocation that failed: "insufficient virtual memory", status 41.
int report_out_of_memory();

}  // namespace conv
