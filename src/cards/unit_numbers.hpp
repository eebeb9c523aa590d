// The fixed unit numbers of a run. Every file stays on its unit from its opening to the end
// of the run: the driver opens every file but the wave file, the main-model conversion opens
// the wave file.
#pragma once

namespace conv {

// The decks; the free-field conversion tells which deck it reads by its unit modulo 10.
inline constexpr int kUnitFreeFieldBoth = 11;   // ".FFA", free-field deck for both sides
inline constexpr int kUnitFreeFieldLeft = 12;   // ".FLA"
inline constexpr int kUnitFreeFieldRight = 13;  // ".FRA"
inline constexpr int kUnitMainModel = 14;       // ".MMA"

// A companion file's unit is its deck's plus 10: ".FFO", ".FLO", ".FRO", ".MMO".
inline constexpr int kCompanionUnitOffset = 10;
inline constexpr int kUnitFfo = kUnitFreeFieldBoth + kCompanionUnitOffset;
inline constexpr int kUnitFlo = kUnitFreeFieldLeft + kCompanionUnitOffset;
inline constexpr int kUnitFro = kUnitFreeFieldRight + kCompanionUnitOffset;
inline constexpr int kUnitMmo = kUnitMainModel + kCompanionUnitOffset;

// The wave file, opened and read by the main-model conversion.
inline constexpr int kUnitWave = 33;

// The outputs.
inline constexpr int IOUT5 = 61;  // V5 deck, base + ".v5tqin"
inline constexpr int IOUTL = 62;  // listing, base + ".lst"
inline constexpr int IOUT6 = 66;  // V6 deck, base + ".v6tqin"

}  // namespace conv
