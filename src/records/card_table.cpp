/*
 * Card images live in one flat character array, addressed row by row through row_start, which
 * bounds-checks every row index. Each write goes through row_chars, which stamps the row with the
 * unit last read. read_row later passes that stamp in its TextSource, so a failed read of the row
 * can name it. write_row and set_row replace all 112 columns, while write_row_piece changes only
 * columns first..last. Reads and copy_row take the row text as stored.
 */
#include "records/card_table.hpp"

#include <string>

#include "records/fixed_text.hpp"
#include "records/last_record_read.hpp"
#include "records/layout.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

constexpr std::string_view kTableName = "LINE";

// Row 1 starts at offset 0 and row 3 at offset 224; a row outside 1..999 fails check_index before
// any offset is formed.
std::size_t row_start(int row) {
  check_index(kTableName, 1, row, 1, kCardRows);
  return static_cast<std::size_t>(row - 1) * kCardColumns;
}

// The characters of a row about to be written; the row remembers the unit last read.
char* row_chars(CardTable& table, int row) {
  char* chars = table.chars.data() + row_start(row);
  table.written_from[static_cast<std::size_t>(row - 1)] =
      static_cast<unsigned char>(last_record_read().unit);
  return chars;
}

}  // namespace

void blank_all_rows(CardTable& table) {
  table.chars.fill(' ');
  table.written_from.fill(0);
}

std::string_view row_text(const CardTable& table, int row) {
  return std::string_view(table.chars.data() + row_start(row), kCardColumns);
}

bool row_in_use(const CardTable& table, int row) { return !trim_right(row_text(table, row)).empty(); }

void write_row(CardTable& table, int row, std::string_view layout, std::span<const Value> values) {
  char* chars = row_chars(table, row);
  std::string record = format_record(layout, values, kCardColumns);
  assign_text(TextRef{chars, kCardColumns, kTableName}, record);
}

void write_row_piece(CardTable& table, int row, int first, int last, std::string_view layout,
                     std::initializer_list<Value> values) {
  char* chars = row_chars(table, row);
  // text_piece checks first..last against the row. The record is then formatted to the piece's
  // width, so it fills only those columns.
  std::string_view piece = text_piece(std::string_view(chars, kCardColumns), kTableName, first, last);
  std::string record =
      format_record(layout, std::span<const Value>(values.begin(), values.size()), piece.size());
  assign_text(TextRef{chars + first - 1, piece.size(), kTableName}, record);
}

void set_row(CardTable& table, int row, std::string_view text) {
  assign_text(TextRef{row_chars(table, row), kCardColumns, kTableName}, text);
}

ReadResult read_row(const CardTable& table, int row, std::string_view layout,
                    std::initializer_list<Target> targets, Branches branches) {
  return read_row(table, row, layout, std::span<const Target>(targets.begin(), targets.size()), branches);
}

ReadResult read_row(const CardTable& table, int row, std::string_view layout,
                    std::span<const Target> targets, Branches branches) {
  const std::string_view text = row_text(table, row);
  // The source carries the row number and its stamp for the diagnostics of a failed read.
  const TextSource source{row, text, table.written_from[static_cast<std::size_t>(row - 1)], {}};
  return read_layout_text(text, layout, targets, branches, source);
}

void copy_row(const CardTable& table, int row, int unit) {
  // Trailing blanks are dropped, so an all-blank row goes out as an empty record.
  static const RecordLayout kWholeText("(A)");
  write_layout(unit, kWholeText, {trim_right(row_text(table, row))});
}

}  // namespace conv
