/*
 * Runs the converter binary as a child process for end-to-end tests and collects what it leaves
 * behind. TempDir makes a scratch folder, gives access to its files and removes it at the end.
 * ConverterProcess builds the argument and environment arrays before forking, connects the child's
 * standard streams to pipes, applies the ProcessSetup limits and user in the child, and then execs
 * the binary. The parent feeds standard input through write_input while reader threads drain
 * output and error into result_. finish closes input, reaps the child within a minute, joins the
 * readers and sets the status, so it must run before the result is used.
 */
#include "e2e.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace conv_test {

namespace {
// Reads until end of file and retries on EINTR; any other read error stops the loop and keeps the
// bytes gathered so far.
std::string read_all_fd(int fd) {
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      data.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      break;
    }
  }
  return data;
}

// Up to `size` bytes, fewer when the writer ends first.
std::string read_at_most(int fd, std::size_t size) {
  // The buffer is sized up front and then shrunk to the bytes read: a size of 100 with the writer
  // closing after 30 bytes gives a 30-byte string.
  std::string data(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data.data() + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  data.resize(done);
  return data;
}
}  // namespace

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "conv-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  // Creating the parent folders lets a name such as "sub/file" be written into a folder that does
  // not exist yet.
  std::filesystem::create_directories((path_ / name).parent_path());
  std::ofstream f(path_ / name, std::ios::binary | std::ios::trunc);
  f << content;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream f(path_ / name, std::ios::binary);
  if (!f) return "<missing>";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

bool takes_unnamed_files(const std::filesystem::path& folder) {
  // O_TMPFILE on a directory creates a file with no name, which disappears when it is closed; any
  // open failure counts as no support.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void copy_example(const TempDir& dir, const std::string& folder) {
  std::filesystem::copy(std::filesystem::path(CONV_SOURCE_DIR) / "examples" / folder, dir.path(),
                        std::filesystem::copy_options::recursive);
}

ConverterProcess::ConverterProcess(const std::filesystem::path& dir,
                                   const std::vector<std::string>& args, const ProcessSetup& setup) {
  // The converter may end without reading all of its input.
  std::signal(SIGPIPE, SIG_IGN);
  // Everything the child needs is made before the fork.
  std::string binary = CONV_BINARY;
  // The binary path becomes argv[0]. The char pointers point into argv_texts and env_texts, which
  // are not changed after this, so the pointers stay valid until execve.
  std::vector<std::string> argv_texts = {binary};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : argv_texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_texts;
  for (char** entry = environ; *entry != nullptr; ++entry) env_texts.emplace_back(*entry);
  for (const std::string& setting : setup.environment) {
    // The name keeps its '=' so that "A=1" replaces "A=..." but leaves "AB=..." alone.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(env_texts, [&](const std::string& text) { return text.rfind(name, 0) == 0; });
    env_texts.push_back(setting);
  }
  if (!setup.preload.empty()) {
    // A sanitizer runtime accepts libraries that come before it only when told so.
    std::string libraries;
    // Libraries are joined with ':', so {"a.so", "b.so"} gives "a.so:b.so".
    for (const std::string& library : setup.preload) libraries += (libraries.empty() ? "" : ":") + library;
    const char* sanitizer_options = std::getenv("ASAN_OPTIONS");
    // Any ASAN_OPTIONS the test already has are kept, and the link-order flag is appended after a
    // ':'.
    const std::string options = sanitizer_options == nullptr ? "" : std::string(sanitizer_options) + ":";
    for (const std::string& setting :
         {"LD_PRELOAD=" + libraries, "ASAN_OPTIONS=" + options + "verify_asan_link_order=0"}) {
      const std::string name = setting.substr(0, setting.find('=') + 1);
      std::erase_if(env_texts, [&](const std::string& text) { return text.rfind(name, 0) == 0; });
      env_texts.push_back(setting);
    }
  }
  std::vector<char*> envp;
  for (std::string& text : env_texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    // Only descriptors 0, 1 and 2 stay open in the child. A leftover write end of in_pipe would
    // keep the converter from ever seeing the end of its input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      ::close(fd);
    // Setup failures exit with 127, the same status as a failed execve.
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (setup.file_size_limit >= 0) {
      // The soft and hard limits are equal, so the converter cannot raise them.
      const rlimit limit{static_cast<rlim_t>(setup.file_size_limit), static_cast<rlim_t>(setup.file_size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (setup.address_space_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(setup.address_space_limit),
                         static_cast<rlim_t>(setup.address_space_limit)};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    // The converter starts as from a shell: the test ignores SIGPIPE for itself only.
    ::signal(SIGPIPE, SIG_DFL);
    // A run ended by a signal leaves no core file in its folder.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of ending the
    // process.
    if (setup.ignore_file_size_signal) ::signal(SIGXFSZ, SIG_IGN);
    // This runs after the dup2 calls, so the chosen standard descriptor really starts closed.
    if (setup.closed_stream >= 0) ::close(setup.closed_stream);
    if (setup.user >= 0) {
      const auto id = static_cast<uid_t>(setup.user);
      // Groups are dropped and the gid is set before setuid, because an unprivileged process
      // cannot change them afterwards. Status 126 tells this failure apart from 127.
      if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(126);
    }
    ::execve(binary.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // The parent keeps only the write end of input and the read ends of output and error.
  input_ = in_pipe[1];
  const int out = out_pipe[0];
  const int err = err_pipe[0];
  if (setup.console_bytes >= 0) {
    // This read runs on the constructor's thread. Closing the read end afterwards makes the
    // converter's later writes hit a pipe with no reader; SIGPIPE is back at its default in the
    // child.
    result_.out = read_at_most(out, static_cast<std::size_t>(setup.console_bytes));
    ::close(out);
  } else {
    // Both pipes are drained on separate threads so the converter never blocks on a full pipe
    // while the test writes input or waits.
    out_reader_ = std::thread([this, out] {
      result_.out = read_all_fd(out);
      ::close(out);
    });
  }
  err_reader_ = std::thread([this, err] {
    result_.err = read_all_fd(err);
    ::close(err);
  });
}

ConverterProcess::~ConverterProcess() {
  // Only a process that finish has not reaped is killed. finish also joins the threads, which a
  // std::thread destructor would otherwise end with std::terminate.
  if (finished_) return;
  ::kill(pid_, SIGKILL);
  finish();
}

void ConverterProcess::write_input(const std::string& text) {
  std::size_t done = 0;
  while (input_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
    // Once the converter has closed its input, write fails with EPIPE, because SIGPIPE is ignored
    // here, and the rest of the text is dropped.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void ConverterProcess::send_signal(int signal) { ::kill(pid_, signal); }

bool ConverterProcess::wait_until_asleep() {
  const std::string stat_file = "/proc/" + std::to_string(pid_) + "/stat";
  const std::filesystem::path program = "/proc/" + std::to_string(pid_) + "/exe";
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::error_code ec;
    // Between fork and execve, /proc/<pid>/exe still names the test binary, so only the converter
    // itself is checked. 2000 attempts of 5 ms make the ten seconds.
    if (std::filesystem::read_symlink(program, ec) != std::filesystem::path(CONV_BINARY)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    std::ifstream f(stat_file);
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The state follows the command name in parentheses.
    const std::size_t paren = stat.rfind(')');
    if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'S') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool ConverterProcess::wait_for_open_files(const std::filesystem::path& folder, std::size_t count) {
  const std::filesystem::path descriptors = "/proc/" + std::to_string(pid_) + "/fd";
  // The trailing '/' keeps the folder itself and a sibling such as "dir2" from matching. An
  // unreadable link gives an empty path, which never matches.
  const std::string inside = folder.string() + "/";
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::size_t open = 0;
    std::error_code ec;
    // If the process is gone, the iterator fails through ec and the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, ec)) {
      std::error_code link_ec;
      if (std::filesystem::read_symlink(entry.path(), link_ec).string().rfind(inside, 0) == 0) ++open;
    }
    if (open >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

long long ConverterProcess::address_space() const {
  std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  // The line reads like "VmSize: 2048 kB", which gives 2048 * 1024 = 2097152 bytes. The result is
  // -1 when the line or the file is missing.
  while (f >> key) {
    if (key == "VmSize:") {
      long long kibibytes = 0;
      f >> kibibytes;
      return kibibytes * 1024;
    }
  }
  return -1;
}

void ConverterProcess::limit_address_space(long long bytes) {
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  if (::prlimit(pid_, RLIMIT_AS, &limit, nullptr) != 0) throw std::runtime_error("prlimit failed");
}

RunResult ConverterProcess::finish() {
  // Closing input first gives the converter the end of its input. Setting input_ to -1 makes later
  // write_input calls do nothing.
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  // A converter that does not end within a minute is ended, and the run counts as timed out.
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool ended = false;
  // The poll waits 1, 2, ... up to 10 ms between tries, then 10 ms each time; WNOHANG lets the
  // loop check the deadline.
  for (int attempt = 1; !ended && std::chrono::steady_clock::now() < deadline; ++attempt) {
    ended = ::waitpid(pid_, &wstatus, WNOHANG) == pid_;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(attempt, 10)));
  }
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &wstatus, 0);
    result_.timed_out = true;
  }
  // The readers are joined after reaping, since they only see end of file once every holder of the
  // pipes' write ends has closed them.
  if (out_reader_.joinable()) out_reader_.join();
  err_reader_.join();
  // A death by signal is reported shell style, so SIGKILL (9) gives 137. If the child neither
  // exited nor was signalled, status stays -1.
  if (WIFEXITED(wstatus)) {
    result_.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    result_.status = 128 + WTERMSIG(wstatus);
    result_.end_signal = WTERMSIG(wstatus);
  }
  // This flag stops the destructor from killing and reaping the process a second time.
  finished_ = true;
  return result_;
}

RunResult run_converter(const std::filesystem::path& dir, const std::string& input,
                        const std::vector<std::string>& args) {
  ConverterProcess process(dir, args);
  process.write_input(input);
  return process.finish();
}

RunResult run_example(const TempDir& dir, const std::string& folder, const std::string& base) {
  copy_example(dir, folder);
  // The deck name plus a newline answers the converter's prompt, with argument "1".
  return run_converter(dir.path(), base + ".MMA\n", {"1"});
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l;
    // Every line ends with CR LF, the last one included; an empty list gives an empty string.
    s += "\r\n";
  }
  return s;
}

}  // namespace conv_test
