// Cost of the layout writer and reader on the records the converter writes most, beside
// std::to_chars and std::from_chars on the same doubles with the same digits.
//
// After the runs the program prints, from the median of the repetitions, the cost of each
// formatted real field and its ratio to the standard library, with a verdict against the
// targets:
// - a written real field (1PE16.7, F16.7, E16.7, F10.4) costs at most 1.5 times to_chars of
//   the same digits on its own (the record less the same record without its real fields),
//   and at most 2 times with its share of the record (the whole record, its other fields,
//   layout walk and assembly included, charged to its real fields);
// - reading an F16.0 field (the whole record charged to its real fields) and reading a
//   free-format real (the number conversion of the value-list reader) cost at most 2 times
//   from_chars on the same text.
// Records are written through layouts parsed once (RecordLayout) into a record buffer that
// lives on; the same records written through layout texts are shown for comparison.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "records/fatal.hpp"
#include "records/io_values.hpp"
#include "records/layout.hpp"
#include "records/number_read.hpp"

namespace {

constexpr int kRecords = 512;
constexpr std::size_t kRecordLimit = 200;
constexpr int kSixReals = 6;
constexpr int kTwoReals = 2;
constexpr int kIntegerFields = 16;

// The layouts, each beside the same layout without its real fields.
const conv::RecordLayout kOnePExponent("(2I8,1P,6E16.7)");
const conv::RecordLayout kExponent("(2I8,6E16.7)");
const conv::RecordLayout kTwoIntegers("(2I8)");
const conv::RecordLayout kFixed("(A8,I8,2F16.7)");
const conv::RecordLayout kNameAndInteger("(A8,I8)");
const conv::RecordLayout kShortFixed("(2I8,6F10.4)");
const conv::RecordLayout kIntegers("(16I5)");
const conv::RecordLayout kRead("(2I8,6F16.0)");
constexpr std::string_view kOnePExponentText = "(2I8,1P,6E16.7)";
constexpr std::string_view kFixedText = "(A8,I8,2F16.7)";

// Deterministic values of the kind the decks carry: 1 to 10 times a power of ten, either
// sign; from 1e-4 to 1e5 they fit F16.7 as well as 1PE16.7, up to 1e3 they fit F10.4.
class Numbers {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  double real(int lowest_power, int powers) {
    double mantissa = 1.0 + 9.0 * (next() % 1000000) / 1000000.0;
    int power = static_cast<int>(next() % static_cast<std::uint32_t>(powers)) + lowest_power;
    double value = mantissa * std::pow(10.0, power);
    return next() % 2 ? -value : value;
  }
  std::int32_t integer(int limit) { return static_cast<std::int32_t>(next() % limit) - limit / 10; }

 private:
  std::uint32_t state_ = 12345u;
};

const std::string_view kNames[] = {"SOLID", "BEAM", "SPRING", "NODE", "MASS", "MATERIAL"};

using Records = std::vector<std::vector<conv::Value>>;

struct Data {
  Records six_reals;       // 2 integers, 6 reals from 1e-4 to 1e5
  Records two_integers;    // their 2 integers alone
  Records short_reals;     // 2 integers, 6 reals from 1e-4 to 1e3
  Records fixed;           // text, integer, 2 reals
  Records name_integer;    // their text and integer alone
  Records integers;        // 16 integers
  std::vector<double> six_reals_values;
  std::vector<double> short_reals_values;
  std::vector<double> fixed_values;
  std::vector<std::string> written;         // six_reals written by (2I8,1P,6E16.7)
  std::vector<std::string> written_fields;  // their real fields without the blanks
  std::vector<std::string> free_reals;      // free-format values: exponent and fixed forms
};

Data make_data() {
  Data data;
  Numbers numbers;
  for (int r = 0; r < kRecords; ++r) {
    std::vector<conv::Value> lead{numbers.integer(99999), numbers.integer(99)};
    data.two_integers.push_back(lead);
    std::vector<conv::Value> six = lead;
    std::vector<conv::Value> short_six = lead;
    for (int i = 0; i < kSixReals; ++i) {
      double x = numbers.real(-4, 10);
      data.six_reals_values.push_back(x);
      six.emplace_back(x);
      double y = numbers.real(-4, 8);
      data.short_reals_values.push_back(y);
      short_six.emplace_back(y);
    }
    data.six_reals.push_back(six);
    data.short_reals.push_back(short_six);

    std::vector<conv::Value> fixed{kNames[r % 6], numbers.integer(99999)};
    data.name_integer.push_back(fixed);
    for (int i = 0; i < kTwoReals; ++i) {
      double x = numbers.real(-4, 10);
      data.fixed_values.push_back(x);
      fixed.emplace_back(x);
    }
    data.fixed.push_back(fixed);

    std::vector<conv::Value> integers;
    for (int i = 0; i < kIntegerFields; ++i) integers.emplace_back(numbers.integer(9999));
    data.integers.push_back(integers);
  }
  std::string record;
  for (const auto& values : data.six_reals) {
    conv::format_record(record, kOnePExponent, values, kRecordLimit);
    for (int i = 0; i < kSixReals; ++i) {
      std::string_view field = std::string_view(record).substr(16 + 16 * i, 16);
      data.written_fields.emplace_back(field.substr(field.find_first_not_of(' ')));
    }
    data.written.push_back(record);
  }
  // Free-format reals as decks hold them: the written exponent fields and fixed forms.
  char text[64];
  for (std::size_t i = 0; i < data.written_fields.size(); ++i) {
    if (i % 2 == 0) {
      data.free_reals.push_back(data.written_fields[i]);
    } else {
      auto end = std::to_chars(text, text + sizeof text, data.fixed_values[i % data.fixed_values.size()],
                               std::chars_format::fixed, 4).ptr;
      data.free_reals.emplace_back(text, end);
    }
  }
  return data;
}

const Data& data() {
  static const Data instance = make_data();
  return instance;
}

// Benchmark name -> work items per iteration.
std::map<std::string, double> items_per_iteration;

void count_items(benchmark::State& state, const std::string& name, double items) {
  items_per_iteration[name] = items;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
}

// ---- The standard library on the same doubles and texts ------------------------------------

void to_chars_each(benchmark::State& state, const std::vector<double>& values, std::chars_format form,
                   int precision, const std::string& name) {
  char buffer[64];
  for (auto _ : state) {
    for (double x : values) {
      auto result = std::to_chars(buffer, buffer + sizeof buffer, x, form, precision);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::ClobberMemory();
    }
  }
  count_items(state, name, values.size());
}

void from_chars_each(benchmark::State& state, const std::vector<std::string>& texts, const std::string& name) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double x = 0.0;
      auto result = std::from_chars(text.data(), text.data() + text.size(), x);
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(result.ptr);
    }
  }
  count_items(state, name, texts.size());
}

// 1PE16.7 shows 8 significant digits, E16.7 7, F16.7 and F10.4 7 and 4 decimals.
struct ToCharsCase {
  const char* name;
  std::vector<double> Data::*values;
  std::chars_format form;
  int precision;
};
const ToCharsCase kToChars[] = {
    {"to_chars_scientific_7", &Data::six_reals_values, std::chars_format::scientific, 7},
    {"to_chars_scientific_6", &Data::six_reals_values, std::chars_format::scientific, 6},
    {"to_chars_fixed_7", &Data::fixed_values, std::chars_format::fixed, 7},
    {"to_chars_fixed_4", &Data::short_reals_values, std::chars_format::fixed, 4},
};

struct FromCharsCase {
  const char* name;
  std::vector<std::string> Data::*texts;
};
const FromCharsCase kFromChars[] = {
    {"from_chars_fields", &Data::written_fields},
    {"from_chars_free_reals", &Data::free_reals},
};

// ---- The layout writer and reader --------------------------------------------------------

// A record written by a RecordLayout, or by its text when there is none.
struct WriteCase {
  const char* name;
  const conv::RecordLayout* layout;
  std::string_view text;
  Records Data::*records;
};
const WriteCase kWrites[] = {
    {"write_2I8_1P_6E16_7", &kOnePExponent, {}, &Data::six_reals},
    {"write_2I8_6E16_7", &kExponent, {}, &Data::six_reals},
    {"write_2I8", &kTwoIntegers, {}, &Data::two_integers},
    {"write_A8_I8_2F16_7", &kFixed, {}, &Data::fixed},
    {"write_A8_I8", &kNameAndInteger, {}, &Data::name_integer},
    {"write_2I8_6F10_4", &kShortFixed, {}, &Data::short_reals},
    {"write_16I5", &kIntegers, {}, &Data::integers},
    {"write_2I8_1P_6E16_7_by_text", nullptr, kOnePExponentText, &Data::six_reals},
    {"write_A8_I8_2F16_7_by_text", nullptr, kFixedText, &Data::fixed},
};

void write_records(benchmark::State& state, const WriteCase& write) {
  const Records& records = data().*write.records;
  std::string record;
  try {
    for (auto _ : state) {
      for (const auto& values : records) {
        if (write.layout != nullptr) {
          conv::format_record(record, *write.layout, values, kRecordLimit);
          benchmark::DoNotOptimize(record.data());
        } else {
          std::string by_text = conv::format_record(write.text, values, kRecordLimit);
          benchmark::DoNotOptimize(by_text.data());
        }
      }
    }
  } catch (const conv::FatalError& error) {
    state.SkipWithError(("error " + std::to_string(error.number) + ": " + error.text).c_str());
    return;
  }
  count_items(state, write.name, records.size());
}

void read_records(benchmark::State& state, const conv::RecordLayout& layout, std::span<const conv::Target> targets,
                  const std::string& name) {
  for (auto _ : state) {
    for (const std::string& record : data().written) {
      if (conv::read_layout_text(record, layout, targets, conv::kBothBranches) != conv::IoStatus::ok) {
        state.SkipWithError("a written record did not read back");
        return;
      }
      benchmark::ClobberMemory();
    }
  }
  count_items(state, name, data().written.size());
}

void read_2I8_6F16_0(benchmark::State& state) {
  std::int32_t n1 = 0, n2 = 0;
  double v[kSixReals] = {};
  const conv::Target targets[] = {n1, n2, v[0], v[1], v[2], v[3], v[4], v[5]};
  read_records(state, kRead, targets, "read_2I8_6F16_0");
}
void read_2I8(benchmark::State& state) {
  std::int32_t n1 = 0, n2 = 0;
  const conv::Target targets[] = {n1, n2};
  read_records(state, kTwoIntegers, targets, "read_2I8");
}

void read_free_reals(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : data().free_reals) {
      double x = 0.0;
      conv::IoCondition result = conv::read_real_text(text, 0, 0, x);
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(result);
    }
  }
  count_items(state, "read_free_reals", data().free_reals.size());
}

// The benchmarks of the tables above and the readers, in this order.
void register_benchmarks() {
  for (const ToCharsCase& c : kToChars) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      to_chars_each(state, data().*c.values, c.form, c.precision, c.name);
    })->Unit(benchmark::kMicrosecond);
  }
  for (const FromCharsCase& c : kFromChars) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      from_chars_each(state, data().*c.texts, c.name);
    })->Unit(benchmark::kMicrosecond);
  }
  for (const WriteCase& c : kWrites) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { write_records(state, c); })
        ->Unit(benchmark::kMicrosecond);
  }
}

BENCHMARK(read_2I8_6F16_0)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_2I8)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_free_reals)->Unit(benchmark::kMicrosecond);

// Shows the runs as usual and keeps the CPU time per iteration of each benchmark, in
// nanoseconds: the median of its repetitions, or its one run.
std::map<std::string, double> nanoseconds_per_iteration;

class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
      if (!median && !single) continue;
      std::string name = run.run_name.function_name;
      if (single && nanoseconds_per_iteration.count(name) && run.repetitions > 1) continue;
      double units_per_second = benchmark::GetTimeUnitMultiplier(run.time_unit);
      nanoseconds_per_iteration[name] = run.GetAdjustedCPUTime() / units_per_second * 1.0e9;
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

// The cost per real field of a record less the cost of the same record without its reals.
double own_cost(const std::string& record, const std::string& lead, int reals) {
  double record_ns = per_item(record);
  double lead_ns = per_item(lead);
  if (record_ns < 0 || lead_ns < 0) return -1.0;
  return (record_ns - lead_ns) / reals;
}

// The cost of the whole record charged to its real fields.
double with_record_cost(const std::string& record, int reals) {
  double record_ns = per_item(record);
  return record_ns < 0 ? -1.0 : record_ns / reals;
}

int targets_missed = 0;
int targets_not_measured = 0;

void print_figure(const char* what, double field_ns, double baseline_ns, double target) {
  if (field_ns < 0 || baseline_ns <= 0) {
    std::printf("  %-44s not measured\n", what);
    if (target > 0) ++targets_not_measured;
    return;
  }
  double ratio = field_ns / baseline_ns;
  if (target <= 0) {
    std::printf("  %-44s %7.1f ns %7.1f ns %6.2f\n", what, field_ns, baseline_ns, ratio);
    return;
  }
  bool met = ratio <= target;
  if (!met) ++targets_missed;
  std::printf("  %-44s %7.1f ns %7.1f ns %6.2f  (at most %.1f: %s)\n", what, field_ns, baseline_ns, ratio, target,
              met ? "met" : "NOT MET");
}

// Runs with five repetitions and shows only their aggregates unless asked otherwise.
std::vector<char*> with_default_repetitions(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  auto given = [&](const char* flag) {
    for (int i = 1; i < argc; ++i)
      if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
  };
  if (!given("--benchmark_repetitions")) args.push_back(repetitions);
  if (!given("--benchmark_display_aggregates_only") && !given("--benchmark_report_aggregates_only"))
    args.push_back(aggregates);
  args.push_back(nullptr);
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  register_benchmarks();
  std::vector<char*> args = with_default_repetitions(argc, argv);
  int arg_count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&arg_count, args.data());
  if (benchmark::ReportUnrecognizedArguments(arg_count, args.data())) return 1;
  try {
    data();
  } catch (const conv::FatalError& error) {
    std::fprintf(stderr, "conv_bench: the records could not be written: error %d: %s\n", error.number,
                 error.text.c_str());
    return 1;
  }
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double scientific_7 = per_item("to_chars_scientific_7");
  double scientific_6 = per_item("to_chars_scientific_6");
  double fixed_7 = per_item("to_chars_fixed_7");
  double fixed_4 = per_item("to_chars_fixed_4");

  std::printf("\nCost per real field against the standard library on the same doubles and texts, from\n"
              "the median of the repetitions. Own: the record less the same record without its\n"
              "reals. With record: the whole record (other fields, layout walk, assembly) charged\n"
              "to its reals.\n");
  std::printf("  %-44s %10s %10s %6s\n", "field", "layout", "std", "ratio");
  print_figure("1PE16.7 own, to_chars scientific 7", own_cost("write_2I8_1P_6E16_7", "write_2I8", kSixReals),
               scientific_7, 1.5);
  print_figure("1PE16.7 with record, to_chars scientific 7", with_record_cost("write_2I8_1P_6E16_7", kSixReals),
               scientific_7, 2.0);
  print_figure("E16.7 own, to_chars scientific 6", own_cost("write_2I8_6E16_7", "write_2I8", kSixReals),
               scientific_6, 1.5);
  print_figure("E16.7 with record, to_chars scientific 6", with_record_cost("write_2I8_6E16_7", kSixReals),
               scientific_6, 2.0);
  print_figure("F16.7 own, to_chars fixed 7", own_cost("write_A8_I8_2F16_7", "write_A8_I8", kTwoReals), fixed_7,
               1.5);
  print_figure("F16.7 with record, to_chars fixed 7", with_record_cost("write_A8_I8_2F16_7", kTwoReals), fixed_7,
               2.0);
  print_figure("F10.4 own, to_chars fixed 4", own_cost("write_2I8_6F10_4", "write_2I8", kSixReals), fixed_4, 1.5);
  print_figure("F10.4 with record, to_chars fixed 4", with_record_cost("write_2I8_6F10_4", kSixReals), fixed_4,
               2.0);
  print_figure("F16.0 read with record, from_chars", with_record_cost("read_2I8_6F16_0", kSixReals),
               per_item("from_chars_fields"), 2.0);
  print_figure("F16.0 read own, from_chars", own_cost("read_2I8_6F16_0", "read_2I8", kSixReals),
               per_item("from_chars_fields"), 0.0);
  print_figure("free-format real read, from_chars", per_item("read_free_reals"), per_item("from_chars_free_reals"),
               2.0);
  std::printf("Through layout texts (found by text on each call), for comparison:\n");
  print_figure("1PE16.7 with record, to_chars scientific 7",
               with_record_cost("write_2I8_1P_6E16_7_by_text", kSixReals), scientific_7, 0.0);
  print_figure("F16.7 with record, to_chars fixed 7", with_record_cost("write_A8_I8_2F16_7_by_text", kTwoReals),
               fixed_7, 0.0);
  double integer_record = per_item("write_16I5");
  if (integer_record >= 0) std::printf("  %-44s %7.1f ns\n", "I5 in (16I5), written", integer_record / kIntegerFields);
  if (targets_missed > 0) {
    std::printf("Targets NOT MET: %d.\n", targets_missed);
  } else if (targets_not_measured > 0) {
    std::printf("Targets not measured: %d; every measured target met.\n", targets_not_measured);
  } else {
    std::printf("Every target met.\n");
  }
  return 0;
}
