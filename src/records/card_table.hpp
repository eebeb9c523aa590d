// The card table LINE: 999 rows of 112 characters, each one card image, shared by the
// free-field and the main-model conversions. Every row index is bounds-checked.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "records/io_values.hpp"

namespace conv {

inline constexpr int kCardRows = 999;
inline constexpr int kCardColumns = 112;

struct CardTable {
  // Row i occupies characters 112 * (i - 1) .. 112 * i - 1.
  std::array<char, static_cast<std::size_t>(kCardRows) * kCardColumns> chars;
  // Row i was last written while the unit written_from[i - 1] was the one last read (0: none),
  // which a fatal diagnostic of reading the row back names.
  std::array<unsigned char, kCardRows> written_from;
  CardTable() {
    chars.fill(' ');
    written_from.fill(0);
  }
};

void blank_all_rows(CardTable& table);
// The row's 112 characters.
std::string_view row_text(const CardTable& table, int row);
// A row is in use when it holds a character that is not a blank.
bool row_in_use(const CardTable& table, int row);

// Replaces the whole row by the layout's one record, blank-filled.
void write_row(CardTable& table, int row, std::string_view layout, std::span<const Value> values);
inline void write_row(CardTable& table, int row, std::string_view layout,
                      std::initializer_list<Value> values) {
  write_row(table, row, layout, std::span<const Value>(values.begin(), values.size()));
}
// Replaces columns first..last of the row by the layout's record, blank-filled; the rest
// of the row stays.
void write_row_piece(CardTable& table, int row, int first, int last, std::string_view layout,
                     std::initializer_list<Value> values);
// Replaces the whole row by `text`, blank-filled on the right.
void set_row(CardTable& table, int row, std::string_view text);

// Reads the row as one 112-character record; blank fields read as zeros.
ReadResult read_row(const CardTable& table, int row, std::string_view layout,
                  std::initializer_list<Target> targets, Branches branches = kNoBranch);
ReadResult read_row(const CardTable& table, int row, std::string_view layout,
                  std::span<const Target> targets, Branches branches = kNoBranch);

// Writes the row with trailing blanks removed as one record of `unit` (layout "(A)").
void copy_row(const CardTable& table, int row, int unit);

}  // namespace conv
