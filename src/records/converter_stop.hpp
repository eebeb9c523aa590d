// The converter's own stop after an error box that it has written itself. The stop unwinds
// to the program entry as a fatal error does (so whatever ends a run at a fatal error ends
// it at this stop as well), but the entry reports nothing on standard error: it writes out
// and closes every unit and ends the run with status 1.
#pragma once

#include "records/fatal.hpp"

namespace conv {

// Exit status of the converter's own stops.
inline constexpr int kStatusConverterStop = 1;

struct ConverterStop : FatalError {};

[[noreturn]] inline void stop_converter() {
  throw ConverterStop{{kStatusConverterStop, "stopped after its own error box", false, 0, {}}};
}

}  // namespace conv
