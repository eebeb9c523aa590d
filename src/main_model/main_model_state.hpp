// What the sections of one main-model conversion hand to each other.
//
// One object exists per conversion, allocated once at the entry of READ_MM. The element,
// node and request tables take their memory in pages as the model reaches their entries
// (records/growing_table.hpp), so a small model costs little. Every section function takes it
// by reference. It holds only what crosses from one section to another, in groups named for
// what they carry; each group says which sections fill it and which read it. What a single
// section uses alone is that section's own (locals, or a struct of its file). The members
// keep the conversion's own names. Numbers start at zero and texts blank unless the entry
// steps give them other values.
#pragma once

#include <cstdint>

#include "cards/card_rows.hpp"
#include "cards/unit_numbers.hpp"
#include "cards/wave_items.hpp"
#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/growing_table.hpp"
#include "records/table.hpp"

namespace conv {

// Companion files by their position in OO and NOVAL and the rows of KFOUT: ".FFO", ".FLO",
// ".FRO", ".MMO".
inline constexpr int kCompanionFfo = 1;
inline constexpr int kCompanionFlo = 2;
inline constexpr int kCompanionFro = 3;
inline constexpr int kCompanionMmo = 4;

// Capacities of the conversion's tables.
inline constexpr int kScratchInts = 30;
inline constexpr int kScratchReals = kMaterialValues;
inline constexpr int kMaxItems = 99999;
inline constexpr int kMaxMaterialsInUse = 999;
inline constexpr int kMaxWaveValues = 17000;

// The units of the files the conversion reads and writes, as the driver gives them.
struct ConversionUnits {
  int IU;     // main-model deck: read by every deck section, stepped back by the solids and beams
  int IOUT5;  // V5 deck
  int IOUTL;  // listing: the warning boxes
  int IOUT6;  // V6 deck: stepped back by the boundary lists and the motion
};

// The title card and the text of header card 3: the entry (title card of a free-field deck)
// or the header cards fill them; the control card images, the V6 head and the motion read
// them.
struct TitleCards {
  FixedText<4> KEY4{"KEY4"};         // title key: "TQRC" sets RCFLAG, "VERT" a vertical motion
  FixedText<56> TITLE56{"TITLE56"};  // the title: the V6 "TITLE" line
  FixedText<72> TITLE72{"TITLE72"};  // header card 3: the text of the MOTION lines
};

// The unit system and what follows from it.
struct UnitSystem {
  // 1 metric, 2 feet, 3 or more neither: from the title card or header card 4.
  std::int32_t UNITSYS = 2;
  // Gravity of UNITSYS, set after the count cards; read by the V6 head.
  double GRAV = 0.0;
  // Unit factor of stiffnesses and masses: 1000 in feet, else 1; set by the materials.
  double UNITW = 0.0;
};

// The wave card and its flags: the header cards fill them, the control card images replace
// them from the free-field deck's wave cards; the V6 head, the motion and the input point
// read them.
struct WaveCard {
  std::int32_t NWV = 0;     // header card 5 value 1: the "INPWV" line
  std::int32_t MWV = 0;     // header card 5 values 2 and 3: the "INPWV" "+" line
  std::int32_t NDATA = 0;   // number of wave values: the motion
  double DTWV = 0.0;        // time step of the wave values
  double WVR1 = 0.0;        // first factor of the motion lines
  double WVR2 = 0.0;        // second factor of the motion lines
  std::int32_t NHEAD = 0;   // header lines of the wave file, passed over by the motion
  double X9 = 0.0;          // header card 9: RFLAG, and the input point's kind 3 when exactly 1.0
  double RFLAG = 0.0;       // 1.0 when X9 is below 0.9, else 0.0: the input point's kind 1
  std::int32_t RCFLAG = 0;  // 1 when KEY4 is "TQRC", else 0: the motion's acceleration factor
};

// The frequency card and its intervals: the header cards fill them (the control card images
// replace FQ and NFK from a free-field deck); the V6 frequency lines and the companion
// files' rewrite of the frequency card read them.
struct FrequencyCard {
  double FQ = 0.0;                  // header card 10: the frequency value
  std::int32_t NFK = 0;             // number of frequency intervals, at most 9
  IntervalValues FRKINT{"FRKINT"};  // the intervals' frequencies
  IntervalCounts KINT{"KINT"};      // the intervals' counts
  std::int32_t FRQOPT = 0;          // frequency option: 1, or a companion file's first line's
};

// Count cards A and B, header card 4's mass control and the values derived from them: the
// header cards fill them; the control card images, the V6 head and each section named beside
// them read them.
struct CountCards {
  std::int32_t NSOL = 0;   // solids; the stress requests
  std::int32_t NBEAM = 0;  // beams; the stress requests, the ties
  std::int32_t NSPRG = 0;  // springs; the spring table, the stress requests
  std::int32_t NGRP4 = 0;  // fourth group; the nodes, the spring table, the stress requests
  std::int32_t NVOID = 0;  // voids
  std::int32_t NNODE = 0;  // node cards
  std::int32_t NA8 = 0;    // count card A value 8, carried to the value card (row 4)
  Table<std::int32_t, 3> IBND1{"IBND1"};  // the boundary codes: the side card, "BOUND"
  Table<std::int32_t, 3> IBND2{"IBND2"};  // the lengths of the boundary lists
  std::int32_t NMAT = 0;                  // material cards; every element and spring section
  std::int32_t NPROP = 0;                 // property-control values
  std::int32_t NPSET = 0;                 // property sets
  std::int32_t NSDBM = 0;  // strain-dependent beam materials, passed over by the materials
  double QB4 = 0.0;  // count card B value 4, the base boundary's: BQ3, the value card, "BOUNDQ3"
  double QB5 = 0.0;  // count card B value 5: the value card, "BOUNDQ3"
  std::int32_t KB6 = 0;  // output-control flag, at most 1: first field of row 92
  double RB7 = 0.0;      // count card B value 7, 0.65 for 0: the value card, "PROPCTRL"
  double XMAS = 0.0;     // header card 4: mass control, 0.5 for 0; the value card, "MASCTRL"
  // The side word of the side card: "RIGHT" when count card A asks for it.
  FixedText<5> SIDE5{"SIDE5", "LEFT "};
  // NNODE + 1, less the base list's length when the base code is 2: the node count card.
  std::int32_t NODEB = 0;
  std::int32_t BQ3 = 0;  // 1 when QB4 is above 0: "BOUNDQ3", and the voids reach the V6 deck
};

// The free-field control card: the entry reads it; the control card images write it back
// and set FFN; the V6 head and the soil columns read them.
struct FreeFieldControl {
  Table<std::int32_t, 3> LAY{"LAY"};  // layer counts of the ".FFA", ".FLA" and ".FRA" decks
  std::int32_t FFOPT = 0;             // free-field option: "FFCTRL"
  std::int32_t FFSIDE = 0;            // free-field side: "FFCTRL", 0 becomes 1 there
  double XFF = 0.0;                   // free-field value, 5.0 for 0: "FFCTRL"
  Table<std::int32_t, 3> FFN{"FFN"};  // the layer counts as the V6 deck sees them
};

// The companion files: OO and RESPNAME are set at entry; the first lines fill the request
// counts, NOVAL and FFR1, FFR2, FFI; the output control reads NOVAL (and FFR1, FFR2, FFI back
// from the card table), the main model's requests K4 and RESPNAME, the stress requests K4(4),
// the free-field requests KFOUT, K4 and RESPNAME.
struct CompanionFiles {
  Table<std::int32_t, 4> OO{"OO"};               // units of ".FFO", ".FLO", ".FRO", ".MMO"
  Table<FixedText<12>, 4> RESPNAME{"RESPNAME"};  // names of the four response kinds
  Table<std::int32_t, 4> K4{"K4"};               // the ".MMO" request counts by response kind
  Table<std::int32_t, 4> NOVAL{"NOVAL"};         // output-control value counts by companion file
  Table2<std::int32_t, 3, 4> KFOUT{"KFOUT"};     // free-field request counts by file and kind
  double FFR1 = 0.0;                             // first output value
  double FFR2 = 0.0;                             // second output value
  std::int32_t FFI = 0;                          // third output value
};

// The shared scratch tables. They carry values from one section to the next, by design of the
// deck format: a short line keeps what the line before it left, also when that line belonged
// to another section.
struct ScratchTables {
  // One card of a boundary list, the integers of every element card, the request flags of
  // the ".MMO" (cleared before the first and after each non-stress request) and the group
  // counts of the stress requests.
  Table<std::int32_t, kScratchInts> NN{"NN"};
  // The eight reals of the material cards, of the element cards and of the material card
  // images read back by the solid, beam and spring material tables.
  Table<double, kScratchReals> RV{"RV"};
  // The beam-node pairs in columns 1 and 2 (beams, then the ties), the fourth-group nodes in
  // column 3 (springs and fourth group, then the nodes), the mass nodes and their code digits
  // in columns 4 and 5 (nodes). The beams clear the whole table first.
  GrowingTable2<std::int32_t, kMaxItems, 5> MPC{"MPC"};
  // The node masses (nodes), later the wave values (motion, which clears it first).
  GrowingTable<double, kMaxWaveValues> WV{"WV"};
};

// The materials in use of the solid and the beam sections (element_tables.hpp); each section
// clears them before it uses them, and the beams clear them again after.
struct MaterialsInUse {
  GrowingTable<std::int32_t, kMaxItems> MMAT{"MMAT"};  // material number of each element card
  // The distinct material numbers, largest first.
  Table<std::int32_t, kMaxMaterialsInUse> MMA2{"MMA2"};
};

// The springs and fourth-group elements by running number: the spring section fills their
// nodes and material numbers (MSP) and, without material cards, their values (SPMAT); the
// spring material table completes and writes them.
struct SpringTables {
  GrowingTable2<std::int32_t, kMaxItems, 3> MSP{"MSP"};  // the two nodes and the material number
  GrowingTable2<double, kMaxItems, 5> SPMAT{"SPMAT"};    // the five spring values
  // The deck line of the first spring card; spring k stands k - 1 lines after it. A node
  // number that lies outside the coordinate table names the card it came from.
  FileLine first_spring_card;
};

// The nodes, filled by the nodes and read by the spring material table for the spring lengths
// and by the input point.
struct NodeTables {
  GrowingTable<double, kMaxItems> XORD{"XORD"};  // x coordinate by node card position
  GrowingTable<double, kMaxItems> YORD{"YORD"};  // y coordinate by node card position
  // By node number, the position of the last node card of that number; 0 when none.
  GrowingTable<std::int32_t, kMaxItems> NODECARD{"NODECARD"};
  // The input-point node: the number of the last node card whose code is above 100, else 0.
  std::int32_t IPN = 0;
};

// The stress requests of the ".MMO", in file order: the main model's requests fill columns 1
// to 8, the stress requests the element group in column 9 and write them.
struct StressRequestTable {
  GrowingTable2<std::int32_t, kMaxItems, 9> STR{"STR"};  // element, six flags, last digit, group
};

struct MainModelState {
  MainModelState(const ConversionUnits& units, CardTable& line, int& iflag, int& ibal,
                 WaveItems& wave)
      : units(units), LINE(line), IFLAG(iflag), IBAL(ibal), wave(wave) {}
  MainModelState(const MainModelState&) = delete;
  MainModelState& operator=(const MainModelState&) = delete;

  // ---- The arguments of READ_MM: the units and the items the driver owns.
  const ConversionUnits units;  // IU, IOUT5, IOUTL, IOUT6
  // The card table: the free-field conversion's card images come in through it, and the
  // sections keep their own card images in it (the row map is cards/card_rows.hpp).
  CardTable& LINE;
  int& IFLAG;  // mode flag: read by the motion
  int& IBAL;   // balance index: the companion files, the output control, the free-field requests
  // Wave items: WVN blanked at entry and its columns 1 to 80 set by header card 7, FMT by
  // header card 8, AKEY by header card 6; all three read (FMT also rewritten) by the motion.
  WaveItems& wave;

  // ---- The line buffer of every deck and companion line. It is never cleared between reads,
  // so a line that gives no value leaves the text of the line read before it, also across
  // sections; the materials build their V5 lines in it.
  FixedText<180> CARD{"CARD"};

  // ---- The groups that the sections hand to each other.
  TitleCards title;             // KEY4, TITLE56, TITLE72
  UnitSystem unit_system;       // UNITSYS, GRAV, UNITW
  WaveCard wave_card;           // NWV to RCFLAG
  FrequencyCard frequency;      // FQ, NFK, FRKINT, KINT, FRQOPT
  CountCards counts;            // NSOL to BQ3
  FreeFieldControl free_field;  // LAY, FFOPT, FFSIDE, XFF, FFN
  CompanionFiles companions;    // OO, RESPNAME, K4, NOVAL, KFOUT, FFR1, FFR2, FFI
  ScratchTables scratch;        // NN, RV, MPC, WV
  MaterialsInUse materials;     // MMAT, MMA2
  SpringTables springs;         // MSP, SPMAT
  NodeTables nodes;             // XORD, YORD, NODECARD, IPN
  StressRequestTable stress;    // STR
};

}  // namespace conv
