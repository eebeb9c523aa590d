/*
 * Builds the texts of fatal errors and throws them as FatalError, so none of the raising functions
 * returns. An I/O error's message is its pattern followed by the unit and the file, and its second
 * line is whatever detail the caller passes. A bounds error (408) carries its kind, (2) to (5), at
 * the head of its text.
 */
#include "records/fatal.hpp"

#include <string>

#include "records/last_record_read.hpp"

namespace conv {

namespace {

// The second line names the line last read: the index or the piece mostly comes from it.
[[noreturn]] void fail_bounds(std::string text) {
  // interrupt stays false, so naming_value_origin may replace this detail with the value's origin
  // when 408 is among its numbers.
  throw FatalError{kErrBounds, std::move(text), false, 0, place_after_last_line()};
}

}  // namespace

std::string_view io_error_pattern(int number) {
  switch (number) {
    case kErrPermission: return "permission to access file denied";
    case kErrEndOfFile: return "end-of-file during read";
    case kErrFileNotFound: return "file not found";
    case kErrOpenFailure: return "open failure";
    case kErrWrite: return "error during write";
    case kErrRead: return "error during read";
    case kErrFileName: return "file name specification error";
    case kErrListSyntax: return "list-directed I/O syntax error";
    case kErrTypeMismatch: return "format/variable-type mismatch";
    case kErrLayoutSyntax: return "syntax error in format";
    case kErrConversion: return "input conversion error";
    case kErrRecordOverflow: return "output statement overflows record";
    // Numbers without a case, such as kErrNoMemory, kErrBounds and kErrInterrupt, all get this
    // text.
    default: return "I/O error";
  }
}

// For example, kErrFileNotFound, unit 3 and file "bal.MMA" give "file not found, unit 3, file
// bal.MMA".
std::string io_error_text(int number, int unit, std::string_view file) {
  std::string text(io_error_pattern(number));
  text += ", unit ";
  text += std::to_string(unit);
  text += ", file ";
  text += file;
  return text;
}

// An empty detail means the diagnostic shows no second line.
void fail_io(int number, int unit, std::string_view file) { fail_io(number, unit, file, std::string()); }

void fail_io(int number, int unit, std::string_view file, std::string detail) {
  throw FatalError{number, io_error_text(number, unit, file), false, 0, std::move(detail)};
}

// For example, ("A", 2, 11, 10) gives "(2): index 2 of table A has value 11, above its upper bound
// 10".
void fail_index_above(std::string_view table, int position, long long value, long long upper) {
  fail_bounds("(2): index " + std::to_string(position) + " of table " + std::string(table) +
              " has value " + std::to_string(value) + ", above its upper bound " + std::to_string(upper));
}

void fail_index_below(std::string_view table, int position, long long value, long long lower) {
  fail_bounds("(3): index " + std::to_string(position) + " of table " + std::string(table) +
              " has value " + std::to_string(value) + ", below its lower bound " + std::to_string(lower));
}

void fail_piece_end(std::string_view text, long long end, long long length) {
  fail_bounds("(4): piece of text " + std::string(text) + " ends at column " + std::to_string(end) +
              ", beyond its length " + std::to_string(length));
}

void fail_piece_start(std::string_view text, long long start) {
  fail_bounds("(5): piece of text " + std::string(text) + " starts at column " + std::to_string(start) +
              ", below column 1");
}

}  // namespace conv
