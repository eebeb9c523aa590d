// The output request lines of both decks, written alike for the main model's requests and
// for the free-field requests: the flags of one request line are limited, folded together
// and spread over the fixed digit groups of each deck's request layout.
#pragma once

#include <array>
#include <cstdint>

namespace conv {

// The response kinds, always in this order.
inline constexpr int kAcceleration = 1;
inline constexpr int kVelocity = 2;
inline constexpr int kDisplacement = 3;
inline constexpr int kStress = 4;

// The flags f1 to f10 of one request line (f1 to f6 for a DISPLACEMENT or STRESS line).
using RequestFlags = std::array<std::int32_t, 10>;

// A flag is a switch: above 1 it becomes 1; 0 and negative flags stay.
std::int32_t limited_flag(std::int32_t flag);

// The V5 line of an ACCELERATION, VELOCITY or DISPLACEMENT request: the point number N (and
// S for a DISPLACEMENT) and two digit groups of eight, "(I5,2(2X,8I1))" or "(2I5,2(2X,8I1))".
void write_v5_request_line(int unit, int kind, std::int32_t N, std::int32_t S, const RequestFlags& f);

// How a V6 request line ends: after its third digit group, or with one more field "I16.6"
// that holds 0 (the main model's lines).
enum class V6RequestEnd { after_groups, zero_field };

// The V6 line of the same request: N, S (0 unless DISPLACEMENT) and three digit groups of
// six, the second of them six zeros, "(2I8,3(2X,6I1))".
void write_v6_request_line(int unit, int kind, std::int32_t N, std::int32_t S, const RequestFlags& f,
                           V6RequestEnd end);

// The V5 line of a STRESS request: N, the flags f1 to f6 and the digits T, 0, 0.
void write_v5_stress_line(int unit, std::int32_t N, const RequestFlags& f, std::int32_t T);

// The V6 line of a STRESS request on a solid or a free-field layer: N, then f1 in one
// column, f2 in two and f3 in three with leading zeros, f4 to f6 the same way, and T.
void write_v6_stress_line(int unit, std::int32_t N, const RequestFlags& f, std::int32_t T);

}  // namespace conv
