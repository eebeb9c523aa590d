// Helpers for end-to-end tests: a temporary model folder, the real converter binary run in
// it with the deck name on standard input, and byte-exact reads of what it left.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace conv_test {

struct RunResult {
  int status = -1;       // exit status (128 + signal when killed by a signal)
  std::string out;       // standard output, bytes
  std::string err;       // standard error, bytes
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

// Runs the converter with `args` in folder `dir`, feeding `input` to standard input.
RunResult run_converter(const std::filesystem::path& dir, const std::string& input,
                        const std::vector<std::string>& args = {});

// Joins lines, ending each with CR LF: crlf({"a", "b"}) == "a\r\nb\r\n".
std::string crlf(const std::vector<std::string>& lines);

}  // namespace conv_test
