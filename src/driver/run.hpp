// The run driver: one whole run of the converter, from the command line to the exit status.
#pragma once

namespace conv {

// Returns the exit status of the run.
int run_converter(int argc, char** argv);

}  // namespace conv
