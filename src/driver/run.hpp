// The run driver: one whole run of the converter, from the command line to the exit status.
//
// The driver owns the card table LINE, the wave items WVN, FMT and AKEY, the mode flag IFLAG
// and the balance index IBAL for the whole run, opens every file but the wave file on its
// fixed unit, writes the frame of the listing and calls the free-field conversion once or
// twice and the main-model conversion once.
#pragma once

#include <cstdint>
#include <string_view>

namespace conv {

// The mode flag IFLAG of a command-line argument: its first 30 characters read as one
// free-format value; 1 (also 1.5, truncated) gives 1, every other number and a null value 2.
// A text that is no number is error 64, an argument without a value error 24.
std::int32_t mode_flag_of(std::string_view argument);

// Runs the converter: argv[1], when given, is the mode flag; the deck name comes from
// standard input. Returns the exit status of the run.
int run_converter(int argc, char** argv);

}  // namespace conv
