// Cost of the layout writer and reader on the records the converter writes most, beside
// std::to_chars and std::from_chars on the same doubles with the same precision.
//
// After the runs the program prints, per formatted real field, its cost and the ratio to the
// to_chars call for the same double (the aim: at most 3), counted two ways: the field's own
// cost (the record's cost less that of the same record without its real fields), and the
// whole record's cost charged to its real fields.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "records/fatal.hpp"
#include "records/io_values.hpp"
#include "records/layout.hpp"

namespace {

constexpr int kRecords = 512;
constexpr std::size_t kRecordLimit = 200;

constexpr std::string_view kExponentLayout = "(2I8,1P,6E16.7)";
constexpr int kExponentReals = 6;
constexpr std::string_view kExponentLeadLayout = "(2I8)";
constexpr std::string_view kFixedLayout = "(A8,I8,2F16.7)";
constexpr std::string_view kFixedLeadLayout = "(A8,I8)";
constexpr int kFixedReals = 2;
constexpr std::string_view kIntegerLayout = "(16I5)";
constexpr int kIntegerFields = 16;
constexpr std::string_view kReadLayout = "(2I8,6F16.0)";

// Deterministic values of the kind the decks carry: 1 to 10 times a power of ten from
// 1e-4 to 1e5, either sign; they fit F16.7 as well as 1PE16.7.
class Numbers {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  double real() {
    double mantissa = 1.0 + 9.0 * (next() % 1000000) / 1000000.0;
    int power = static_cast<int>(next() % 10) - 4;
    double value = mantissa * std::pow(10.0, power);
    return next() % 2 ? -value : value;
  }
  std::int32_t integer(int limit) { return static_cast<std::int32_t>(next() % limit) - limit / 10; }

 private:
  std::uint32_t state_ = 12345u;
};

const std::string_view kNames[] = {"SOLID", "BEAM", "SPRING", "NODE", "MASS", "MATERIAL"};

struct Data {
  std::vector<std::vector<conv::Value>> exponent_records;  // 2 integers, 6 reals
  std::vector<std::vector<conv::Value>> exponent_leads;    // their 2 integers alone
  std::vector<std::vector<conv::Value>> fixed_records;     // text, integer, 2 reals
  std::vector<std::vector<conv::Value>> fixed_leads;       // their text and integer alone
  std::vector<std::vector<conv::Value>> integer_records;   // 16 integers
  std::vector<double> exponent_reals;                      // the reals of exponent_records
  std::vector<double> fixed_reals;                         // the reals of fixed_records
  std::vector<std::string> written;                        // exponent_records, written
  std::vector<std::string> written_fields;                 // their real fields, trimmed
};

Data make_data() {
  Data data;
  Numbers numbers;
  for (int r = 0; r < kRecords; ++r) {
    std::vector<conv::Value> exponent{numbers.integer(99999), numbers.integer(99)};
    data.exponent_leads.push_back(exponent);
    for (int i = 0; i < kExponentReals; ++i) {
      double x = numbers.real();
      data.exponent_reals.push_back(x);
      exponent.emplace_back(x);
    }
    data.exponent_records.push_back(exponent);

    std::vector<conv::Value> fixed{kNames[r % 6], numbers.integer(99999)};
    data.fixed_leads.push_back(fixed);
    for (int i = 0; i < kFixedReals; ++i) {
      double x = numbers.real();
      data.fixed_reals.push_back(x);
      fixed.emplace_back(x);
    }
    data.fixed_records.push_back(fixed);

    std::vector<conv::Value> integers;
    for (int i = 0; i < kIntegerFields; ++i) integers.emplace_back(numbers.integer(9999));
    data.integer_records.push_back(integers);
  }
  for (const auto& values : data.exponent_records) {
    std::string record = conv::format_record(kExponentLayout, values, kRecordLimit);
    for (int i = 0; i < kExponentReals; ++i) {
      std::string_view field = std::string_view(record).substr(16 + 16 * i, 16);
      data.written_fields.emplace_back(field.substr(field.find_first_not_of(' ')));
    }
    data.written.push_back(std::move(record));
  }
  return data;
}

const Data& data() {
  static const Data instance = make_data();
  return instance;
}

// Benchmark name -> work items per iteration, and the CPU time per iteration after the runs.
std::map<std::string, double> items_per_iteration;
std::map<std::string, double> nanoseconds_per_iteration;

void count_items(benchmark::State& state, const std::string& name, double items) {
  items_per_iteration[name] = items;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
}

void to_chars_scientific_7(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state) {
    for (double x : data().exponent_reals) {
      auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 7);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::ClobberMemory();
    }
  }
  count_items(state, "to_chars_scientific_7", data().exponent_reals.size());
}

void to_chars_fixed_7(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state) {
    for (double x : data().fixed_reals) {
      auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 7);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::ClobberMemory();
    }
  }
  count_items(state, "to_chars_fixed_7", data().fixed_reals.size());
}

void from_chars_fields(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& field : data().written_fields) {
      double x = 0.0;
      auto result = std::from_chars(field.data(), field.data() + field.size(), x);
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(result.ptr);
    }
  }
  count_items(state, "from_chars_fields", data().written_fields.size());
}

void write_records(benchmark::State& state, std::string_view layout,
                   const std::vector<std::vector<conv::Value>>& records, const std::string& name) {
  try {
    for (auto _ : state) {
      for (const auto& values : records) {
        std::string record = conv::format_record(layout, values, kRecordLimit);
        benchmark::DoNotOptimize(record.data());
      }
    }
  } catch (const conv::FatalError& error) {
    state.SkipWithError(("error " + std::to_string(error.number) + ": " + error.text).c_str());
    return;
  }
  count_items(state, name, records.size());
}

void write_2I8_1P_6E16_7(benchmark::State& state) {
  write_records(state, kExponentLayout, data().exponent_records, "write_2I8_1P_6E16_7");
}
void write_A8_I8_2F16_7(benchmark::State& state) {
  write_records(state, kFixedLayout, data().fixed_records, "write_A8_I8_2F16_7");
}
void write_2I8(benchmark::State& state) {
  write_records(state, kExponentLeadLayout, data().exponent_leads, "write_2I8");
}
void write_A8_I8(benchmark::State& state) {
  write_records(state, kFixedLeadLayout, data().fixed_leads, "write_A8_I8");
}
void write_16I5(benchmark::State& state) {
  write_records(state, kIntegerLayout, data().integer_records, "write_16I5");
}

void read_2I8_6F16_0(benchmark::State& state) {
  std::int32_t n1 = 0, n2 = 0;
  double v[kExponentReals] = {};
  const conv::Target targets[] = {n1, n2, v[0], v[1], v[2], v[3], v[4], v[5]};
  for (auto _ : state) {
    for (const std::string& record : data().written) {
      conv::IoStatus status =
          conv::read_layout_text(record, kReadLayout, targets, conv::kBothBranches);
      if (status != conv::IoStatus::ok) {
        state.SkipWithError("a written record did not read back");
        return;
      }
      benchmark::DoNotOptimize(v);
    }
  }
  count_items(state, "read_2I8_6F16_0", data().written.size());
}

BENCHMARK(to_chars_scientific_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(to_chars_fixed_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(from_chars_fields)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_2I8_1P_6E16_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_A8_I8_2F16_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_2I8)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_A8_I8)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_16I5)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_2I8_6F16_0)->Unit(benchmark::kMicrosecond);

// Shows the runs as usual and keeps the CPU time per iteration of each, in nanoseconds.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double units_per_second = benchmark::GetTimeUnitMultiplier(run.time_unit);
      nanoseconds_per_iteration[run.benchmark_name()] =
          run.GetAdjustedCPUTime() / units_per_second * 1.0e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Nanoseconds per item of benchmark `name`; negative when it did not run.
double per_item(const std::string& name) {
  auto time = nanoseconds_per_iteration.find(name);
  auto items = items_per_iteration.find(name);
  if (time == nanoseconds_per_iteration.end() || items == items_per_iteration.end()) return -1.0;
  return time->second / items->second;
}

void print_ratio(const char* what, double field_ns, double baseline_ns, bool has_target) {
  if (field_ns < 0 || baseline_ns <= 0) {
    std::printf("  %-34s not measured\n", what);
    return;
  }
  double ratio = field_ns / baseline_ns;
  const char* verdict = !has_target ? "" : ratio <= 3.0 ? "  (aim at most 3: met)" : "  (aim at most 3: NOT MET)";
  std::printf("  %-34s %7.1f ns %7.1f ns %6.2f%s\n", what, field_ns, baseline_ns, ratio, verdict);
}

// The record's cost less the cost of its leading fields, per real field.
double own_cost(double record_ns, double lead_ns, int reals) {
  if (record_ns < 0 || lead_ns < 0) return -1.0;
  return (record_ns - lead_ns) / reals;
}

double whole_cost(double record_ns, int reals) { return record_ns < 0 ? -1.0 : record_ns / reals; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    data();
  } catch (const conv::FatalError& error) {
    std::fprintf(stderr, "conv_bench: the records could not be written: error %d: %s\n",
                 error.number, error.text.c_str());
    return 1;
  }
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double exponent_record = per_item("write_2I8_1P_6E16_7");
  double fixed_record = per_item("write_A8_I8_2F16_7");
  double read_record = per_item("read_2I8_6F16_0");
  double scientific = per_item("to_chars_scientific_7");
  double fixed = per_item("to_chars_fixed_7");
  double parse = per_item("from_chars_fields");

  std::printf("\nCost per real field against the standard library on the same doubles with the\n"
              "same precision (own: the record less the same record without its reals;\n"
              "whole: the whole record charged to its reals):\n");
  std::printf("  %-34s %10s %10s %6s\n", "field", "layout", "std", "ratio");
  print_ratio("1PE16.7 own, to_chars sci. 7",
              own_cost(exponent_record, per_item("write_2I8"), kExponentReals), scientific, true);
  print_ratio("1PE16.7 whole, to_chars sci. 7", whole_cost(exponent_record, kExponentReals),
              scientific, false);
  print_ratio("F16.7 own, to_chars fixed 7",
              own_cost(fixed_record, per_item("write_A8_I8"), kFixedReals), fixed, true);
  print_ratio("F16.7 whole, to_chars fixed 7", whole_cost(fixed_record, kFixedReals), fixed, false);
  print_ratio("F16.0 read whole, from_chars", whole_cost(read_record, kExponentReals), parse, false);
  double integer_record = per_item("write_16I5");
  if (integer_record >= 0)
    std::printf("  %-34s %7.1f ns\n", "I5 in (16I5), written", integer_record / kIntegerFields);
  return 0;
}
