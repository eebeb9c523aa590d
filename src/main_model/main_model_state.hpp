// The working values and tables of one main-model conversion, shared by its sections.
//
// One object exists per conversion, allocated once at the entry of READ_MM (the element,
// node and request tables are far too large for the stack). Every section function takes
// it by reference; the names are the conversion's own. Numbers start at zero and texts
// blank unless the entry steps give them other values.
#pragma once

#include <cstdint>

#include "records/card_table.hpp"
#include "records/fixed_text.hpp"
#include "records/table.hpp"

namespace conv {

// Fixed units of the companion files (deck unit plus 10) and of the wave file.
inline constexpr int kUnitFfo = 21;
inline constexpr int kUnitFlo = 22;
inline constexpr int kUnitFro = 23;
inline constexpr int kUnitMmo = 24;
inline constexpr int kUnitWave = 33;

// Companion files by their position in OO and the rows of KFOUT: ".FFO", ".FLO", ".FRO", ".MMO".
inline constexpr int kCompanionFfo = 1;
inline constexpr int kCompanionFlo = 2;
inline constexpr int kCompanionFro = 3;
inline constexpr int kCompanionMmo = 4;

// Response kinds, always in this order.
inline constexpr int kAcceleration = 1;
inline constexpr int kVelocity = 2;
inline constexpr int kDisplacement = 3;
inline constexpr int kStress = 4;

// Card-table rows 51 to 89 hold the material card images that are read back, those of the
// first 39 material cards.
inline constexpr int kFirstMaterialImageRow = 51;
inline constexpr int kLastMaterialImageRow = 89;
inline constexpr int kMaxMaterialImages = kLastMaterialImageRow - kFirstMaterialImageRow + 1;

// Capacities of the conversion's tables.
inline constexpr int kMaxIntervals = 9;
inline constexpr int kMaxListNodes = 999;
inline constexpr int kScratchInts = 30;
inline constexpr int kScratchReals = 8;
inline constexpr int kMaxControlValues = 20;
inline constexpr int kCurvePoints = 11;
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

  // ---- Arguments of READ_MM: units and the items owned by the driver.
  const int IU;     // main-model deck
  const int IOUT5;  // V5 deck
  const int IOUTL;  // listing
  const int IOUT6;  // V6 deck
  CardTable& LINE;
  int& IFLAG;
  int& IBAL;
  FixedText<180>& WVN;
  FixedText<24>& FMT;
  FixedText<4>& AKEY;

  // ---- The line buffer of every deck and companion line; never cleared between reads.
  FixedText<180> CARD{"CARD"};

  // ---- Header cards.
  std::int32_t header1_value = 0;  // header card 1: one integer, not used further
  FixedText<4> KEY4{"KEY4"};
  FixedText<56> TITLE56{"TITLE56"};
  FixedText<72> TITLE72{"TITLE72"};
  std::int32_t deck_unit_code = 0;  // header card 4, value 1
  std::int32_t UNITSYS = 2;
  double XMAS = 0.0;
  std::int32_t NWV = 0;
  std::int32_t MWV = 0;
  std::int32_t NDATA = 0;
  double DTWV = 0.0;
  double WVR1 = 0.0;
  double WVR2 = 0.0;
  std::int32_t NHEAD = 0;
  double X9 = 0.0;
  double FQ = 0.0;
  std::int32_t NFK = 0;
  Table<double, kMaxIntervals> FRKINT{"FRKINT"};
  Table<std::int32_t, kMaxIntervals> KINT{"KINT"};

  // ---- Count card A.
  std::int32_t NSOL = 0;
  std::int32_t NBEAM = 0;
  std::int32_t NSPRG = 0;
  std::int32_t NGRP4 = 0;
  std::int32_t NVOID = 0;
  std::int32_t NNODE = 0;
  std::int32_t NA8 = 0;
  Table<std::int32_t, 3> IBND1{"IBND1"};
  Table<std::int32_t, 3> IBND2{"IBND2"};
  std::int32_t ISIDE = 0;
  std::int32_t NMAT = 0;

  // ---- Count card B.
  std::int32_t NPROP = 0;
  std::int32_t NPSET = 0;
  std::int32_t NSDBM = 0;
  double QB4 = 0.0;
  double QB5 = 0.0;
  std::int32_t KB6 = 0;
  double RB7 = 0.0;
  std::int32_t count_b_value8 = 0;  // count card B, value 8: not used further
  std::int32_t NSKIP = 0;

  // ---- Values derived from the header and count cards.
  FixedText<5> SIDE5{"SIDE5", "LEFT "};
  std::int32_t RCFLAG = 0;
  std::int32_t NODEB = 0;
  double RFLAG = 0.0;
  double GRAV = 0.0;
  std::int32_t BQ3 = 0;

  // ---- Free-field control card (row 5) and the layer counts as the V6 deck sees them.
  Table<std::int32_t, 3> LAY{"LAY"};
  std::int32_t FFOPT = 0;
  std::int32_t FFSIDE = 0;
  double XFF = 0.0;
  Table<std::int32_t, 3> FFN{"FFN"};

  // ---- Companion files and output requests.
  Table<std::int32_t, 4> OO{"OO"};
  Table<FixedText<12>, 4> RESPNAME{"RESPNAME"};
  Table<std::int32_t, 4> K4{"K4"};
  Table<std::int32_t, 4> NOVAL{"NOVAL"};
  Table2<std::int32_t, 3, 4> KFOUT{"KFOUT"};
  double FFR1 = 0.0;
  double FFR2 = 0.0;
  std::int32_t FFI = 0;
  std::int32_t FRQOPT = 0;

  // ---- The V6 column ruler.
  FixedText<96> RULER{"RULER"};

  // ---- Scratch and tables of the later sections.
  Table<std::int32_t, kMaxListNodes> IB{"IB"};
  Table<std::int32_t, kScratchInts> NN{"NN"};
  Table<double, kScratchReals> RV{"RV"};
  Table<double, kMaxControlValues> PRVAL{"PRVAL"};
  Table<double, kCurvePoints> GCURVE{"GCURVE"};
  Table<std::int32_t, kMaxItems> MMAT{"MMAT"};
  Table<std::int32_t, kMaxMaterialsInUse> MMA2{"MMA2"};
  Table2<std::int32_t, kMaxItems, 3> MSP{"MSP"};
  Table2<double, kMaxItems, 5> SPMAT{"SPMAT"};
  Table2<std::int32_t, kMaxItems, 5> MPC{"MPC"};
  Table<double, kMaxItems> XORD{"XORD"};
  Table<double, kMaxItems> YORD{"YORD"};
  // By node number: the position of the last node card of that number in XORD and YORD,
  // 0 when no node card carries it.
  Table<std::int32_t, kMaxItems> NODECARD{"NODECARD"};
  Table<double, kMaxWaveValues> WV{"WV"};
  Table2<std::int32_t, kMaxItems, 9> STR{"STR"};

  // ---- Values of the boundary lists, property control, output control and requests.
  // One request line of the ".MMO": the point number N (a node; an element for STRESS) and,
  // for DISPLACEMENT, the second integer S; both keep their values from line to line. The
  // flags f1 to f10 are NN(1) to NN(10).
  std::int32_t N = 0;
  std::int32_t S = 0;
  // The two digit groups of eight of one V5 request line.
  Table<std::int32_t, 8> F5A{"F5A"};
  Table<std::int32_t, 8> F5B{"F5B"};

  // ---- Values of the property sets and materials.
  // Unit factor of material stiffnesses and masses: 1000.0 in the feet system, else 1.0;
  // set after the material cards, before any element section uses it.
  double UNITW = 0.0;

  // ---- Values of the element sections.

  // ---- Values of the nodes, masses, spring materials, ties and input point.
  // The input-point node: the number of the last node card whose code is above 100, else 0.
  std::int32_t IPN = 0;
  // Number of mass entries (MPC columns 4 and 5, WV), one per node card with a mass.
  std::int32_t NMASS = 0;
  // Number of beam-node pairs that get ties: those whose first node is not 0 once the
  // pairs that repeat an earlier first node are dropped.
  std::int32_t NTIE = 0;

  // ---- Values of the motion and the wave file.
  double WVMAX = 0.0;  // the largest absolute wave value copied from the wave file

  // ---- Values of the free-field columns and requests.
  // Kind codes of the response kinds, the middle of the free-field request keywords.
  Table<FixedText<3>, 4> RESP3{"RESP3"};
  // Layer rows of a soil column after its "FREEFIELD" row.
  std::int32_t NFFLAY = 0;
  // One 16-column layer card image.
  std::int32_t LAYNO = 0;
  std::int32_t LAYM = 0;
  double LAYH = 0.0;
  Table<double, 5> LAYQ{"LAYQ"};
  // One request line of a free-field companion file: the point number N, the second
  // integer S of a DISPLACEMENT line and the flags f1 to f10. They start at 0 and keep
  // their values from one request line to the next.
  struct FreeFieldRequest {
    std::int32_t N = 0;
    std::int32_t S = 0;
    Table<std::int32_t, 10> F{"F"};
  };
  FreeFieldRequest FFREQ;
};

}  // namespace conv
