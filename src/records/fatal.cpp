#include "records/fatal.hpp"

#include <csignal>
#include <cstdio>
#include <string>

#include "records/units.hpp"

namespace conv {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void record_interrupt(int) { g_interrupted = 1; }

std::string_view io_error_pattern(int number) {
  switch (number) {
    case kErrPermission: return "permission to access file denied";
    case kErrEndOfFile: return "end-of-file during read";
    case kErrFileNotFound: return "file not found";
    case kErrOpenFailure: return "open failure";
    case kErrFileName: return "file name specification error";
    case kErrListSyntax: return "list-directed I/O syntax error";
    case kErrTypeMismatch: return "format/variable-type mismatch";
    case kErrLayoutSyntax: return "syntax error in format";
    case kErrConversion: return "input conversion error";
    case kErrRecordOverflow: return "output statement overflows record";
    default: return "I/O error";
  }
}

[[noreturn]] void fail_bounds(std::string text) { throw FatalError{kErrBounds, std::move(text), false}; }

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

void fail_io(int number, int unit, std::string_view file) {
  throw FatalError{number, io_error_text(number, unit, file), false};
}

void fail_index_above(std::string_view table, int position, long long value, long long upper) {
  fail_bounds("fort: (2): Subscript #" + std::to_string(position) + " of the array " +
              std::string(table) + " has value " + std::to_string(value) +
              " which is greater than the upper bound of " + std::to_string(upper));
}

void fail_index_below(std::string_view table, int position, long long value, long long lower) {
  fail_bounds("fort: (3): Subscript #" + std::to_string(position) + " of the array " +
              std::string(table) + " has value " + std::to_string(value) +
              " which is less than the lower bound of " + std::to_string(lower));
}

void fail_piece_end(std::string_view text, long long end, long long length) {
  fail_bounds("fort: (4): Variable " + std::string(text) + " has substring ending point " +
              std::to_string(end) + " which is greater than the variable length of " +
              std::to_string(length));
}

void fail_piece_start(std::string_view text, long long start) {
  fail_bounds("fort: (5): Variable " + std::string(text) + " has substring starting point " +
              std::to_string(start) + " which is less than one");
}

void install_interrupt_handler() {
  struct sigaction action {};
  action.sa_handler = record_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked console read returns at once
  sigaction(SIGINT, &action, nullptr);
}

bool interrupt_pending() { return g_interrupted != 0; }

void check_interrupt() {
  if (g_interrupted != 0) {
    g_interrupted = 0;
    throw FatalError{kErrInterrupt, "program aborting due to control-C event", true};
  }
}

int report_fatal(const FatalError& error) {
  std::string line = "conv-dravokline: ";
  line += error.interrupt ? "error" : "severe";
  line += " (" + std::to_string(error.number) + "): " + error.text + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  close_all_units();
  if (error.interrupt) return 130;
  return error.number % 256;
}

}  // namespace conv
