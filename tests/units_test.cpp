// Text records on units: CR LF endings, the end-of-file mark, last lines without LF, records
// longer than a buffer, output files that keep their content until they are replaced whole,
// stepping back, and failed opens, reads and writes.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/last_record_read.hpp"
#include "records/units.hpp"

namespace {

using conv_test::entries_of;
using conv_test::crlf;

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

// One carriage return is dropped only where a line feed follows it: a last line without
// line feed keeps its carriage return, and so 0x1A with a carriage return is no end mark.
TEST_F(Units, ACarriageReturnIsDroppedOnlyBeforeALineFeed) {
  struct Case {
    std::string content;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"a\r\nlast\r", {"a", "last\r"}},
      {"\r", {"\r"}},
      {"a\r\r\n\r\r", {"a\r", "\r\r"}},
      {"a\n\x1A\r", {"a", "\x1A\r"}},
      {"a\n\x1A", {"a"}},
      {"a\n\x1A\r\nb\n", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    dir.write("deck", c.content);
    conv::open_for_reading(14, path("deck"));
    EXPECT_EQ(all_records(14), c.records);
  }
}

// Records longer than the reader's buffer come whole, also when the carriage return before
// a line feed is the last byte the buffer holds, and read again the same after steps back.
TEST_F(Units, RecordsLongerThanTheBufferAreReadWhole) {
  const std::vector<std::string> records = {std::string(65535, 'a'), std::string(65536, 'b'),
                                            std::string(65537, 'c'), "short",
                                            std::string(200000, 'd')};
  std::string content;
  for (const std::string& record : records) content += record + "\r\n";
  content += std::string(70000, 'e') + "\r";  // the last line, without line feed
  dir.write("deck", content);
  conv::open_for_reading(14, path("deck"));
  std::vector<std::string> expected = records;
  expected.push_back(std::string(70000, 'e') + "\r");
  EXPECT_EQ(all_records(14), expected);
  for (int i = 0; i < 3; ++i) conv::step_back(14);
  std::string record;
  ASSERT_TRUE(conv::read_record(14, record));
  EXPECT_EQ(record, "short");
  EXPECT_EQ(all_records(14), std::vector<std::string>(expected.end() - 2, expected.end()));
}

// A record may hold up to 16,777,216 characters (a carriage return before its line feed not
// counted); one character more is the read error, with a second line that says why.
TEST_F(Units, ARecordLongerThan16MiBIsError39) {
  constexpr std::size_t kLongest = 16777216;
  struct Case {
    const char* title;
    std::string content;
    std::size_t length;  // of the record read; 0: error 39
  };
  const Case cases[] = {
      {"the longest record, CR LF", std::string(kLongest, 'a') + "\r\nnext\n", kLongest},
      {"the longest record, last line without LF", std::string(kLongest, 'a'), kLongest},
      {"one character more", std::string(kLongest + 1, 'a') + "\n", 0},
      {"one character more: a CR without LF stays", std::string(kLongest, 'a') + "\r", 0},
      {"far longer, without any line end", std::string(3 * kLongest, 'a'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    dir.write("deck", c.content);
    conv::open_for_reading(14, path("deck"));
    std::string record;
    const conv::FatalError error = conv_test::caught([&] { conv::read_record(14, record); });
    if (c.length != 0) {
      EXPECT_EQ(error.number, 0);
      EXPECT_EQ(record.size(), c.length);
      EXPECT_EQ(record.find_first_not_of('a'), std::string::npos);
      continue;
    }
    EXPECT_EQ(error.number, 39);
    EXPECT_EQ(error.text, "error during read, unit 14, file " + path("deck"));
    EXPECT_EQ(error.detail, "the record is longer than the 16777216 characters the converter reads");
  }
}

// A step back over more records than the reader remembers finds them again from the start of
// the file; a step back at the start stays there.
TEST_F(Units, SteppingBackOverManyRecordsReadsThemAgain) {
  std::vector<std::string> records;
  std::string content;
  for (int i = 0; i < 20000; ++i) {
    records.push_back("record " + std::to_string(i));
    content += records.back() + (i % 2 == 0 ? "\r\n" : "\n");
  }
  dir.write("deck", content);
  conv::open_for_reading(14, path("deck"));
  ASSERT_EQ(all_records(14), records);
  for (int i = 0; i < 15000; ++i) conv::step_back(14);
  std::string record;
  ASSERT_TRUE(conv::read_record(14, record));
  EXPECT_EQ(record, "record 5000");
  for (int i = 0; i < 30000; ++i) conv::step_back(14);
  EXPECT_EQ(all_records(14), records);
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

// The last record read is remembered with its unit, its line number and its first 80
// columns: a record longer than the buffer, a line read again after steps back, a read from
// a second unit, which leaves the line count of the first as it was; the end of the file
// met afterwards changes nothing.
TEST_F(Units, TheLastRecordReadIsRememberedWithItsUnitAndLine) {
  const std::string long_line = std::string(79, 'x') + "yz" + std::string(70000, 'w');
  dir.write("deck", "first\n" + long_line + "\nthird\n");
  dir.write("other", "\nsecond line of other\n");
  conv::open_for_reading(14, path("deck"));
  conv::open_for_reading(24, path("other"));
  EXPECT_EQ(conv::lines_read(14), 0);
  std::string record;
  ASSERT_TRUE(conv::read_record(14, record));
  ASSERT_TRUE(conv::read_record(14, record));
  conv::RecordRead last = conv::last_record_read();
  EXPECT_EQ(last.unit, 14);
  EXPECT_EQ(last.line, 2);
  EXPECT_EQ(last.columns, std::string(79, 'x') + "y");
  ASSERT_TRUE(conv::read_record(14, record));
  conv::step_back(14);
  conv::step_back(14);
  EXPECT_EQ(conv::lines_read(14), 1);
  ASSERT_TRUE(conv::read_record(14, record));
  EXPECT_EQ(conv::last_record_read().line, 2);
  ASSERT_TRUE(conv::read_record(24, record));
  ASSERT_TRUE(conv::read_record(24, record));
  last = conv::last_record_read();
  EXPECT_EQ(last.unit, 24);
  EXPECT_EQ(last.line, 2);
  EXPECT_EQ(last.columns, "second line of other");
  EXPECT_EQ(conv::lines_read(14), 2);
  EXPECT_FALSE(conv::read_record(24, record));
  EXPECT_EQ(conv::last_record_read().columns, "second line of other");
  EXPECT_EQ(conv::lines_read(24), 2);
  EXPECT_EQ(conv::lines_read(13), 0);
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

// Steps back over more records than the writer remembers and than its buffer holds: the
// file is cut there, and the next record follows the ones before.
TEST_F(Units, SteppingBackOnOutputOverManyRecordsCutsTheFile) {
  conv::open_for_writing(66, path("v6"));
  std::string kept;
  for (int i = 0; i < 20000; ++i) {
    const std::string record = "line " + std::to_string(i);
    conv::write_record(66, record);
    if (i < 5000) kept += record + "\r\n";
  }
  for (int i = 0; i < 15000; ++i) conv::step_back(66);
  conv::write_record(66, "after");
  conv::close_all_units();
  EXPECT_EQ(dir.read("v6"), kept + "after\r\n");
}

// An output of many megabytes is handed to the disk and flushed in steps while it is
// written; stepping back over records the steps have passed cuts the file there, and the
// close leaves exactly the records written.
TEST_F(Units, AnOutputOfManyMegabytesIsWholeAfterSteppingBackAndClosing) {
  conv::open_for_writing(66, path("v6"));
  const std::string filler(90, 'x');
  std::string kept;
  constexpr int kRecords = 120000;  // about 11 MB
  constexpr int kKept = 100000;
  for (int i = 0; i < kRecords; ++i) {
    const std::string record = std::to_string(i) + filler;
    conv::write_record(66, record);
    if (i < kKept) kept += record + "\r\n";
  }
  for (int i = kKept; i < kRecords; ++i) conv::step_back(66);
  conv::write_record(66, "after");
  conv::close_all_units();
  EXPECT_TRUE(dir.read("v6") == kept + "after\r\n") << "the file differs from the records kept";
}

// While the run goes on, the records go to a new file in the output's folder, and the output
// is as it was; the close replaces it whole and leaves nothing else behind.
TEST_F(Units, AnOutputKeepsItsOldContentUntilItIsClosed) {
  dir.write("out", "old\r\n");
  conv::open_for_writing(61, path("out"));
  std::string written;
  for (int i = 0; i < 5000; ++i) {
    const std::string record(100, static_cast<char>('a' + i % 26));
    conv::write_record(61, record);
    written += record + "\r\n";
  }
  EXPECT_EQ(dir.read("out"), "old\r\n");
  // The new file has no name where the file system makes such files, else a hidden one.
  EXPECT_EQ(entries_of(dir.path()).size(), conv_test::takes_unnamed_files(dir.path()) ? 1u : 2u);
  conv::close_all_units();
  EXPECT_EQ(dir.read("out"), written);
  EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"out"});
}

// An output named by a symbolic link: the file it points to is replaced (created when
// missing), and the link stays as it was.
TEST_F(Units, AnOutputThroughASymbolicLinkReplacesItsTargetAndStaysALink) {
  namespace fs = std::filesystem;
  enum class Link { relative, absolute, through_another_link };
  struct Case {
    const char* title;
    Link link;
    bool target_exists;
  };
  const Case cases[] = {
      {"relative link into another folder", Link::relative, true},
      {"absolute link", Link::absolute, true},
      {"link to a missing file", Link::relative, false},
      {"link to a link", Link::through_another_link, true},
  };
  const std::string target = "elsewhere/real.v6tqin";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    conv_test::TempDir here;
    fs::create_directory(here / "elsewhere");
    if (c.target_exists) here.write(target, std::string(5000, 'o') + "\r\n");
    switch (c.link) {
      case Link::relative: fs::create_symlink(target, here / "m.v6tqin"); break;
      case Link::absolute: fs::create_symlink(here / target, here / "m.v6tqin"); break;
      case Link::through_another_link:
        fs::create_symlink("second.link", here / "m.v6tqin");
        fs::create_symlink(target, here / "second.link");
        break;
    }
    const fs::path link_text = fs::read_symlink(here / "m.v6tqin");
    conv::open_for_writing(66, (here / "m.v6tqin").string());
    conv::write_record(66, "new");
    conv::close_all_units();
    EXPECT_TRUE(fs::is_symlink(here / "m.v6tqin"));
    EXPECT_EQ(fs::read_symlink(here / "m.v6tqin"), link_text);
    EXPECT_EQ(here.read(target), "new\r\n");
    EXPECT_EQ(entries_of(here / "elsewhere"), std::vector<std::string>{"real.v6tqin"});
  }
}

// Opens, and makes where asked, `count` folders of 250-character names one below the other
// under `base`, one at a time, as a path longer than one call takes must be reached.
int deep_folder(const std::filesystem::path& base, int count, bool make) {
  int fd = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const std::string name(250, 'd');
  for (int i = 0; i < count && fd >= 0; ++i) {
    if (make) ::mkdirat(fd, name.c_str(), 0755);
    const int next = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

// The bytes of `name` in the folder `folder`, and whether it is the folder's only entry.
std::string only_file_in(int folder, const std::string& name, bool& only) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = ::fdopendir(listed);
  int count = 0;
  while (const dirent* entry = ::readdir(entries)) {
    if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..") ++count;
  }
  ::closedir(entries);
  only = count == 1;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
  std::string content;
  char bytes[4096];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, bytes, sizeof bytes)) > 0;) content.append(bytes, static_cast<std::size_t>(n));
  if (fd >= 0) ::close(fd);
  return content;
}

// An old output with a second name (a hard link) is written in place, so that both names
// keep holding the same file: cut at its first record, stepped back over as any output
// (beyond its buffer too), and as it was when it receives no record.
TEST_F(Units, AnOutputWithASecondHardLinkIsWrittenInPlace) {
  namespace fs = std::filesystem;
  struct Case {
    const char* title;
    int records;     // "line 0", "line 1", ... written
    int steps_back;  // then steps back, and "after" written when there were any
  };
  const Case cases[] = {
      {"three records", 3, 0},
      {"no record", 0, 0},
      {"one step back", 3, 1},
      {"steps back beyond the buffer", 20000, 15000},
  };
  const std::string old_content = crlf(std::vector<std::string>(3000, std::string(60, 'o')));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    conv_test::TempDir here;
    here.write("out", old_content);
    fs::create_hard_link(here / "out", here / "second");
    struct stat before {};
    ASSERT_EQ(::stat((here / "out").c_str(), &before), 0);
    conv::open_for_writing(66, (here / "out").string());
    std::string expected = c.records == 0 ? old_content : "";
    for (int i = 0; i < c.records; ++i) {
      const std::string record = "line " + std::to_string(i);
      conv::write_record(66, record);
      if (i < c.records - c.steps_back) expected += record + "\r\n";
    }
    for (int i = 0; i < c.steps_back; ++i) conv::step_back(66);
    if (c.steps_back > 0) {
      conv::write_record(66, "after");
      expected += "after\r\n";
    }
    conv::close_all_units();
    EXPECT_TRUE(here.read("out") == expected) << here.read("out").substr(0, 200);
    EXPECT_TRUE(here.read("second") == expected);
    struct stat after {};
    ASSERT_EQ(::stat((here / "out").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries_of(here.path()), (std::vector<std::string>{"out", "second"}));
  }
}

// A link whose target path is 4,090 characters long names a file the folder takes: its new
// file, its replacing and its flush are made in that folder, reached one folder at a time
// where its whole path is longer than one call takes.
TEST_F(Units, AnOutputThroughALinkWithALongTargetPathIsReplacedInItsFolder) {
  namespace fs = std::filesystem;
  constexpr int kFolders = 16;                           // 16 * 251 characters with their "/"
  constexpr std::size_t kLinkLength = 4090;
  for (const bool absolute : {true, false}) {
    SCOPED_TRACE(absolute ? "absolute link, a path of 4,090 characters" : "relative link, a whole path beyond 4,096");
    conv_test::TempDir here;
    const int folder = deep_folder(here.path(), kFolders, true);
    ASSERT_GE(folder, 0);
    std::string link;
    if (absolute) link = here.path().string() + "/";
    for (int i = 0; i < kFolders; ++i) link += std::string(250, 'd') + "/";
    ASSERT_LT(link.size(), kLinkLength);
    const std::string name(kLinkLength - link.size(), 't');
    link += name;
    const int old = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::write(old, "old content\r\n", 13), 13);
    ::close(old);
    fs::create_symlink(link, here / "m.v6tqin");

    conv::open_for_writing(66, (here / "m.v6tqin").string());
    conv::write_record(66, "new");
    conv::close_all_units();
    bool only = false;
    EXPECT_EQ(only_file_in(folder, name, only), "new\r\n");
    EXPECT_TRUE(only);
    EXPECT_EQ(fs::read_symlink(here / "m.v6tqin").string(), link);
    ::close(folder);
    // The folders are too deep for the removal of the temporary folder.
    for (int depth = kFolders; depth > 0; --depth) {
      const int parent = deep_folder(here.path(), depth - 1, false);
      const int last = deep_folder(here.path(), depth, false);
      if (depth == kFolders) ::unlinkat(last, name.c_str(), 0);
      ::close(last);
      ::unlinkat(parent, std::string(250, 'd').c_str(), AT_REMOVEDIR);
      ::close(parent);
    }
  }
}

// The replaced file keeps the permissions of the old one, a write-only file included.
TEST_F(Units, TheReplacedFileKeepsTheOldPermissions) {
  namespace fs = std::filesystem;
  for (const fs::perms mode : {fs::perms::owner_write, fs::perms(0640), fs::perms(0755), fs::perms(0604)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    dir.write("out", "old longer content\r\n");
    fs::permissions(dir / "out", mode);
    conv::open_for_writing(61, path("out"));
    conv::write_record(61, "new");
    conv::close_all_units();
    EXPECT_EQ(fs::status(dir / "out").permissions(), mode);
    fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dir.read("out"), "new\r\n");
  }
}

// A read that fails other than at the end of the file is error 39, not an end of file.
TEST_F(Units, AReadThatFailsIsError39) {
  // Reading a process's memory at address 0 fails with an input/output error.
  conv::open_for_reading(14, "/proc/self/mem");
  std::string record;
  try {
    conv::read_record(14, record);
    ADD_FAILURE() << "read";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 39);
    EXPECT_EQ(e.text, "error during read, unit 14, file /proc/self/mem");
  }
}

TEST_F(Units, ExistenceTestIgnoresTrailingBlanksAndOpensNothing) {
  dir.write("m.MMA", "x\n");
  EXPECT_TRUE(conv::file_exists(path("m.MMA") + "    "));
  EXPECT_FALSE(conv::file_exists(path("m.FFA")));
  EXPECT_FALSE(conv::file_exists(""));
}

// A refused open names the unit and the file, and gives the system's reason on the second
// line. "File not found" is for reading: an output in a missing folder, also one named by a
// link into a missing folder, is an open failure. A name that the file system cannot take,
// a name or a folder longer than a folder takes, is refused at the open, before anything is
// made.
TEST_F(Units, FailedOpensNameTheirCause) {
  namespace fs = std::filesystem;
  struct Case {
    std::string name;
    int number;
    bool for_reading;
    std::string reason;
  };
  dir.write("plain", "x\n");
  fs::create_symlink("no/such/folder/out.lst", dir / "dangling.lst");
  const std::string longest_name(255, 'n');
  const Case cases[] = {
      {path("missing.MMA"), 29, true, "No such file or directory"},
      {path("no/such/folder/out.lst"), 30, false, "No such file or directory"},
      {path("dangling.lst"), 30, false, "No such file or directory"},
      {path("plain") + "/below", 30, false, "Not a directory"},  // a file used as a folder
      {dir.path().string(), 30, true, "Is a directory"},         // a folder is no text file
      {path("") + "/", 30, false, "Is a directory"},
      {"   ", 43, false, "No such file or directory"},
      {path(longest_name + "x"), 43, false, "File name too long"},
      {path(longest_name + "x/out.lst"), 43, false, "File name too long"},
      {path(longest_name + "x"), 43, true, "File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const conv::FatalError e = conv_test::caught([&] {
      if (c.for_reading) {
        conv::open_for_reading(14, c.name);
      } else {
        conv::open_for_writing(61, c.name);
      }
    });
    EXPECT_EQ(e.number, c.number);
    const std::string unit = c.for_reading ? "14" : "61";
    EXPECT_NE(e.text.find(", unit " + unit + ", file " + std::string(conv::trim_right(c.name))), std::string::npos)
        << e.text;
    EXPECT_EQ(e.detail, "the system refused the open: " + c.reason);
  }
  EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"dangling.lst", "plain"}));
  // The longest name a folder takes is a name.
  conv::open_for_writing(61, path(longest_name));
  conv::write_record(61, "taken");
  conv::close_all_units();
  EXPECT_EQ(dir.read(longest_name), "taken\r\n");
}

// The wave file is read only: one that vanished between the existence test and the open is
// not found, and nothing is created in its place.
TEST_F(Units, AWaveFileThatVanishedBeforeTheOpenIsNotFoundAndNotCreated) {
  try {
    conv::open_for_reading(33, path("gone.wav"));
    ADD_FAILURE() << "opened";
  } catch (const conv::FatalError& e) {
    EXPECT_EQ(e.number, 29);
    EXPECT_EQ(e.text, "file not found, unit 33, file " + path("gone.wav"));
  }
  EXPECT_FALSE(dir.exists("gone.wav"));
}

}  // namespace
