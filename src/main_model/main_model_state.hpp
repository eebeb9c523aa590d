// What the sections of one main-model conversion hand to each other.
//
// One object exists per conversion, allocated once at the entry of READ_MM. The element,
// node and request tables take their memory in pages as the model reaches their entries
// (records/growing_table.hpp), so a small model costs little. Every section function takes it
// by reference. It holds only what crosses from one section to another: each group below
// says which sections fill it and which read it. What a single section uses alone is that
// section's own (locals, or a struct of its file). The names are the conversion's own.
// Numbers start at zero and texts blank unless the entry steps give them other values.
#pragma once

#include <cstdint>

#include "cards/card_rows.hpp"
#include "cards/unit_numbers.hpp"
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

struct MainModelState {
  MainModelState(int iu, int iout5, int ioutl, int iout6, CardTable& line, int& iflag, int& ibal,
                 FixedText<180>& wvn, FixedText<24>& fmt, FixedText<4>& akey)
      : IU(iu), IOUT5(iout5), IOUTL(ioutl), IOUT6(iout6), LINE(line), IFLAG(iflag), IBAL(ibal),
        WVN(wvn), FMT(fmt), AKEY(akey) {}
  MainModelState(const MainModelState&) = delete;
  MainModelState& operator=(const MainModelState&) = delete;

  // ---- The arguments of READ_MM: the units and the items the driver owns.
  const int IU;     // main-model deck: read by every deck section, stepped back by the solids and beams
  const int IOUT5;  // V5 deck
  const int IOUTL;  // listing: the warning boxes
  const int IOUT6;  // V6 deck
  // The card table: the free-field conversion's card images come in through it, and the
  // sections keep their own card images in it (the row map is cards/card_rows.hpp).
  CardTable& LINE;
  int& IFLAG;  // mode flag: read by the motion
  int& IBAL;   // balance index: the companion files, the output control, the free-field requests
  // Wave items: columns 1 to 80 of WVN blanked at entry and set by header card 7, FMT by
  // header card 8, AKEY by header card 6; all three read (FMT also rewritten) by the motion.
  FixedText<180>& WVN;
  FixedText<24>& FMT;
  FixedText<4>& AKEY;

  // ---- The line buffer of every deck and companion line. It is never cleared between reads,
  // so a line that gives no value leaves the text of the line read before it, also across
  // sections; the materials build their V5 lines in it.
  FixedText<180> CARD{"CARD"};

  // ---- Title and units: the entry (title card of a free-field deck) or the header cards
  // fill them; the control card images, the V6 head, the materials (UNITSYS) and the motion
  // (KEY4, TITLE72, UNITSYS) read them.
  FixedText<4> KEY4{"KEY4"};
  FixedText<56> TITLE56{"TITLE56"};
  FixedText<72> TITLE72{"TITLE72"};
  std::int32_t UNITSYS = 2;
  double GRAV = 0.0;  // from UNITSYS after the count cards; read by the V6 head
  double XMAS = 0.0;  // header card 4; the control card images and the V6 head

  // ---- The wave card and its flags: the header cards fill them, the control card images
  // replace them from the free-field deck's wave cards; the V6 head, the motion (NDATA,
  // WVR1, WVR2, NHEAD, RCFLAG) and the input point (RFLAG, X9) read them.
  std::int32_t NWV = 0;
  std::int32_t MWV = 0;
  std::int32_t NDATA = 0;
  double DTWV = 0.0;
  double WVR1 = 0.0;
  double WVR2 = 0.0;
  std::int32_t NHEAD = 0;
  double X9 = 0.0;
  double RFLAG = 0.0;
  std::int32_t RCFLAG = 0;

  // ---- The frequency card and its intervals: the header cards fill them (the control card
  // images replace FQ and NFK from a free-field deck); the V6 frequency lines and the
  // companion files' rewrite of the frequency card read them. FRQOPT is set to 1 by the
  // control card images, replaced by the companion files' first lines and read by the V6
  // frequency lines.
  double FQ = 0.0;
  std::int32_t NFK = 0;
  IntervalValues FRKINT{"FRKINT"};
  IntervalCounts KINT{"KINT"};
  std::int32_t FRQOPT = 0;

  // ---- Count cards A and B and what follows from them: the header cards fill them; the
  // control card images, the V6 head and each section named beside them read them.
  std::int32_t NSOL = 0;   // solids; the stress requests
  std::int32_t NBEAM = 0;  // beams; the stress requests, the ties
  std::int32_t NSPRG = 0;  // springs; the spring table, the stress requests
  std::int32_t NGRP4 = 0;  // fourth group; the nodes, the spring table, the stress requests
  std::int32_t NVOID = 0;  // voids
  std::int32_t NNODE = 0;  // nodes
  std::int32_t NA8 = 0;
  Table<std::int32_t, 3> IBND1{"IBND1"};  // the boundary codes
  Table<std::int32_t, 3> IBND2{"IBND2"};  // the lengths of the boundary lists
  std::int32_t NMAT = 0;   // material cards; every element and spring section
  std::int32_t NPROP = 0;  // property control
  std::int32_t NPSET = 0;  // property sets
  std::int32_t NSDBM = 0;  // the materials
  double QB4 = 0.0;
  double QB5 = 0.0;
  std::int32_t KB6 = 0;  // the companion files' output-control card
  double RB7 = 0.0;      // property control
  FixedText<5> SIDE5{"SIDE5", "LEFT "};
  std::int32_t NODEB = 0;
  std::int32_t BQ3 = 0;  // the V6 head; the voids

  // ---- The free-field control card: the entry reads it; the control card images write it
  // back and set FFN, the layer counts as the V6 deck sees them (FFSIDE 0 becomes 1 there);
  // the V6 head and the soil columns read them.
  Table<std::int32_t, 3> LAY{"LAY"};
  std::int32_t FFOPT = 0;
  std::int32_t FFSIDE = 0;
  double XFF = 0.0;
  Table<std::int32_t, 3> FFN{"FFN"};

  // ---- The companion files: OO (their units) and RESPNAME are set at entry; the first lines
  // fill the request counts K4 (".MMO") and KFOUT (".FFO", ".FLO", ".FRO"), NOVAL and FFR1,
  // FFR2, FFI; the output control reads NOVAL (and FFR1, FFR2, FFI back from the card
  // table), the main model's requests K4 and RESPNAME, the stress requests K4(4), the
  // free-field requests KFOUT, K4 and RESPNAME.
  Table<std::int32_t, 4> OO{"OO"};
  Table<FixedText<12>, 4> RESPNAME{"RESPNAME"};
  Table<std::int32_t, 4> K4{"K4"};
  Table<std::int32_t, 4> NOVAL{"NOVAL"};
  Table2<std::int32_t, 3, 4> KFOUT{"KFOUT"};
  double FFR1 = 0.0;
  double FFR2 = 0.0;
  std::int32_t FFI = 0;

  // ---- Shared scratch tables. They carry values from one section to the next, by design of
  // the deck format: a short line keeps what the line before it left, also when that line
  // belonged to another section.
  // NN: one card of a boundary list, the integers of every element card, the request flags
  // of the ".MMO" (cleared before the first and after each non-stress request) and the
  // group counts of the stress requests.
  Table<std::int32_t, kScratchInts> NN{"NN"};
  // RV: the eight reals of the material cards, of the element cards and of the material
  // card images read back by the solid, beam and spring material tables.
  Table<double, kScratchReals> RV{"RV"};
  // MPC: the beam-node pairs in columns 1 and 2 (beams, then the ties), the fourth-group
  // nodes in column 3 (springs and fourth group, then the nodes), the mass nodes and their
  // code digits in columns 4 and 5 (nodes). The beams clear the whole table first.
  GrowingTable2<std::int32_t, kMaxItems, 5> MPC{"MPC"};
  // WV: the node masses (nodes), later the wave values (motion, which clears it first).
  GrowingTable<double, kMaxWaveValues> WV{"WV"};

  // ---- The materials in use of the solid and the beam sections (element_tables.hpp); each
  // section clears them before it uses them, and the beams clear them again after.
  GrowingTable<std::int32_t, kMaxItems> MMAT{"MMAT"};
  Table<std::int32_t, kMaxMaterialsInUse> MMA2{"MMA2"};

  // ---- The unit factor of material stiffnesses and masses: 1000.0 in the feet system, else
  // 1.0; set by the materials, read by the element sections, the nodes, the spring table and
  // the soil columns.
  double UNITW = 0.0;

  // ---- The springs and fourth-group elements by running number: the spring section fills
  // their nodes and material numbers (MSP) and, without material cards, their values
  // (SPMAT); the spring material table completes and writes them.
  GrowingTable2<std::int32_t, kMaxItems, 3> MSP{"MSP"};
  GrowingTable2<double, kMaxItems, 5> SPMAT{"SPMAT"};

  // ---- The nodes: coordinates by card position, and by node number the position of the last
  // node card of that number (0 when no card carries it); filled by the nodes, read by the
  // spring material table for the spring lengths. IPN, the input-point node (the number of
  // the last node card whose code is above 100, else 0), is read by the input point.
  GrowingTable<double, kMaxItems> XORD{"XORD"};
  GrowingTable<double, kMaxItems> YORD{"YORD"};
  GrowingTable<std::int32_t, kMaxItems> NODECARD{"NODECARD"};
  std::int32_t IPN = 0;

  // ---- The stress requests of the ".MMO", in file order: the main model's requests fill
  // columns 1 to 8, the stress requests the element group in column 9 and write them.
  GrowingTable2<std::int32_t, kMaxItems, 9> STR{"STR"};
};

}  // namespace conv
