// Text records on units: CR LF endings, the end-of-file mark, last lines without LF, output
// files that keep their content until the first record, stepping back, and failed opens.
#include <gtest/gtest.h>

#include <string>

#include "e2e.hpp"
#include "records/fatal.hpp"
#include "records/units.hpp"

namespace {

class Units : public ::testing::Test {
 protected:
  void TearDown() override { conv::close_all_units(); }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  std::vector<std::string> all_records(int unit) {
    std::vector<std::string> records;
    std::string record;
    while (conv::read_record(unit, record)) records.push_back(record);
    return records;
  }

  conv_test::TempDir dir;
};

TEST_F(Units, ReadingDropsOneCarriageReturnAndKeepsALastLineWithoutLineFeed) {
  dir.write("deck", "one\r\ntwo\r\r\n\nlast");
  conv::open_for_reading(14, path("deck"));
  EXPECT_EQ(all_records(14), (std::vector<std::string>{"one", "two\r", "", "last"}));
  std::string record = "kept";
  EXPECT_FALSE(conv::read_record(14, record));
  EXPECT_EQ(record, "kept");
}

TEST_F(Units, ARecordOfOnlyTheEndMarkEndsTheFile) {
  dir.write("deck", "one\n\x1A\nafter\n");
  conv::open_for_reading(14, path("deck"));
  EXPECT_EQ(all_records(14), (std::vector<std::string>{"one"}));
  dir.write("deck2", "one\n\x1A\x1A\n\x1Ax\n");  // only a record of the mark alone ends it
  conv::open_for_reading(13, path("deck2"));
  EXPECT_EQ(all_records(13), (std::vector<std::string>{"one", "\x1A\x1A", "\x1Ax"}));
}

TEST_F(Units, SteppingBackOnInputReturnsTheRecordAgain) {
  dir.write("deck", "a\nb\nc\n");
  conv::open_for_reading(14, path("deck"));
  std::string record;
  ASSERT_TRUE(conv::read_record(14, record));
  ASSERT_TRUE(conv::read_record(14, record));
  conv::step_back(14);
  ASSERT_TRUE(conv::read_record(14, record));
  EXPECT_EQ(record, "b");
  conv::step_back(14);
  conv::step_back(14);
  ASSERT_TRUE(conv::read_record(14, record));
  EXPECT_EQ(record, "a");
}

TEST_F(Units, WrittenRecordsEndWithCarriageReturnAndLineFeed) {
  conv::open_for_writing(61, path("out"));
  conv::write_record(61, "first");
  conv::write_record(61, "");
  conv::write_record(61, " last ");
  conv::close_all_units();
  EXPECT_EQ(dir.read("out"), "first\r\n\r\n last \r\n");
}

TEST_F(Units, AnOldLongerFileIsCutAfterTheRecordsWritten) {
  dir.write("out", "old line 1\r\nold line 2\r\nold line 3\r\n");
  conv::open_for_writing(61, path("out"));
  conv::write_record(61, "new");
  conv::close_all_units();
  EXPECT_EQ(dir.read("out"), "new\r\n");
}

TEST_F(Units, AFileThatReceivesNoRecordKeepsItsContent) {
  dir.write("old", "old content\r\n");
  conv::open_for_writing(61, path("old"));
  conv::open_for_writing(66, path("new"));
  conv::close_all_units();
  EXPECT_EQ(dir.read("old"), "old content\r\n");
  EXPECT_TRUE(dir.exists("new"));
  EXPECT_EQ(dir.read("new"), "");
}

TEST_F(Units, SteppingBackOnOutputReplacesTheLastRecord) {
  conv::open_for_writing(66, path("v6"));
  conv::write_record(66, "keep");
  conv::write_record(66, "+       ");
  conv::step_back(66);
  conv::write_record(66, "shorter");
  conv::close_all_units();
  EXPECT_EQ(dir.read("v6"), "keep\r\nshorter\r\n");
}

TEST_F(Units, ARecordSteppedBackOverStaysUntilAnotherIsWritten) {
  conv::open_for_writing(66, path("v6"));
  conv::write_record(66, "one");
  conv::write_record(66, "two");
  conv::step_back(66);
  conv::close_all_units();
  EXPECT_EQ(dir.read("v6"), "one\r\ntwo\r\n");
}

TEST_F(Units, ExistenceTestIgnoresTrailingBlanksAndOpensNothing) {
  dir.write("m.MMA", "x\n");
  EXPECT_TRUE(conv::file_exists(path("m.MMA") + "    "));
  EXPECT_FALSE(conv::file_exists(path("m.FFA")));
  EXPECT_FALSE(conv::file_exists(""));
}

TEST_F(Units, FailedOpensNameTheirCause) {
  struct Case {
    std::string name;
    int number;
    bool for_reading;
  };
  dir.write("plain", "x\n");
  const Case cases[] = {
      {path("missing.MMA"), 29, true},
      {path("no/such/folder/out.lst"), 29, false},
      {path("plain") + "/below", 30, false},  // a file used as a folder
      {dir.path().string(), 30, true},         // a folder is no text file
      {"   ", 43, false},
  };
  for (const Case& c : cases) {
    try {
      if (c.for_reading) {
        conv::open_for_reading(14, c.name);
      } else {
        conv::open_for_writing(61, c.name);
      }
      ADD_FAILURE() << c.name << " opened";
    } catch (const conv::FatalError& e) {
      EXPECT_EQ(e.number, c.number) << c.name;
      std::string unit = c.for_reading ? "14" : "61";
      EXPECT_NE(e.text.find(", unit " + unit + ", file "), std::string::npos) << e.text;
    }
  }
}

// The wave file is read only: one that vanished between the existence test and the open is
// not found, and nothing is created in its place.
TEST_F(Units, AWaveFileThatVanishedBeforeTheOpenIsNotFoundAndNotCreated) {
  try {
    conv::open_wave_file(33, path("gone.wav"));
    ADD_FAILURE() << "opened";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 29);
    EXPECT_EQ(e.text, "file not found, unit 33, file " + path("gone.wav"));
  }
  EXPECT_FALSE(dir.exists("gone.wav"));
}

}  // namespace
