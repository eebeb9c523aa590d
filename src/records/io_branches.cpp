/*
 * Sends the condition a statement met to its caller's branch, or ends the run with that
 * condition's error, naming the unit's file and where the run stood.
 */
#include "records/io_branches.hpp"

#include "records/last_record_read.hpp"
#include "records/units.hpp"

namespace conv {

ReadResult apply_branches(IoCondition met, Branches branches, const IoChannel& channel) {
  if (met == IoCondition::none) return ReadResult{};
  const bool at_end = met == IoCondition::end_of_file;
  if (at_end ? branches.on_end : branches.on_error) {
    return ReadResult{at_end ? IoStatus::end : IoStatus::error, met};
  }
  // Each condition is valued by its error number, so end_of_file gives kErrEndOfFile.
  const int number = static_cast<int>(met);
  if (channel.unit == kInternalUnit) {
    fail_io(number, kInternalUnit, kInternalFile, place_of_text(channel.source));
  }
  fail_io(number, channel.unit, unit_file_name(channel.unit),
          channel.reading ? place_of_read(channel.unit, met == IoCondition::end_of_file)
                          : place_after_last_line());
}

}  // namespace conv
