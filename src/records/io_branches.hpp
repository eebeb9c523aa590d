// The end of every read and write statement of the engine: the condition it met goes to the
// branch its caller asked for, or ends the run as a fatal error. Nothing below a statement
// (the layout walk, the field editors and readers, the value-list parser) decides this; they
// hand the condition they met up to here.
#pragma once

#include <string_view>

#include "records/fatal.hpp"
#include "records/io_values.hpp"

namespace conv {

// What a fatal error of a statement names: a unit, whose file name is looked up only when an
// error is reported, or a text in memory.
struct IoChannel {
  int unit = kInternalUnit;

  static IoChannel of_unit(int unit) { return IoChannel{unit}; }
  static IoChannel internal() { return IoChannel{kInternalUnit}; }
};

// No condition: ok. A condition that the caller's branches take: its branch (IoStatus::end
// for the end of file, IoStatus::error for the others), with the condition. Any other: the
// fatal error of its number for the channel. A write has no branch: pass kNoBranch.
ReadResult apply_branches(IoCondition met, Branches branches, const IoChannel& channel);

}  // namespace conv
