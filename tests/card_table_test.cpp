// The card table and the bounds-checked tables and texts: rows replaced whole or by
// pieces, rows in use, copies to a deck, and error 408 naming the table or text; the large
// tables whose memory follows the entries reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "records/card_table.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/growing_table.hpp"
#include "records/table.hpp"
#include "records/units.hpp"

namespace {

using conv_test::caught;
using conv_test::padded;

TEST(CardTable, WritingARowReplacesAllOfIt) {
  conv::CardTable LINE;
  conv::set_row(LINE, 9, std::string(112, 'x'));
  conv::write_row(LINE, 9, "(F10.4,2I5)", {2.5, 3, 1});
  EXPECT_EQ(conv::row_text(LINE, 9), padded("    2.5000    3    1"));
  conv::write_row(LINE, 500, "(2I8,1P,6E16.7)", {1, 2, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
  EXPECT_EQ(conv::row_text(LINE, 500).size(), 112u);
  EXPECT_EQ(conv::row_text(LINE, 500).substr(96), "   6.0000000E+00");
}

TEST(CardTable, WritingAPieceKeepsTheRestOfTheRow) {
  conv::CardTable LINE;
  conv::set_row(LINE, 27, "abcdefghijklmnop");
  conv::write_row_piece(LINE, 27, 6, 10, "(F5.2)", {0.5});
  conv::write_row_piece(LINE, 27, 11, 15, "(I3)", {7});
  EXPECT_EQ(conv::row_text(LINE, 27), padded("abcde 0.50  7  p"));
}

TEST(CardTable, RowsInUseAndBlankRowsReadingAsZeros) {
  conv::CardTable LINE;
  EXPECT_FALSE(conv::row_in_use(LINE, 1));
  conv::set_row(LINE, 25, "PROPERTY");
  EXPECT_TRUE(conv::row_in_use(LINE, 25));
  EXPECT_EQ(conv::row_text(LINE, 25), padded("PROPERTY"));
  conv::set_row(LINE, 25, "");
  EXPECT_FALSE(conv::row_in_use(LINE, 25));
  int n = 5;
  double x = 5.0;
  ASSERT_EQ(conv::read_row(LINE, 60, "(I5,5F10.0)", {n, x}), conv::IoStatus::ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(x, 0.0);
  conv::blank_all_rows(LINE);
}

TEST(CardTable, CopyingARowWritesItWithoutTrailingBlanks) {
  conv_test::TempDir dir;
  conv::CardTable LINE;
  conv::write_row(LINE, 5, "(5I5,F10.2,I5)", {3, 0, 0, 1, 1, 12.5, 0});
  conv::open_for_writing(61, (dir / "v5").string());
  conv::copy_row(LINE, 5, 61);
  conv::copy_row(LINE, 6, 61);
  conv::close_all_units();
  EXPECT_EQ(dir.read("v5"), "    3    0    0    1    1     12.50    0\r\n\r\n");
}

TEST(CardTable, RowIndexesOutsideTheTableAre408NamingLine) {
  conv::CardTable LINE;
  conv::FatalError above = caught([&] { conv::row_in_use(LINE, 1000); });
  EXPECT_EQ(above.number, 408);
  EXPECT_EQ(above.text,
            "(2): index 1 of table LINE has value 1000, above its upper bound 999");
  conv::FatalError below = caught([&] { conv::set_row(LINE, 0, "x"); });
  EXPECT_EQ(below.number, 408);
  EXPECT_EQ(below.text,
            "(3): index 1 of table LINE has value 0, below its lower bound 1");
  EXPECT_EQ(caught([&] { conv::write_row_piece(LINE, 26, 110, 114, "(I5)", {1}); }).number, 408);
}

TEST(Tables, EveryIndexIsCheckedWithItsPosition) {
  conv::Table<int, 9> KINT("KINT");
  conv::Table2<conv::FixedText<4>, 4, 2> TAIL("TAIL");
  KINT(9) = 3;
  EXPECT_EQ(KINT(9), 3);
  EXPECT_EQ(caught([&] { KINT(10) = 1; }).text,
            "(2): index 1 of table KINT has value 10, above its upper bound 9");
  EXPECT_EQ(caught([&] { TAIL(1, 3); }).text,
            "(2): index 2 of table TAIL has value 3, above its upper bound 2");
  EXPECT_EQ(caught([&] { TAIL(-1, 1); }).text,
            "(3): index 1 of table TAIL has value -1, below its lower bound 1");
  TAIL(4, 2) = ".MMO";
  EXPECT_EQ(TAIL(4, 2), ".MMO");
}

// The large tables check every index as the fixed ones do, with the same texts, and take no
// page for an index out of bounds.
TEST(GrowingTables, EveryIndexIsCheckedWithItsPosition) {
  conv::GrowingTable<double, 17000> WV("WV");
  conv::GrowingTable2<std::int32_t, 99999, 5> MPC("MPC");
  EXPECT_EQ(caught([&] { WV(17001) = 1.0; }).text,
            "(2): index 1 of table WV has value 17001, above its upper bound 17000");
  EXPECT_EQ(caught([&] { WV(0); }).text,
            "(3): index 1 of table WV has value 0, below its lower bound 1");
  EXPECT_EQ(caught([&] { MPC(100000, 1) = 1; }).text,
            "(2): index 1 of table MPC has value 100000, above its upper bound 99999");
  EXPECT_EQ(caught([&] { MPC(1, 6); }).text,
            "(2): index 2 of table MPC has value 6, above its upper bound 5");
  EXPECT_EQ(caught([&] { MPC(-3, 0); }).text,
            "(3): index 1 of table MPC has value -3, below its lower bound 1");
  EXPECT_EQ(caught([&] { MPC(1, 0); }).number, 408);
  EXPECT_EQ(WV.pages_taken(), 0);
  EXPECT_EQ(MPC.pages_taken(), 0);
}

// Every entry starts at zero; reading a table that cannot change takes no page, and a write
// takes only the page of its entry, so memory follows the entries reached.
TEST(GrowingTables, EntriesStartAtZeroAndPagesAreTakenWhereEntriesAreReached) {
  auto MPC = std::make_unique<conv::GrowingTable2<std::int32_t, 99999, 5>>("MPC");
  const auto& unchanged = *MPC;
  EXPECT_EQ(unchanged(99999, 5), 0);
  EXPECT_EQ(unchanged(1, 1), 0);
  EXPECT_EQ(MPC->pages_taken(), 0);

  (*MPC)(99999, 5) = 7;
  (*MPC)(1, 1) = 3;
  (*MPC)(2, 1) = 4;
  EXPECT_EQ(MPC->pages_taken(), 2);
  EXPECT_EQ(unchanged(99999, 5), 7);
  EXPECT_EQ(unchanged(99998, 5), 0);
  EXPECT_EQ(unchanged(1, 2), 0);
  // Column 1 ends at row 99999 and column 2 follows it: the two do not share entries.
  (*MPC)(99999, 1) = 11;
  (*MPC)(1, 2) = 12;
  EXPECT_EQ(unchanged(99999, 1), 11);
  EXPECT_EQ(unchanged(1, 2), 12);
}

// A reference to an entry stays good while later entries take pages of their own (the
// readers hold references to their targets), and clearing sets every entry back to zero.
TEST(GrowingTables, ReferencesStayGoodAndClearingGivesZerosAgain) {
  conv::GrowingTable<double, 17000> WV("WV");
  std::vector<double*> targets;
  for (int i = 1; i <= 17000; ++i) targets.push_back(&WV(i));
  for (int i = 1; i <= 17000; ++i) *targets[static_cast<std::size_t>(i - 1)] = 0.5 * i;
  EXPECT_EQ(WV(1), 0.5);
  EXPECT_EQ(WV(1024), 512.0);
  EXPECT_EQ(WV(1025), 512.5);
  EXPECT_EQ(WV(17000), 8500.0);
  WV.clear();
  for (int i : {1, 1024, 1025, 17000}) EXPECT_EQ(WV(i), 0.0) << "entry " << i;
}

TEST(FixedTexts, PiecesAreCheckedAgainstTheLength) {
  conv::FixedText<256> FIN("FIN", "m.MMA");
  EXPECT_EQ(FIN.piece(2, 5), ".MMA");
  EXPECT_EQ(FIN.trimmed(), "m.MMA");
  EXPECT_TRUE(FIN == "m.MMA   ");
  conv::FatalError end = caught([&] { FIN.piece(254, 257); });
  EXPECT_EQ(end.number, 408);
  EXPECT_EQ(end.text,
            "(4): piece of text FIN ends at column 257, beyond its length 256");
  EXPECT_EQ(caught([&] { FIN.piece(0, 3); }).text,
            "(5): piece of text FIN starts at column 0, below column 1");
  conv::FixedText<4> AKEY("AKEY", "EARTHQUAKE");
  EXPECT_EQ(AKEY.view(), "EART");
}

}  // namespace
