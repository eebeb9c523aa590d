// Whole runs under faults of the machine, on the BALANCE example: writes that fail (a device
// that is always full, a file-size limit, a disk that fills up), signals that end the run
// while it waits for more of its main-model deck (a FIFO), signals at the normal end, an
// open that waits, standard streams closed at the start, an allocation that fails and too
// little memory even to raise that error. The outputs of an earlier run are present, and
// each case states what becomes of them: an output is replaced whole by what the run wrote,
// or keeps its old content, and nothing else is left in the folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e.hpp"
#include "helpers.hpp"

namespace {

namespace fs = std::filesystem;
using conv_test::ConverterProcess;
using conv_test::crlf;
using conv_test::ProcessSetup;
using conv_test::RunResult;
using conv_test::TempDir;
using Lines = std::vector<std::string>;

const fs::path kModel = fs::path(CONV_SOURCE_DIR) / "examples" / "balance";
const fs::path kExpected = fs::path(CONV_SOURCE_DIR) / "tests" / "expected" / "balance";
const Lines kInputs = {"bal.FFA", "bal.FFO", "bal.MMA", "bal.MMO", "balwave.dat"};
const Lines kOutputs = {"bal.v5tqin", "bal.lst", "bal.v6tqin"};

const std::string kPromptOnly = crlf({" 1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)"});
// The last two records of a listing that ends normally: "(/,9A)" with the end message.
const std::string kListingEnd = crlf({"", "Normal End --- CONV-DRAVOKLINE"});
const std::string kV5FirstLine = "C convert Dravokline -> Tessaquint(V5.**)\r\n";

// Outputs of an earlier run, each longer than what this run writes.
const std::string kOldV5 = crlf(Lines(400, std::string(100, '5')));
const std::string kOldListing = crlf(Lines(40, std::string(100, 'L')));
const std::string kOldV6 = crlf(Lines(400, std::string(100, '6')));

std::string file_bytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The listing of the BALANCE example up to the names of the two decks: what it holds while
// the main-model conversion runs, which adds nothing to it for this model.
std::string listing_up_to_output_names() {
  const std::string listing = file_bytes(kExpected / "bal.lst");
  const std::string last = "   bal.v6tqin\r\n";
  return listing.substr(0, listing.find(last) + last.size());
}

// The listing of the BALANCE example without its end message.
std::string listing_without_end() {
  const std::string listing = file_bytes(kExpected / "bal.lst");
  EXPECT_EQ(listing.substr(listing.size() - kListingEnd.size()), kListingEnd);
  return listing.substr(0, listing.size() - kListingEnd.size());
}

void copy_model(const TempDir& dir) {
  for (const std::string& name : kInputs) fs::copy_file(kModel / name, dir / name);
}

void write_old_outputs(const TempDir& dir) {
  dir.write("bal.v5tqin", kOldV5);
  dir.write("bal.lst", kOldListing);
  dir.write("bal.v6tqin", kOldV6);
}

// Every output holds what the example's run writes.
void expect_new_outputs(const TempDir& dir) {
  for (const std::string& name : kOutputs) {
    EXPECT_TRUE(dir.read(name) == file_bytes(kExpected / name)) << name << " differs from the example's";
  }
}

// The V5 deck holds the records of this run from its first, and nothing of the old deck.
void expect_v5_of_this_run(const std::string& v5) {
  EXPECT_EQ(v5.substr(0, kV5FirstLine.size()), kV5FirstLine);
  EXPECT_EQ(v5.find(std::string(100, '5')), std::string::npos);
}

void expect_old_outputs(const TempDir& dir) {
  EXPECT_EQ(dir.read("bal.v5tqin"), kOldV5);
  EXPECT_EQ(dir.read("bal.lst"), kOldListing);
  EXPECT_EQ(dir.read("bal.v6tqin"), kOldV6);
}

// The folder holds the model's inputs and its three outputs, and nothing else.
// `names` and `more`, sorted.
Lines concat_lines(const Lines& names, const Lines& more) {
  Lines all = names;
  all.insert(all.end(), more.begin(), more.end());
  std::sort(all.begin(), all.end());
  return all;
}

// The names in the folder, sorted; a link is named, not followed.
Lines folder_names(const TempDir& dir) {
  Lines names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void expect_no_other_files(const TempDir& dir, const Lines& inputs = kInputs) {
  EXPECT_EQ(folder_names(dir), concat_lines(inputs, kOutputs));
}

std::string write_error_line(int unit, const std::string& file) {
  return "conv-dravokline: severe (38): error during write, unit " + std::to_string(unit) +
         ", file " + file + "\n";
}

// Preloads `library` into the converter, which acts as `setting` asks.
void preload(ProcessSetup& setup, const char* library, const std::string& setting) {
  setup.preload.push_back(library);
  setup.environment.push_back(setting);
}

// How the outputs' new files are made: as the folder's file system allows (without a name
// where it makes such files), or with their hidden names, as where it makes none.
enum class NewFiles { as_the_folder_allows, named };
const NewFiles kNewFileKinds[] = {NewFiles::as_the_folder_allows, NewFiles::named};

const char* title_of(NewFiles kind) {
  return kind == NewFiles::named ? "new files with hidden names" : "new files as the folder allows";
}

ProcessSetup setup_for(NewFiles kind) {
  ProcessSetup setup;
  if (kind == NewFiles::named) preload(setup, CONV_SYSTEM_CALLS_LIBRARY, "CONV_TEST_NO_UNNAMED_FILES=1");
  return setup;
}

// ---------------------------------------------------------------------------------------
// Writes that fail. The V5 deck (3891 bytes) is written out before the V6 deck (8634 bytes),
// which fails; the V5 deck is then complete and the listing holds everything but the end
// message. A disk that is full for the V6 deck is full for the listing too.

struct WriteFault {
  const char* title;
  void (*arrange)(const TempDir& dir, ProcessSetup& setup);
  std::string err;
  std::string listing;
  bool v6_is_full_device;
};

TEST(RunFaults, AWriteThatFailsKeepsTheOldOutputAndEndsWithError38) {
  const std::string v6_error = write_error_line(66, "bal.v6tqin");
  const std::vector<WriteFault> cases = {
      {"V6 deck linked to /dev/full",
       [](const TempDir& dir, ProcessSetup&) {
         fs::remove(dir / "bal.v6tqin");
         fs::create_symlink("/dev/full", dir / "bal.v6tqin");
       },
       v6_error, listing_without_end(), true},
      {"file-size limit of 6000 bytes, SIGXFSZ ignored",
       [](const TempDir&, ProcessSetup& setup) {
         setup.file_size_limit = 6000;
         setup.ignore_file_size_signal = true;
       },
       v6_error, listing_without_end(), false},
      {"file-size limit of 6000 bytes, SIGXFSZ at its default",
       [](const TempDir&, ProcessSetup& setup) { setup.file_size_limit = 6000; }, v6_error,
       listing_without_end(), false},
      {"disk full after 6000 bytes",
       [](const TempDir&, ProcessSetup& setup) {
         preload(setup, CONV_FULL_DISK_LIBRARY, "CONV_TEST_DISK_BYTES=6000");
       },
       v6_error + write_error_line(62, "bal.lst"), kOldListing, false},
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const WriteFault& c : cases) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      copy_model(dir);
      write_old_outputs(dir);
      ProcessSetup setup = setup_for(kind);
      c.arrange(dir, setup);
      ConverterProcess process(dir.path(), {"1"}, setup);
      process.write_input("bal.MMA\n");
      const RunResult run = process.finish();

      EXPECT_EQ(run.status, 38);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, kPromptOnly);
      EXPECT_EQ(dir.read("bal.v5tqin"), file_bytes(kExpected / "bal.v5tqin"));
      EXPECT_EQ(dir.read("bal.lst"), c.listing);
      if (c.v6_is_full_device) {
        EXPECT_EQ(fs::read_symlink(dir / "bal.v6tqin"), "/dev/full");
      } else {
        EXPECT_EQ(dir.read("bal.v6tqin"), kOldV6);
      }
      expect_no_other_files(dir);
    }
  }
}

// ---------------------------------------------------------------------------------------
// A main-model deck whose decks outgrow the writers' buffers while it is read.

constexpr int kManyNodes = 4000;
constexpr int kNodesBeforeTheWait = 3000;

// The node card of node i of the added nodes, and the lines it gives: V5 "(I5,2F10.4,I5,
// F10.4)" and V6 "(I8,2F16.7,2I8)" with the V6 code 0 of code digit 0.
std::string node_card(int i) { return std::to_string(i) + "  " + std::to_string(i) + ".0  0.0  0  0.0"; }
std::string v5_node_line(int i) {
  std::ostringstream s;
  s << std::setw(5) << i << std::setw(5) << i << ".0000    0.0000    0    0.0000";
  return s.str();
}
std::string v6_node_line(int i) {
  std::ostringstream s;
  s << std::setw(8) << i << std::setw(8) << i << ".0000000       0.0000000       0       0";
  return s.str();
}

// The example's main-model deck with kManyNodes node cards (nodes 17 on join no element), up
// to the card of node `last`.
std::string deck_with_many_nodes(int last) {
  std::istringstream in(file_bytes(kModel / "bal.MMA"));
  std::string deck, line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == 12) {
      // Count card A: the sixth value is the number of nodes.
      const std::string nodes = "  16  ";
      line.replace(line.find(nodes), nodes.size(), "  " + std::to_string(kManyNodes) + "  ");
    }
    deck += line + "\n";
  }
  for (int i = 17; i <= last; ++i) deck += node_card(i) + "\n";
  return deck;
}

// The V6 deck's buffer fills while the node cards are read, and the write out fails there:
// on /dev/full, or into a FIFO whose reader has taken a few bytes and gone. The V5 deck
// holds the records written until then, the listing its lines.
TEST(RunFaults, AWriteThatFailsDuringTheRunEndsItThere) {
  struct DuringRunFault {
    const char* title;
    bool fifo;  // a FIFO whose reader quits, else a link to /dev/full
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const DuringRunFault& c : {DuringRunFault{"V6 deck linked to /dev/full", false},
                                    DuringRunFault{"V6 deck a FIFO whose reader quits", true}}) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      copy_model(dir);
      write_old_outputs(dir);
      dir.write("bal.MMA", deck_with_many_nodes(kManyNodes));
      fs::remove(dir / "bal.v6tqin");
      std::thread reader;
      if (c.fifo) {
        ASSERT_EQ(::mkfifo((dir / "bal.v6tqin").c_str(), 0644), 0);
        reader = std::thread([fifo = dir / "bal.v6tqin"] {
          const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
          char bytes[10];
          if (fd >= 0 && ::read(fd, bytes, sizeof bytes) >= 0) ::close(fd);
        });
      } else {
        fs::create_symlink("/dev/full", dir / "bal.v6tqin");
      }
      ConverterProcess process(dir.path(), {"1"}, setup_for(kind));
      process.write_input("bal.MMA\n");
      const RunResult run = process.finish();
      if (reader.joinable()) reader.join();

      EXPECT_EQ(run.status, 38);
      EXPECT_EQ(run.err, write_error_line(66, "bal.v6tqin"));
      EXPECT_EQ(run.out, kPromptOnly);
      EXPECT_EQ(dir.read("bal.lst"), listing_up_to_output_names());
      const std::string v5 = dir.read("bal.v5tqin");
      expect_v5_of_this_run(v5);
      // Not all node lines: the run ended before its last node.
      EXPECT_EQ(v5.find(v5_node_line(kManyNodes)), std::string::npos);
      expect_no_other_files(dir);
    }
  }
}

// The console's reader goes away once it has the prompt (as `| head -c 56` does): the next
// console line is the write error of unit 6. At the end message every output is already
// replaced; at the missing-wave-file box, which goes to the console before the listing, the
// outputs hold what the run wrote up to there.
TEST(RunFaults, AConsoleWhoseReaderHasGoneIsTheWriteErrorOfUnit6) {
  struct ConsoleCase {
    const char* title;
    bool wave_file_missing;
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const ConsoleCase& c : {ConsoleCase{"at the end message", false},
                                 ConsoleCase{"at the missing-wave-file box", true}}) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      copy_model(dir);
      write_old_outputs(dir);
      if (c.wave_file_missing) fs::remove(dir / "balwave.dat");
      ProcessSetup setup = setup_for(kind);
      setup.console_bytes = static_cast<long long>(kPromptOnly.size());
      ConverterProcess process(dir.path(), {"1"}, setup);
      process.write_input("bal.MMA\n");
      const RunResult run = process.finish();

      EXPECT_EQ(run.status, 38);
      EXPECT_EQ(run.err, write_error_line(6, "stdout"));
      EXPECT_EQ(run.out, kPromptOnly);
      if (c.wave_file_missing) {
        EXPECT_EQ(dir.read("bal.lst"), listing_up_to_output_names());
        expect_v5_of_this_run(dir.read("bal.v5tqin"));
        Lines present = kInputs;
        std::erase(present, "balwave.dat");
        expect_no_other_files(dir, present);
      } else {
        expect_new_outputs(dir);
        expect_no_other_files(dir);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Signals while the converter waits for the rest of its main-model deck, a FIFO: by then
// both decks hold more than a buffer's worth of records.

// Opens the FIFO for writing once the converter has opened it for reading.
int open_fifo_for_writing(const fs::path& fifo) {
  for (int attempt = 0; attempt < 2000; ++attempt) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::fcntl(fd, F_SETFL, 0);
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// Writes `text` to the FIFO and waits until the converter has taken all of it.
void feed_fifo(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
  for (int attempt = 0; attempt < 2000; ++attempt) {
    int unread = 0;
    if (::ioctl(fd, FIONREAD, &unread) != 0 || unread == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct SignalCase {
  const char* title;
  int signal;
  int status;          // exit status, or 128 + the signal that ended the process
  int end_signal;      // the signal that ended the process, 0 when it exited
  std::string err;
  bool outputs_written;  // written out and closed, or left as they were
};

// The example with its old outputs in `dir`, its main-model deck a FIFO that receives the
// first kNodesBeforeTheWait node cards; `signal` comes once the converter waits for more.
RunResult signal_while_waiting(const TempDir& dir, int signal, const ProcessSetup& setup) {
  copy_model(dir);
  write_old_outputs(dir);
  fs::remove(dir / "bal.MMA");
  EXPECT_EQ(::mkfifo((dir / "bal.MMA").c_str(), 0644), 0);
  ConverterProcess process(dir.path(), {"1"}, setup);
  process.write_input("bal.MMA\n");
  const int fifo = open_fifo_for_writing(dir / "bal.MMA");
  EXPECT_GE(fifo, 0);
  feed_fifo(fifo, deck_with_many_nodes(kNodesBeforeTheWait));
  EXPECT_TRUE(process.wait_until_asleep());
  process.send_signal(signal);
  const RunResult run = process.finish();
  ::close(fifo);
  return run;
}

TEST(RunSignals, WhileTheRunWaitsForItsDeck) {
  const std::vector<SignalCase> cases = {
      {"SIGTERM: the new files are removed, the old outputs stay", SIGTERM, 128 + SIGTERM, SIGTERM, "",
       false},
      {"SIGKILL: the old outputs stay", SIGKILL, 128 + SIGKILL, SIGKILL, "", false},
      {"SIGQUIT: as SIGTERM", SIGQUIT, 128 + SIGQUIT, SIGQUIT, "", false},
      {"SIGUSR1: as SIGTERM", SIGUSR1, 128 + SIGUSR1, SIGUSR1, "", false},
      // Sent by another process before the normal end, a fault signal ends the run as a
      // fault of its own does.
      {"SIGSEGV sent: as SIGTERM", SIGSEGV, 128 + SIGSEGV, SIGSEGV, "", false},
      {"SIGABRT sent: as SIGTERM", SIGABRT, 128 + SIGABRT, SIGABRT, "", false},
      {"SIGHUP: the window-CLOSE event", SIGHUP, 2, 0,
       "conv-dravokline: error (200): program aborting due to window-CLOSE event\n", true},
      {"SIGINT: the control-C event", SIGINT, 130, 0,
       "conv-dravokline: error (200): program aborting due to control-C event\n", true},
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const SignalCase& c : cases) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      const RunResult run = signal_while_waiting(dir, c.signal, setup_for(kind));

      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.end_signal, c.end_signal);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, kPromptOnly);
      if (c.outputs_written) {
        // Every record written so far, up to the last node read, and nothing of the old files.
        EXPECT_EQ(dir.read("bal.lst"), listing_up_to_output_names());
        const std::string v5 = dir.read("bal.v5tqin");
        const std::string v6 = dir.read("bal.v6tqin");
        expect_v5_of_this_run(v5);
        const std::string v5_end = v5_node_line(kNodesBeforeTheWait) + "\r\n";
        const std::string v6_end = v6_node_line(kNodesBeforeTheWait) + "\r\n";
        ASSERT_GT(v5.size(), v5_end.size());
        ASSERT_GT(v6.size(), v6_end.size());
        EXPECT_EQ(v5.substr(v5.size() - v5_end.size()), v5_end);
        EXPECT_EQ(v6.substr(v6.size() - v6_end.size()), v6_end);
        EXPECT_EQ(v6.find(std::string(100, '6')), std::string::npos);
      } else {
        expect_old_outputs(dir);
      }
      // A killed run cannot remove the new files that have names.
      if (c.signal != SIGKILL) expect_no_other_files(dir);
    }
  }
}

// Where the folder's file system makes files without a name, the new files have none until
// they replace their outputs, so a run killed outright leaves nothing behind.
TEST(RunSignals, AKilledRunLeavesNoFileWhereTheFolderTakesUnnamedFiles) {
  TempDir dir;
  if (!conv_test::takes_unnamed_files(dir.path())) {
    GTEST_SKIP() << "the file system of " << dir.path() << " makes no file without a name (O_TMPFILE)";
  }
  const RunResult run = signal_while_waiting(dir, SIGKILL, ProcessSetup{});
  EXPECT_EQ(run.end_signal, SIGKILL);
  expect_old_outputs(dir);
  expect_no_other_files(dir);
}

// The interrupt key pressed a moment before the read at the prompt blocks, and then the end
// of standard input: the read comes back without data, and the run ends as the interrupt.
TEST(RunSignals, AnInterruptJustBeforeTheEndOfInputAtThePromptIsTheInterrupt) {
  TempDir dir;
  copy_model(dir);
  ProcessSetup setup;
  preload(setup, CONV_SYSTEM_CALLS_LIBRARY, "CONV_TEST_INTERRUPT_BEFORE_READ=1");
  ConverterProcess process(dir.path(), {"1"}, setup);
  EXPECT_TRUE(process.wait_until_asleep());
  const RunResult run = process.finish();

  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.err, "conv-dravokline: error (200): program aborting due to control-C event\n");
  EXPECT_EQ(run.out, kPromptOnly);
  EXPECT_EQ(folder_names(dir), kInputs);
}

// An interrupt that comes while an open waits for the other end of a FIFO ends the run as
// the interrupt; no file is left half made.
TEST(RunSignals, AnInterruptWhileAnOpenWaitsIsTheInterrupt) {
  struct WaitingOpen {
    const char* title;
    std::string fifo;          // the file that is a FIFO without partner
    std::size_t files_open;    // the outputs' new files and the inputs opened before it
  };
  const std::vector<WaitingOpen> cases = {
      {"the V6 deck, waiting for a reader", "bal.v6tqin", 2},
      {"the main-model deck, waiting for a writer", "bal.MMA", 5},
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const WaitingOpen& c : cases) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      copy_model(dir);
      write_old_outputs(dir);
      fs::remove(dir / c.fifo);
      ASSERT_EQ(::mkfifo((dir / c.fifo).c_str(), 0644), 0);
      ConverterProcess process(dir.path(), {"1"}, setup_for(kind));
      process.write_input("bal.MMA\n");
      EXPECT_TRUE(process.wait_for_open_files(dir.path(), c.files_open));
      EXPECT_TRUE(process.wait_until_asleep());
      process.send_signal(SIGINT);
      const RunResult run = process.finish();

      EXPECT_EQ(run.status, 130);
      EXPECT_EQ(run.err, "conv-dravokline: error (200): program aborting due to control-C event\n");
      EXPECT_EQ(run.out, kPromptOnly);
      EXPECT_EQ(fs::status(dir / c.fifo).type(), fs::file_type::fifo);
      EXPECT_EQ(dir.read("bal.v5tqin"), kOldV5);
      expect_no_other_files(dir);
    }
  }
}

// ---------------------------------------------------------------------------------------
// The ends of a run. A replaced output's folder is flushed right after the rename, at every
// end, so that the new names outlive a crash of the machine before the end message shows
// it on the console.

TEST(RunEnds, EveryReplacedOutputsFolderIsFlushedAfterItsRename) {
  struct EndCase {
    const char* title;
    bool v6_full;  // the V6 deck on /dev/full: the write error at the normal end
    int status;
    Lines calls;  // the renames, folder flushes and console writes, one line for a run of writes
  };
  const std::vector<EndCase> cases = {
      {"the normal end", false, 0,
       {"console", "rename bal.v5tqin", "flush folder", "rename bal.v6tqin", "flush folder", "rename bal.lst",
        "flush folder", "console"}},
      {"the write error of the V6 deck", true, 38,
       {"console", "rename bal.v5tqin", "flush folder", "rename bal.lst", "flush folder"}},
  };
  for (const NewFiles kind : kNewFileKinds) {
    for (const EndCase& c : cases) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      TempDir log_dir;
      copy_model(dir);
      write_old_outputs(dir);
      if (c.v6_full) {
        fs::remove(dir / "bal.v6tqin");
        fs::create_symlink("/dev/full", dir / "bal.v6tqin");
      }
      ProcessSetup setup = setup_for(kind);
      preload(setup, CONV_SYSTEM_CALLS_LIBRARY, "CONV_TEST_FILE_CALLS=" + (log_dir / "calls").string());
      ConverterProcess process(dir.path(), {"1"}, setup);
      process.write_input("bal.MMA\n");
      const RunResult run = process.finish();

      EXPECT_EQ(run.status, c.status);
      Lines calls;
      std::istringstream log(log_dir.read("calls"));
      for (std::string line; std::getline(log, line);) {
        if (calls.empty() || line != "console" || calls.back() != "console") calls.push_back(line);
      }
      EXPECT_EQ(calls, c.calls);
    }
  }
}

// The normal end is one step: once it replaces the outputs, the interrupt key, the closing
// of the window, a request to terminate and a fault signal that another process sends wait
// until the run has ended as the normal end. The V6 deck is a FIFO of one page whose reader
// waits, so the run stops while it writes it out at the normal end, after the V5 deck has
// been replaced; a fault signal is handled there, and the write goes on.
TEST(RunEnds, ASignalDuringTheNormalEndWaitsUntilItHasEnded) {
  for (const int signal : {SIGINT, SIGHUP, SIGTERM, SIGSEGV, SIGBUS}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    copy_model(dir);
    write_old_outputs(dir);
    fs::remove(dir / "bal.v6tqin");
    ASSERT_EQ(::mkfifo((dir / "bal.v6tqin").c_str(), 0644), 0);
    const int reader = ::open((dir / "bal.v6tqin").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
    ConverterProcess process(dir.path(), {"1"});
    process.write_input("bal.MMA\n");
    int held = 0;
    for (int attempt = 0; attempt < 2000 && held < 4096; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (::ioctl(reader, FIONREAD, &held) != 0) break;
    }
    ASSERT_EQ(held, 4096);
    EXPECT_TRUE(process.wait_until_asleep());
    EXPECT_EQ(dir.read("bal.v5tqin"), file_bytes(kExpected / "bal.v5tqin"));
    process.send_signal(signal);
    ::fcntl(reader, F_SETFL, 0);
    std::string v6;
    char bytes[4096];
    for (ssize_t n; (n = ::read(reader, bytes, sizeof bytes)) > 0;) {
      v6.append(bytes, static_cast<std::size_t>(n));
    }
    ::close(reader);
    const RunResult run = process.finish();

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kPromptOnly + crlf({" Normal End --- CONV-DRAVOKLINE"}));
    EXPECT_TRUE(v6 == file_bytes(kExpected / "bal.v6tqin"));
    EXPECT_EQ(dir.read("bal.lst"), file_bytes(kExpected / "bal.lst"));
    expect_no_other_files(dir);
  }
}

// A fault signal at the normal end, just before the V6 deck's new file replaces the old deck
// (the V5 deck is replaced by then). Sent by another process, in any of the ways a process
// sends a signal, it waits as the other ending signals do: the run ends as the normal end.
// A fault of the run's own, from the processor or raised by the run itself, ends it at
// once: the V5 deck is the new one, the listing and the V6 deck keep their old content, and
// no new file is left behind.
TEST(RunEnds, AFaultSignalDuringTheNormalEnd) {
  struct FaultCase {
    std::string title;
    std::string fault;  // what comes before the rename, as the system-calls library takes it
    int end_signal;     // the signal that ends the run; 0: the normal end
  };
  std::vector<FaultCase> cases;
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    const std::string name = std::string("SIG") + ::sigabbrev_np(signal);
    cases.push_back({name + " sent with kill", "kill " + std::to_string(signal), 0});
  }
  cases.push_back({"SIGSEGV sent with sigqueue", "sigqueue " + std::to_string(SIGSEGV), 0});
  cases.push_back({"SIGABRT sent with tgkill", "tgkill " + std::to_string(SIGABRT), 0});
  cases.push_back({"the run's own SIGSEGV: a read through a null pointer", "null-read", SIGSEGV});
  cases.push_back({"the run's own SIGABRT: abort", "abort", SIGABRT});
  for (const NewFiles kind : kNewFileKinds) {
    for (const FaultCase& c : cases) {
      SCOPED_TRACE(std::string(title_of(kind)) + ": " + c.title);
      TempDir dir;
      copy_model(dir);
      write_old_outputs(dir);
      ProcessSetup setup = setup_for(kind);
      preload(setup, CONV_SYSTEM_CALLS_LIBRARY, "CONV_TEST_FAULT_AT_RENAME=bal.v6tqin " + c.fault);
      ConverterProcess process(dir.path(), {"1"}, setup);
      process.write_input("bal.MMA\n");
      const RunResult run = process.finish();

      EXPECT_EQ(run.end_signal, c.end_signal);
      EXPECT_EQ(run.err, "");
      if (c.end_signal == 0) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, kPromptOnly + crlf({" Normal End --- CONV-DRAVOKLINE"}));
        expect_new_outputs(dir);
      } else {
        EXPECT_EQ(run.status, 128 + c.end_signal);
        EXPECT_EQ(run.out, kPromptOnly);
        EXPECT_EQ(dir.read("bal.v5tqin"), file_bytes(kExpected / "bal.v5tqin"));
        EXPECT_EQ(dir.read("bal.lst"), kOldListing);
        EXPECT_EQ(dir.read("bal.v6tqin"), kOldV6);
      }
      expect_no_other_files(dir);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Outputs that replacing cannot serve are written in place: an old output with a second
// name (a hard link), and the old outputs of a folder that takes no new file (the run's user
// may not write in it) while the outputs themselves may be written. Each such output is the
// same file after the run and holds exactly the new deck; a missing output cannot be made
// in such a folder.

// The user the converter runs as to lack the right to write in `dir`: the test's own (-1),
// or "nobody" when the test runs as root, which has every right. False when that user
// cannot run the converter in `dir`.
bool user_without_write_right(const TempDir& dir, int& user) {
  user = -1;
  if (::geteuid() != 0) return true;
  constexpr int kNobody = 65534;
  const pid_t child = ::fork();
  if (child == 0) {
    const bool may = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
                     ::access(CONV_BINARY, X_OK) == 0 && ::access(dir.path().c_str(), R_OK | X_OK) == 0;
    ::_exit(may ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return false;
  }
  user = kNobody;
  return true;
}

ino_t inode_of(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(RunInPlace, AnOutputWithASecondHardLinkKeepsBothNames) {
  TempDir dir;
  copy_model(dir);
  write_old_outputs(dir);
  fs::create_hard_link(dir / "bal.v6tqin", dir / "bal.v6tqin.kept");
  const ino_t before = inode_of(dir / "bal.v6tqin");
  const RunResult run = conv_test::run_converter(dir.path(), "bal.MMA\n", {"1"});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  expect_new_outputs(dir);
  EXPECT_TRUE(dir.read("bal.v6tqin.kept") == file_bytes(kExpected / "bal.v6tqin"));
  EXPECT_EQ(inode_of(dir / "bal.v6tqin"), before);
  expect_no_other_files(dir, concat_lines(kInputs, {"bal.v6tqin.kept"}));
}

TEST(RunInPlace, TheOutputsOfAFolderWithoutWritePermission) {
  struct FolderCase {
    const char* title;
    fs::perms folder;  // the folder's permissions while the converter runs
    bool listing_missing;
    int status;
    std::string err;
  };
  // In a folder with the sticky bit, such as /tmp, a user may make new files but may not
  // rename one over a file of another user.
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
  const std::vector<FolderCase> cases = {
      {"every old output may be written: all three in place", fs::perms(0555), false, 0, ""},
      {"no old listing: it cannot be made", fs::perms(0555), true, 9,
       "conv-dravokline: severe (9): permission to access file denied, unit 62, file bal.lst\n"
       "conv-dravokline: the system refused the open: Permission denied\n"},
      {"a sticky folder, old outputs of another user: all three in place", sticky, false, 0, ""},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    ProcessSetup setup;
    if (!user_without_write_right(dir, setup.user)) {
      GTEST_SKIP() << "runs as root and cannot run the converter as a user without rights";
    }
    if (c.folder == sticky && setup.user == -1) {
      // The test's own user owns the folder and the old outputs, and may replace them.
      std::cout << "passed over, needs a run as root: " << c.title << "\n";
      continue;
    }
    copy_model(dir);
    write_old_outputs(dir);
    if (c.listing_missing) fs::remove(dir / "bal.lst");
    std::vector<ino_t> before;
    for (const std::string& name : kOutputs) {
      if (dir.exists(name)) fs::permissions(dir / name, fs::perms(0666));
      before.push_back(inode_of(dir / name));
    }
    fs::permissions(dir.path(), c.folder);
    ConverterProcess process(dir.path(), {"1"}, setup);
    process.write_input("bal.MMA\n");
    const RunResult run = process.finish();
    fs::permissions(dir.path(), fs::perms(0700));

    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.listing_missing) {
      // The V5 deck, opened in place before, received no record.
      EXPECT_EQ(dir.read("bal.v5tqin"), kOldV5);
      EXPECT_EQ(dir.read("bal.v6tqin"), kOldV6);
      EXPECT_EQ(folder_names(dir), concat_lines(kInputs, {"bal.v5tqin", "bal.v6tqin"}));
      continue;
    }
    for (std::size_t i = 0; i < kOutputs.size(); ++i) {
      EXPECT_TRUE(dir.read(kOutputs[i]) == file_bytes(kExpected / kOutputs[i])) << kOutputs[i];
      EXPECT_EQ(inode_of(dir / kOutputs[i]), before[i]) << kOutputs[i];
    }
    expect_no_other_files(dir);
  }
}

// ---------------------------------------------------------------------------------------
// Standard streams closed at the start: they are opened on /dev/null, so no file of the run
// takes their place and receives the console's lines or a diagnostic.

TEST(RunStreams, AClosedStandardStreamTakesNoOutput) {
  struct ClosedStream {
    const char* title;
    int stream;
    const char* missing;    // an input removed (empty: none)
    const char* folder;     // an input replaced by a folder (empty: none)
    int status;
    std::string out;
    std::string err;
    std::string listing;
  };
  const std::string head = crlf({"", "INPUT FILE FOR Dravokline : ( BALANCE )", "", "   bal.FFA"});
  const std::string box = crlf(conv_test::message_box(
      {"    ERROR... Input-data file (bal.FFA) is not exist !"}, conv_test::kStopNote));
  const std::vector<ClosedStream> cases = {
      {"standard output closed, missing deck", 1, "bal.FFA", "", 1, "", "", head + box},
      {"standard error closed, a folder for the main-model companion file", 2, "", "bal.MMO", 30,
       kPromptOnly, "", head + crlf({"   bal.FFO", "   bal.MMA", "   bal.MMO"})},
      {"standard input closed: the end of the input at the prompt", 0, "", "", 24, kPromptOnly,
       "conv-dravokline: severe (24): end-of-file during read, unit 5, file stdin\n"
       "conv-dravokline: at the end of stdin, which has no line\n",
       ""},
  };
  for (const ClosedStream& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    copy_model(dir);
    if (*c.missing != '\0') fs::remove(dir / c.missing);
    if (*c.folder != '\0') {
      fs::remove(dir / c.folder);
      fs::create_directory(dir / c.folder);
    }
    ProcessSetup setup;
    setup.closed_stream = c.stream;
    ConverterProcess process(dir.path(), {"1"}, setup);
    process.write_input("bal.MMA\n");
    const RunResult run = process.finish();

    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    if (c.stream == 0) {
      EXPECT_FALSE(dir.exists("bal.lst"));
      continue;
    }
    EXPECT_EQ(dir.read("bal.lst"), c.listing);
    // Created, and never written.
    EXPECT_EQ(dir.read("bal.v5tqin"), "");
    EXPECT_EQ(dir.read("bal.v6tqin"), "");
  }
}

// ---------------------------------------------------------------------------------------
// Records longer than the converter reads: a deck that is /dev/zero, or that holds a line of
// 2 GB without a line end (a file with a hole), ends the run with the read error at its
// first record; the outputs hold what was written before it.

TEST(RunMemory, ARecordLongerThanTheConverterReadsIsError39) {
  struct LongRecord {
    const char* title;
    const char* deck;
    int unit;
    bool device;  // a link to /dev/zero, else a file of 2 GB
  };
  const std::vector<LongRecord> cases = {
      {"free-field deck linked to /dev/zero", "bal.FFA", 11, true},
      {"main-model deck of one line of 2 GB", "bal.MMA", 14, false},
  };
  for (const LongRecord& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    copy_model(dir);
    write_old_outputs(dir);
    fs::remove(dir / c.deck);
    if (c.device) {
      fs::create_symlink("/dev/zero", dir / c.deck);
    } else {
      dir.write(c.deck, "");
      fs::resize_file(dir / c.deck, 2LL << 30);
    }
    const RunResult run = conv_test::run_converter(dir.path(), "bal.MMA\n", {"1"});

    EXPECT_EQ(run.status, 39);
    EXPECT_EQ(run.err, "conv-dravokline: severe (39): error during read, unit " + std::to_string(c.unit) +
                           ", file " + c.deck +
                           "\nconv-dravokline: the record is longer than the 16777216 characters the "
                           "converter reads\n");
    EXPECT_EQ(run.out, kPromptOnly);
    EXPECT_EQ(dir.read("bal.lst"), listing_up_to_output_names());
    expect_no_other_files(dir);
  }
}

// ---------------------------------------------------------------------------------------
// Allocations that fail end the run with error 41 and this line.

const std::string kNoMemoryLine = "conv-dravokline: severe (41): insufficient virtual memory\n";

// An allocation that fails: the free-field deck's first record is longer than a buffer,
// and the room for a long record does not fit into the address space the run is left once
// it waits at the prompt.

TEST(RunMemory, AFailedAllocationIsError41AndEveryUnitIsClosed) {
  if (conv_test::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
  }
  TempDir dir;
  copy_model(dir);
  write_old_outputs(dir);
  fs::resize_file(dir / "bal.FFA", 0);
  fs::resize_file(dir / "bal.FFA", 1LL << 30);
  ConverterProcess process(dir.path(), {"1"});
  ASSERT_TRUE(process.wait_until_asleep());
  // The room for a long record takes 16 MiB.
  process.limit_address_space(process.address_space() + (8LL << 20));
  process.write_input("bal.MMA\n");
  const RunResult run = process.finish();

  EXPECT_EQ(run.status, 41);
  EXPECT_EQ(run.err, kNoMemoryLine);
  EXPECT_EQ(run.out, kPromptOnly);
  EXPECT_EQ(dir.read("bal.lst"), listing_up_to_output_names());
  EXPECT_EQ(dir.read("bal.v5tqin"), kOldV5);
  EXPECT_EQ(dir.read("bal.v6tqin"), kOldV6);
  expect_no_other_files(dir);
}

// Too little memory even to raise the out-of-memory error. The C++ runtime takes, when the
// program starts, an emergency reserve to throw its exceptions from when memory runs short;
// a run started with less memory than that reserve needs has none, and its first
// allocation that fails finds no memory even to throw std::bad_alloc. The run still ends
// with error 41 and its one line, and leaves no file behind.

// Every allocation fails from the start: the tables are taken before the prompt, so the run
// ends there, and the old outputs stay as they were.
TEST(RunMemory, NoMemoryEvenToThrowIsError41) {
  if (conv_test::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer's allocator cannot be replaced by a preloaded one";
  }
  TempDir dir;
  copy_model(dir);
  write_old_outputs(dir);
  ProcessSetup setup;
  setup.preload.push_back(CONV_NO_MEMORY_LIBRARY);
  ConverterProcess process(dir.path(), {"1"}, setup);
  process.write_input("bal.MMA\n");
  const RunResult run = process.finish();

  EXPECT_EQ(run.status, 41);
  EXPECT_EQ(run.err, kNoMemoryLine);
  EXPECT_EQ(run.out, "");
  expect_old_outputs(dir);
  expect_no_other_files(dir);
}

// The example converted in `dir`, with its old outputs present, under an address-space limit
// of `limit` bytes.
RunResult run_under_address_space(const TempDir& dir, long long limit) {
  copy_model(dir);
  write_old_outputs(dir);
  ProcessSetup setup;
  setup.address_space_limit = limit;
  ConverterProcess process(dir.path(), {"1"}, setup);
  process.write_input("bal.MMA\n");
  return process.finish();
}

// The status of the example's run under an address-space limit of `limit` bytes.
int status_under_address_space(long long limit) {
  TempDir dir;
  return run_under_address_space(dir, limit).status;
}

// Whether `output` is `expected` up to some record: all of it, or none, or its first records
// (the last record may be one the run stepped back over, to be written again).
bool is_beginning_of(const std::string& output, const std::string& expected) {
  if (expected.compare(0, output.size(), output) == 0) return true;
  const std::size_t last_end = output.rfind("\r\n", output.size() < 3 ? 0 : output.size() - 3);
  const std::size_t kept = last_end == std::string::npos ? 0 : last_end + 2;
  return expected.compare(0, kept, output, 0, kept) == 0;
}

// A run under a limit ends as the normal end, with the example's outputs, or with error 41:
// its one line, the prompt at most on the console, each output replaced by a beginning of the
// example's or left as it was; never by a signal, and no file is left behind.
void expect_normal_end_or_41(const TempDir& dir, const RunResult& run) {
  EXPECT_EQ(run.end_signal, 0);
  if (run.status == 0) {
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kPromptOnly + crlf({" Normal End --- CONV-DRAVOKLINE"}));
    expect_new_outputs(dir);
  } else {
    EXPECT_EQ(run.status, 41);
    EXPECT_EQ(run.err, kNoMemoryLine);
    EXPECT_TRUE(run.out.empty() || run.out == kPromptOnly) << run.out;
    for (const auto& [name, old] : {std::pair{"bal.v5tqin", kOldV5}, std::pair{"bal.lst", kOldListing},
                                    std::pair{"bal.v6tqin", kOldV6}}) {
      const std::string output = dir.read(name);
      EXPECT_TRUE(output == old || is_beginning_of(output, file_bytes(kExpected / name))) << name;
    }
  }
  expect_no_other_files(dir);
}

// Every limit from the lowest at which the converter loads (below it the dynamic loader ends
// the process with status 127) up to one at which the example converts, in steps of two
// pages: the lowest is too little even to throw, the highest enough for the whole run. The
// limits are found by trying, for they depend on the machine's libraries.
TEST(RunMemory, EveryAddressSpaceLimitThatLetsTheConverterLoadEndsWith0Or41) {
  if (conv_test::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer needs more address space than the limits leave";
  }
  constexpr long long kPage = 4096;
  constexpr long long kMiB = 1LL << 20;
  constexpr int kLoaderFailed = 127;
  // A limit enough for the whole run.
  long long enough = 16 * kMiB;
  while (status_under_address_space(enough) != 0) {
    enough *= 2;
    ASSERT_LE(enough, 1024 * kMiB) << "the example does not convert under any limit tried";
  }
  // A limit at which the loader fails, one MiB at a time down, so that none is too low even
  // for the process image (which ends it by SIGSEGV).
  long long loader_fails = enough;
  do {
    loader_fails -= kMiB;
    ASSERT_GT(loader_fails, 0) << "no limit found at which the loader fails";
  } while (status_under_address_space(loader_fails) != kLoaderFailed);
  // The lowest limit at which the converter loads, to a page.
  long long lowest = loader_fails + kMiB;
  while (lowest - loader_fails > kPage) {
    const long long middle = (loader_fails + lowest) / 2 / kPage * kPage;
    (status_under_address_space(middle) == kLoaderFailed ? loader_fails : lowest) = middle;
  }

  bool converted = false;
  for (long long limit = lowest; !converted && limit <= enough; limit += 2 * kPage) {
    SCOPED_TRACE("address-space limit of " + std::to_string(limit / 1024) + " KiB");
    TempDir dir;
    const RunResult run = run_under_address_space(dir, limit);
    if (limit == lowest) {
      EXPECT_EQ(run.status, 41) << "the lowest limit at which the converter loads";
    }
    expect_normal_end_or_41(dir, run);
    converted = run.status == 0;
  }
}

}  // namespace
