// Helpers for end-to-end tests: a temporary model folder, the real converter binary run in
// it with the deck name on standard input, and byte-exact reads of what it left.
#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace conv_test {

struct RunResult {
  int status = -1;       // exit status (128 + signal when killed by a signal)
  std::string out;       // standard output, bytes
  std::string err;       // standard error, bytes
  int end_signal = 0;    // the signal that ended the process; 0 when it exited
  bool timed_out = false;  // ended by the test after waiting a minute
};

// A fresh, empty folder under the system's temporary folder, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `content` byte for byte into the file `name` of this folder.
  void write(const std::string& name, const std::string& content) const;
  // The bytes of the file `name` of this folder; "<missing>" when it does not exist.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Copies the example model examples/<folder> (the decks, companion files and wave file) into
// `dir`.
void copy_example(const TempDir& dir, const std::string& folder);

// Runs the converter with `args` in folder `dir`, feeding `input` to standard input.
RunResult run_converter(const std::filesystem::path& dir, const std::string& input,
                        const std::vector<std::string>& args = {});

// Copies examples/<folder> into `dir` and converts it there as the examples are run: with the
// argument 1, typing "<base>.MMA" at the prompt.
RunResult run_example(const TempDir& dir, const std::string& folder, const std::string& base);

// Whether the file system of `folder` makes files without a name in it (O_TMPFILE).
bool takes_unnamed_files(const std::filesystem::path& folder);

// What the converter's process gets besides its folder, arguments and standard input.
struct ProcessSetup {
  std::vector<std::string> environment;  // NAME=value, added to the test's environment
  std::vector<std::string> preload;      // libraries preloaded into the converter
  long long file_size_limit = -1;        // bytes a file may grow to; -1: no limit set
  long long address_space_limit = -1;    // bytes of address space; -1: no limit set
  bool ignore_file_size_signal = false;  // SIGXFSZ ignored: a write past the limit fails
  int closed_stream = -1;                // 0, 1 or 2: that standard stream starts closed
  int user = -1;  // the user (and group) the converter runs as; -1: the test's own
  // Standard output is read up to this many bytes, and then its reader goes away (as
  // `| head -c N` does) before the constructor returns; -1: read to the end.
  long long console_bytes = -1;
};

// The converter running in a folder, its standard streams on pipes, for tests that act on
// it while it runs (signals, files that make it wait).
class ConverterProcess {
 public:
  ConverterProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const ProcessSetup& setup = {});
  ~ConverterProcess();
  ConverterProcess(const ConverterProcess&) = delete;
  ConverterProcess& operator=(const ConverterProcess&) = delete;

  // Writes to standard input (nothing more once the converter has ended).
  void write_input(const std::string& text);
  void send_signal(int signal);
  // Waits until the converter (not the test's copy that starts it) sleeps in a system call
  // (a read or an open that waits); false when it does not within ten seconds.
  bool wait_until_asleep();
  // Waits until the process holds `count` files in `folder` open (the folder itself not
  // counted); false when it does not within ten seconds.
  bool wait_for_open_files(const std::filesystem::path& folder, std::size_t count);
  // The address space the process takes now, in bytes; and a limit set on it from now on.
  long long address_space() const;
  void limit_address_space(long long bytes);
  // Closes standard input and waits for the end (a minute at most); the output and error
  // gathered meanwhile.
  RunResult finish();

 private:
  int pid_ = -1;
  int input_ = -1;
  bool finished_ = false;
  RunResult result_;
  std::thread out_reader_;
  std::thread err_reader_;
};

// Whether the tests and the converter are built with the address sanitizer, which reserves
// far more address space than the run uses and has an allocator of its own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Joins lines, ending each with CR LF: crlf({"a", "b"}) == "a\r\nb\r\n".
std::string crlf(const std::vector<std::string>& lines);

}  // namespace conv_test
