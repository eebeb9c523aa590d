// The end of every read and write statement of the engine: the condition it met goes to the
// branch its caller asked for, or ends the run as a fatal error. Nothing below a statement
// (the layout walk, the field editors and readers, the value-list parser) decides this; they
// hand the condition they met up to here.
#pragma once

#include <string_view>

#include "records/diagnostic_place.hpp"
#include "records/fatal.hpp"
#include "records/io_values.hpp"

namespace conv {

// What a fatal error of a statement names, and where its diagnostic says the run stood: a
// read of a unit (the line it was reading), a write to a unit (the line last read), or a read
// or a write of a text in memory (where the text came from). The unit's file name and the
// place are looked up only when an error is raised.
struct IoChannel {
  int unit = kInternalUnit;
  bool reading = false;
  TextSource source;  // for kInternalUnit

  static IoChannel read_of(int unit) { return IoChannel{unit, true, {}}; }
  static IoChannel write_of(int unit) { return IoChannel{unit, false, {}}; }
  static IoChannel internal(const TextSource& source = {}) { return IoChannel{kInternalUnit, false, source}; }
};

// No condition: ok. A condition that the caller's branches take: its branch (IoStatus::end
// for the end of file, IoStatus::error for the others), with the condition. Any other: the
// fatal error of its number for the channel. A write has no branch: pass kNoBranch.
ReadResult apply_branches(IoCondition met, Branches branches, const IoChannel& channel);

}  // namespace conv
