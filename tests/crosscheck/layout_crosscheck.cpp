// Writes numbers by the standard edit descriptors, for comparison with what gfortran writes
// for the same layouts and values.
//   layout_crosscheck cases  - prints the cases, one "layout kind value" a line
//   layout_crosscheck write  - reads such lines and prints each field as the engine writes it
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/layout.hpp"

namespace {

const char* const kRealLayouts[] = {"F10.4", "F16.7", "F5.2",    "F3.0",    "F10.0",  "F8.3",   "1PE16.7",
                                    "1PE10.4", "1PE8.1", "E12.4", "1PE14.7", "F12.1", "F25.20", "0PE10.3", "1PE8.0",
                                    "2PE12.4", "-1PE12.4", "1PF12.3",
                                    // Up to 19 decimals or significant digits, written from an
                                    // exact product of the double and a power of ten.
                                    "F30.15", "F24.19", "F12.9", "E16.7", "1PE26.18", "E26.19"};
const char* const kIntegerLayouts[] = {"I5", "I3", "I8", "I4.3", "I1", "I11"};

double random_double(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double halves[] = {0.5, 0.125, 0.375, 2.5, 1.5, 0.35, 0.45, 2.675, 9.9996, 0.9999, 0.001, 1e-5, 9999.95, 1234.5};
  switch (random() % 6) {
    case 0: return unit(random) * 1000.0;
    case 1: return halves[random() % std::size(halves)] * (random() % 2 ? 1.0 : -1.0) * ((random() % 3) ? 1.0 : 100.0);
    case 2: {
      // Any finite double, subnormals included.
      for (;;) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (value == value && value - value == 0.0) return value;
      }
    }
    case 3: return unit(random) * std::pow(10.0, static_cast<int>(random() % 23) - 10);
    case 4: return std::round(unit(random) * 1e6) / 1e4;
    // Magnitudes from 2^-80 to 2^60, across the edges of the exact product.
    default: return std::ldexp(unit(random), static_cast<int>(random() % 141) - 80);
  }
}

void print_cases() {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 3000; ++i) {
    double value = random_double(random);
    for (const char* layout : kRealLayouts) std::printf("%s R %.17g\n", layout, value);
    long long clipped = static_cast<long long>(std::fmax(-2147483648.0, std::fmin(2147483647.0, value)));
    for (const char* layout : kIntegerLayouts) std::printf("%s I %lld\n", layout, clipped);
  }
}

void write_cases() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string layout, kind, text;
    in >> layout >> kind >> text;
    std::vector<conv::Value> values;
    if (kind == "I") {
      values.emplace_back(static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)));
    } else {
      values.emplace_back(std::strtod(text.c_str(), nullptr));
    }
    std::string field = conv::format_record("(" + layout + ")", values, 1000);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    std::cout << field << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "cases") == 0) {
    print_cases();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "write") == 0) {
    write_cases();
    return 0;
  }
  std::fprintf(stderr, "usage: layout_crosscheck cases|write\n");
  return 2;
}
