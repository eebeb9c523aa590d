// The boxed messages of the converter, on the console and in the listing. A box is written
// by the free-format writer: a record with no items (one blank), the "+" line (a blank and a
// row of "+" signs), the message records, and the "+" line again; so every line of it
// begins with one blank of the writer's own.
#pragma once

#include <initializer_list>
#include <string_view>

namespace conv {

// The texts of one record of a box; they follow each other with nothing between.
using BoxRecord = std::initializer_list<std::string_view>;

// The "+" signs of the usual box's "+" line.
inline constexpr int kBoxPlusSigns = 58;

// The note record of a box after which the run stops.
inline constexpr std::string_view kStopNote = "      !!! STOP !!!";

// Writes one box to `unit`: the empty record, the "+" line of `plus_signs` signs, each of
// `records`, and the "+" line again.
void write_message_box(int unit, int plus_signs, std::initializer_list<BoxRecord> records);

// The usual box, first on the console and then in the listing on `listing_unit`: the
// message record and the note record below it (such as "      !!! STOP !!!") between
// "+" lines of 58 signs.
void show_message_box(int listing_unit, BoxRecord message, std::string_view note);

}  // namespace conv
