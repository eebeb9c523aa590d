// The floating-point mode of a run, set once at its start: no floating-point traps (they are
// masked by default), and results below the smallest normal double become zero. Only
// results: a subnormal value read from a deck keeps its value as an operand, so it is not
// taken for zero in a comparison. Whatever converts decks (the driver, the fuzz targets, the
// tests) sets it up through this one function.
#pragma once

namespace conv {

void set_up_floating_point();

}  // namespace conv
