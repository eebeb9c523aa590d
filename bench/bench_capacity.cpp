// Conversion of the model at the capacities, against the cost of moving its bytes.
//
// The program writes the model at the capacities twice (node codes mixed, and every node
// with code digit 4), then, in each repetition and for each of the two, runs the real
// converter as a child process inside the model's folder and measures, in the same folder,
// the I/O floor: reading the same input files record by record and writing as many bytes in
// as many records as the conversion wrote, to as many files (and, for comparison only, a
// bare copy of the same bytes in large blocks). Beside the floor it shows the floor on disk:
// the same floor with its output files flushed to the disk, as the converter flushes its
// outputs before it reports success; the converter's one thread waits for that flush at the
// close, while the floor's buffered writes leave it to the system. Every step leaves its
// files flushed, and the disk is brought to rest before each timed step, so that no step's
// flush waits for writes that are not its own (on ext4 a flush waits for every file's
// pending data). It prints the median figures and a verdict for each aim:
//   - the conversion takes at most 4 times the I/O floor (shown beside it, without verdict:
//     the converter's processor time against the floor; the rest is mostly its wait for the
//     disk's flush at the close);
//   - the converter's peak memory (resident set of the child) stays under 32 MiB;
//   - with every node of code 4 the conversion costs at most 10% more than with none;
//   - a model of 1,000 nodes (the same model, smaller) peaks under 6 MiB: the converter's
//     memory follows the model, not its capacities.
// A verdict that is not met is printed, not reported as a failure: the program ends with a
// non-zero status only when it cannot do its measurement (a conversion that fails, a file
// that cannot be written).
//
// Usage: conv_capacity_bench [--repetitions N] [--folder DIR] [--converter PATH] [--keep]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "capacity_model.hpp"

namespace {

namespace fs = std::filesystem;
using conv::capacity::ModelSize;
using conv::capacity::NodeCodes;
using conv::capacity::WrittenModel;

constexpr double kMaxFloorRatio = 4.0;
constexpr double kMaxPeakMiB = 32.0;
constexpr double kMaxThousandNodesPeakMiB = 6.0;
constexpr double kMaxCode4Excess = 0.10;

constexpr std::string_view kTypedNameFile = "typed-deck-name.txt";
constexpr std::string_view kConsoleFile = "console.txt";
constexpr std::string_view kNormalEnd = "Normal End";

struct Options {
  int repetitions = 5;
  fs::path folder = CONV_BENCH_FOLDER;
  fs::path converter = CONV_BINARY;
  bool keep = false;
};

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

std::string system_error_text() { return std::strerror(errno); }

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One model written into its folder, with what a conversion of it leaves.
struct ModelRun {
  std::string label;
  fs::path folder;
  WrittenModel model;
  std::vector<std::uintmax_t> output_sizes;    // of model.output_files, after a conversion
  std::vector<std::uintmax_t> output_records;  // their lines
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) fail("cannot write " + path.string());
}

fs::path floor_file(const ModelRun& run, std::size_t i) {
  return run.folder / ("floor-" + std::to_string(i) + ".out");
}

// ---- The conversion, as a child process ----

struct Conversion {
  double seconds = 0.0;
  double cpu_seconds = 0.0;  // user and system time of the converter's process
  double peak_mib = 0.0;
};

// In the child: the model's folder as working folder, the deck name on standard input, the
// console into a file; never returns.
[[noreturn]] void exec_converter(const ModelRun& run, const fs::path& converter) {
  const int in = ::open((run.folder / kTypedNameFile).c_str(), O_RDONLY);
  const int out = ::open((run.folder / kConsoleFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || ::chdir(run.folder.c_str()) != 0 || ::dup2(in, 0) < 0 ||
      ::dup2(out, 1) < 0) {
    _exit(127);
  }
  const std::string program = converter.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(run.model.argument.c_str()),
                  nullptr};
  ::execv(argv[0], argv);
  _exit(127);
}

// Removes the files that a conversion or a floor wrote before, so that no step pays for
// cutting an earlier step's file.
void remove_outputs(const ModelRun& run) {
  for (const auto& name : run.model.output_files) fs::remove(run.folder / name);
  for (std::size_t i = 0; i < run.model.output_files.size(); ++i) fs::remove(floor_file(run, i));
}

Conversion convert(ModelRun& run, const fs::path& converter) {
  remove_outputs(run);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) fail("fork: " + system_error_text());
  if (child == 0) exec_converter(run, converter);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) fail("wait4: " + system_error_text());
  Conversion result;
  result.seconds = seconds_since(start);
  result.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1.0e6;

  const std::string console = read_file(run.folder / kConsoleFile);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      console.find(kNormalEnd) == std::string::npos) {
    fail("the conversion of the " + run.label + " model failed (status " +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "); console:\n" + console);
  }
  return result;
}

// ---- The I/O floor ----

// The floor moves the same bytes as the conversion, record by record as the converter must:
// each input file is read line by line, and each output file is written as lines of the
// same count and the same bytes in all, ending with CR LF, through buffered streams. The
// bare copy beside it moves the same bytes in large blocks, with no records at all.

void read_records(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  std::string record;
  while (std::getline(in, record)) {
  }
}

// `records` lines of `bytes` bytes together, line ends included.
void write_records(const fs::path& path, std::uintmax_t bytes, std::uintmax_t records) {
  std::ofstream out(path, std::ios::binary);
  if (records == 0) records = 1;
  const std::uintmax_t length = bytes / records;  // of a record with its CR LF
  const std::uintmax_t longer = bytes % records;  // records one byte longer
  std::string record(length >= 2 ? length - 2 : 0, 'x');
  record += "\r\n";
  const std::string longer_record = "x" + record;
  for (std::uintmax_t r = 0; r < records; ++r) out << (r < longer ? longer_record : record);
  if (!out) fail("cannot write " + path.string());
}

// Flushes a written file to the disk.
void flush_to_disk(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) fail("cannot flush " + path.string() + ": " + system_error_text());
  ::close(fd);
}

struct FloorSeconds {
  double buffered = 0.0;  // the inputs read and the outputs written
  double on_disk = 0.0;   // and the outputs flushed to the disk
};

// Reads the model's input files and writes as many bytes and records as its conversion
// wrote, to as many files in the same folder, then flushes those files to the disk.
FloorSeconds io_floor(const ModelRun& run) {
  remove_outputs(run);
  const auto start = std::chrono::steady_clock::now();
  for (const auto& name : run.model.input_files) read_records(run.folder / name);
  for (std::size_t i = 0; i < run.output_sizes.size(); ++i) {
    write_records(floor_file(run, i), run.output_sizes[i], run.output_records[i]);
  }
  FloorSeconds seconds;
  seconds.buffered = seconds_since(start);
  for (std::size_t i = 0; i < run.output_sizes.size(); ++i) flush_to_disk(floor_file(run, i));
  seconds.on_disk = seconds_since(start);
  return seconds;
}

constexpr std::size_t kBlock = 1 << 16;

void read_blocks(const fs::path& path, std::vector<char>& block) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) fail("cannot read " + path.string() + ": " + system_error_text());
  while (::read(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

void write_blocks(const fs::path& path, std::uintmax_t bytes, const std::vector<char>& block) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) fail("cannot write " + path.string() + ": " + system_error_text());
  while (bytes > 0) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, block.size()));
    if (::write(fd, block.data(), size) != static_cast<ssize_t>(size)) {
      fail("cannot write " + path.string() + ": " + system_error_text());
    }
    bytes -= size;
  }
  ::close(fd);
}

// The same bytes in blocks of 64 KiB by read and write calls; returns the seconds taken.
double bare_copy(const ModelRun& run) {
  std::vector<char> block(kBlock, 'x');
  remove_outputs(run);
  const auto start = std::chrono::steady_clock::now();
  for (const auto& name : run.model.input_files) read_blocks(run.folder / name, block);
  for (std::size_t i = 0; i < run.output_sizes.size(); ++i) {
    write_blocks(floor_file(run, i), run.output_sizes[i], block);
  }
  const double seconds = seconds_since(start);
  for (std::size_t i = 0; i < run.output_sizes.size(); ++i) flush_to_disk(floor_file(run, i));
  return seconds;
}

// ---- Figures and verdicts ----

struct Figures {
  std::vector<double> conversion;
  std::vector<double> floor;
  std::vector<double> floor_on_disk;
  std::vector<double> copy;
  std::vector<double> ratio;          // conversion / floor, per repetition
  std::vector<double> ratio_on_disk;  // conversion / floor on disk, per repetition
  std::vector<double> cpu_ratio;      // the converter's processor time / floor, per repetition
  std::vector<double> peak_mib;
};

// Each timed step starts on a quiet disk: what other processes (a build just before, say)
// left to be written goes to the disk first, untimed, so that no flush of a step waits for it.
void measure(ModelRun& run, const fs::path& converter, Figures& figures) {
  ::sync();
  const Conversion conversion = convert(run, converter);
  ::sync();
  const FloorSeconds floor = io_floor(run);
  figures.conversion.push_back(conversion.seconds);
  figures.floor.push_back(floor.buffered);
  figures.floor_on_disk.push_back(floor.on_disk);
  ::sync();
  figures.copy.push_back(bare_copy(run));
  figures.ratio.push_back(conversion.seconds / floor.buffered);
  figures.ratio_on_disk.push_back(conversion.seconds / floor.on_disk);
  figures.cpu_ratio.push_back(conversion.cpu_seconds / floor.buffered);
  figures.peak_mib.push_back(conversion.peak_mib);
}

// The sizes and line counts of the files a conversion wrote.
void learn_outputs(ModelRun& run) {
  run.output_sizes.clear();
  run.output_records.clear();
  for (const auto& name : run.model.output_files) {
    const std::string text = read_file(run.folder / name);
    run.output_sizes.push_back(text.size());
    run.output_records.push_back(static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n')));
  }
}

std::string_view verdict(bool met) { return met ? "met" : "over"; }

std::uintmax_t total(const std::vector<std::uintmax_t>& sizes) {
  std::uintmax_t sum = 0;
  for (auto size : sizes) sum += size;
  return sum;
}

double megabytes(std::uintmax_t bytes) { return static_cast<double>(bytes) / 1.0e6; }

void print_row(const ModelRun& run, const Figures& figures) {
  std::printf("%-24s %9.3f s %9.3f s %8.1f x %9.3f s %8.1f x %9.3f s %9.1f MiB\n", run.label.c_str(),
              median(figures.conversion), median(figures.floor), median(figures.ratio),
              median(figures.floor_on_disk), median(figures.ratio_on_disk), median(figures.copy),
              median(figures.peak_mib));
}

void print_peak_verdict(const ModelRun& run, double peak, double aim) {
  std::printf("  %-22s peak memory         %6.1f MiB (aim: under %.0f MiB)    %s\n",
              run.label.c_str(), peak, aim, verdict(peak < aim).data());
}

void print_verdicts(const ModelRun& run, const Figures& figures) {
  const double ratio = median(figures.ratio);
  std::printf("  %-22s conversion / I/O floor %6.1f x   (aim: at most %.0f x)   %s\n",
              run.label.c_str(), ratio, kMaxFloorRatio, verdict(ratio <= kMaxFloorRatio).data());
  std::printf("  %-22s   of it processor time %4.1f x   (the rest is mostly the wait for the disk's flush)\n",
              run.label.c_str(), median(figures.cpu_ratio));
  print_peak_verdict(run, median(figures.peak_mib), kMaxPeakMiB);
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--repetitions" && has_value) {
      options.repetitions = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--folder" && has_value) {
      options.folder = argv[++i];
    } else if (arg == "--converter" && has_value) {
      options.converter = argv[++i];
    } else if (arg == "--keep") {
      options.keep = true;
    } else {
      fail("usage: conv_capacity_bench [--repetitions N] [--folder DIR] [--converter PATH] [--keep]");
    }
  }
  return options;
}

ModelRun write_run(const fs::path& folder, std::string label, NodeCodes codes,
                   const ModelSize& size = conv::capacity::kCapacities) {
  ModelRun run{std::move(label), folder, conv::capacity::write_model(folder, codes, size), {}, {}};
  write_file(folder / kTypedNameFile, run.model.deck_name + "\n");
  return run;
}

int run_benchmark(const Options& options) {
  fs::remove_all(options.folder);
  ModelRun mixed = write_run(options.folder / "mixed", "node codes mixed", NodeCodes::mixed);
  ModelRun code4 = write_run(options.folder / "all-code4", "every node code 4", NodeCodes::all_code4);
  ModelRun thousand = write_run(options.folder / "thousand-nodes", "1,000 nodes", NodeCodes::mixed,
                                conv::capacity::kThousandNodes);

  // One conversion of each first, unmeasured: it fills the page cache with the inputs and
  // learns the output sizes for the floor.
  convert(mixed, options.converter);
  convert(code4, options.converter);
  convert(thousand, options.converter);
  learn_outputs(mixed);
  learn_outputs(code4);

  Figures mixed_figures;
  Figures code4_figures;
  std::vector<double> code4_relative;  // code-4 conversion / mixed conversion, per repetition
  std::vector<double> thousand_peaks;  // of the 1,000-node model; only its memory is measured
  for (int r = 0; r < options.repetitions; ++r) {
    measure(mixed, options.converter, mixed_figures);
    measure(code4, options.converter, code4_figures);
    code4_relative.push_back(code4_figures.conversion.back() / mixed_figures.conversion.back());
    thousand_peaks.push_back(convert(thousand, options.converter).peak_mib);
  }

  std::printf("\nModel at the capacities: %.1f MB in (%zu files), %.1f MB out (%zu files); "
              "medians of %d repetitions\n",
              megabytes(mixed.model.input_bytes), mixed.model.input_files.size(),
              megabytes(total(mixed.output_sizes)), mixed.output_sizes.size(), options.repetitions);
  std::printf("%-24s %11s %11s %10s %13s %10s %11s %13s\n", "", "conversion", "I/O floor", "ratio",
              "floor on disk", "ratio", "bare copy", "peak memory");
  print_row(mixed, mixed_figures);
  print_row(code4, code4_figures);
  std::printf("Model of 1,000 nodes: %.2f MB in; peak memory %.1f MiB\n",
              megabytes(thousand.model.input_bytes), median(thousand_peaks));

  const double excess = median(code4_relative) - 1.0;
  std::printf("\nVerdicts:\n");
  print_verdicts(mixed, mixed_figures);
  print_verdicts(code4, code4_figures);
  std::printf("  every node code 4 against mixed codes: %+6.1f %%  (aim: at most %+.0f %%)   %s\n",
              100.0 * excess, 100.0 * kMaxCode4Excess,
              verdict(excess <= kMaxCode4Excess).data());
  print_peak_verdict(thousand, median(thousand_peaks), kMaxThousandNodesPeakMiB);

  if (!options.keep) fs::remove_all(options.folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run_benchmark(parse_options(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "conv_capacity_bench: %s\n", error.what());
    return 1;
  }
}
