#include "capacity_model.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace conv::capacity {

namespace {

namespace fs = std::filesystem;

// Items of every model, whatever its size.
constexpr int kMaterials = 39;
constexpr int kPropertySets = 8;
constexpr int kFrequencyIntervals = 9;
constexpr int kPropertyControlValues = 20;
// The V6 output-control line has room for ten values.
constexpr int kOutputControlValues = 10;
constexpr int kTableRecords = 39;

// Strain-dependent beam materials, passed over by the converter, of this many points each.
constexpr int kStrainDependentMaterials = 2;
constexpr int kStrainPoints = 12;

// Material numbers by element kind: soils of the solids, beams, springs, fourth group.
constexpr int kFirstSoilMaterial = 1;
constexpr int kSoilMaterials = 20;
constexpr int kFirstBeamMaterial = 21;
constexpr int kBeamMaterials = 10;
constexpr int kFirstSpringMaterial = 31;
constexpr int kSpringMaterials = 5;
constexpr int kFirstJointMaterial = 36;
constexpr int kJointMaterials = 4;

// Nodes stand on a grid of size.grid_columns columns, 2.0 apart, in rows 0.5 apart; node i
// (from 1) is column (i - 1) % columns of row (i - 1) / columns. The cells between its full
// rows carry the solid elements (which run through them once more from the first cell when
// there are more solids than cells) and the void elements (the top cells).
constexpr double kColumnSpacing = 2.0;
constexpr double kRowSpacing = 0.5;
// Every fifth node, up to size.masses, carries a mass.
constexpr int kMassSpacing = 5;

// The numbering of a model of a given size.
struct Shape {
  ModelSize size;
  int grid_rows = size.nodes / size.grid_columns;  // full rows
  int cells = (grid_rows - 1) * (size.grid_columns - 1);
  // The input point stands in the middle of the base row.
  int input_point = size.grid_columns / 2 + 1;
  // Element numbers run on from group to group, as the stress requests need them.
  int first_beam = size.solids + 1;
  int first_spring = first_beam + size.beams;
  int first_joint = first_spring + size.springs;
  int first_void = first_joint + size.fourth_group;
  int last_grouped_element = first_void - 1;
};

// Every element and request names nodes and points that exist, and every list fits its
// table.
constexpr bool numbering_holds(const ModelSize& size) {
  const Shape m{size};
  return m.grid_rows >= size.boundary_nodes && size.boundary_nodes <= 990 &&
         size.voids <= m.cells && 2 * size.beams + 1 <= size.nodes &&
         2 * size.fourth_group <= size.nodes && size.springs + size.grid_columns <= size.nodes &&
         kMassSpacing * size.masses <= size.nodes && size.layers <= 199 && size.masses <= 17000 &&
         size.wave_values <= 17000 && size.stress_requests <= 99999 && size.stress_requests >= 2;
}
static_assert(numbering_holds(kCapacities) && numbering_holds(kThousandNodes));

constexpr std::string_view kBase = "cap";
constexpr std::string_view kWaveFile = "capwave.dat";
constexpr std::string_view kWaveFormat = "'(8F9.0)'";
constexpr int kWaveValuesPerLine = 8;
constexpr int kWaveHeaderLines = 2;

// One text file, written as lines of values separated by one blank, ending with LF. A deck
// line is read as its first 180 characters: a card of 30 node numbers just fits.
class DeckFile {
 public:
  explicit DeckFile(const fs::path& path) : path_(path), out_(path, std::ios::binary) {
    if (!out_) throw std::runtime_error("cannot write " + path.string());
  }
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;

  DeckFile& integer(long long value) {
    separate();
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    append(digits, result.ptr);
    return *this;
  }
  // A real with a fixed number of decimals.
  DeckFile& real(double value, int decimals) {
    separate();
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    append(digits, result.ptr);
    return *this;
  }
  // A real in exponent form with `decimals` digits after the point, such as 5.8E+05.
  DeckFile& exponent(double value, int decimals) {
    separate();
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value,
                                      std::chars_format::scientific, decimals);
    for (const char* c = digits; c != result.ptr; ++c) pending_ += *c == 'e' ? 'E' : *c;
    return *this;
  }
  DeckFile& text(std::string_view value) {
    separate();
    pending_ += value;
    return *this;
  }
  // A real written in a field of `width` columns with `decimals` decimals, no separator.
  DeckFile& field(double value, int width, int decimals) {
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    const auto length = static_cast<int>(result.ptr - digits);
    if (length < width) pending_.append(static_cast<std::size_t>(width - length), ' ');
    append(digits, result.ptr);
    in_line_ = true;
    return *this;
  }
  void end_line() {
    pending_ += '\n';
    in_line_ = false;
    if (pending_.size() >= kFlushSize) flush();
  }
  // Writes what is left and returns the size of the file.
  std::uintmax_t close() {
    flush();
    out_.close();
    if (!out_) throw std::runtime_error("cannot write " + path_.string());
    return written_;
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 20;

  void append(const char* first, const char* last) {
    pending_ += std::string_view(first, static_cast<std::size_t>(last - first));
  }
  void separate() {
    if (in_line_) pending_ += ' ';
    in_line_ = true;
  }
  void flush() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    if (!out_) throw std::runtime_error("cannot write " + path_.string());
    written_ += pending_.size();
    pending_.clear();
  }

  fs::path path_;
  std::ofstream out_;
  std::string pending_;
  bool in_line_ = false;
  std::uintmax_t written_ = 0;
};

// ---- The model's geometry and numbering ----

int node_column(const Shape& m, int node) { return (node - 1) % m.size.grid_columns; }
int node_row(const Shape& m, int node) { return (node - 1) / m.size.grid_columns; }
double node_x(const Shape& m, int node) { return node_column(m, node) * kColumnSpacing; }
double node_y(const Shape& m, int node) { return node_row(m, node) * kRowSpacing; }
int node_at(const Shape& m, int row, int column) { return row * m.size.grid_columns + column + 1; }

bool has_mass(const Shape& m, int node) {
  return node % kMassSpacing == 0 && node / kMassSpacing <= m.size.masses;
}
double node_mass(int node) { return 0.25 * (1 + node % 7); }

int node_code(const Shape& m, int node, NodeCodes codes) {
  if (codes == NodeCodes::all_code4) return node == m.input_point ? 104 : 4;
  if (node == m.input_point) return 102;
  if (has_mass(m, node)) return 5;
  if (node_row(m, node) == 0) return 2;
  return 0;
}

// The four corner nodes of cell c (from 0), counter-clockwise from the lower left.
struct Cell {
  int corners[4];
};
Cell cell_nodes(const Shape& m, int cell) {
  const int row = cell / (m.size.grid_columns - 1);
  const int column = cell % (m.size.grid_columns - 1);
  const int lower_left = node_at(m, row, column);
  const int upper_left = node_at(m, row + 1, column);
  return Cell{{lower_left, lower_left + 1, upper_left + 1, upper_left}};
}
int cell_row(const Shape& m, int cell) { return cell / (m.size.grid_columns - 1); }

// A request flag, 0 or 1: bit `bit` of `seed`.
int flag(int seed, int bit) { return (seed >> bit) & 1; }

// ---- Lines shared by the decks ----

void write_frequency_intervals(DeckFile& deck) {
  for (int k = 1; k <= kFrequencyIntervals; ++k) deck.real(2.0 * k, 1).integer(k);
  deck.end_line();
}

void write_property_sets(DeckFile& deck) {
  static constexpr std::string_view kNames[kPropertySets] = {
      "'DENSE SAND'", "'SOFT CLAY'", "'LOOSE SAND'", "'STIFF CLAY'",
      "'GRAVEL'",     "'SILT'",      "'FILL'",       "'WEATHERED ROCK'"};
  for (int p = 1; p <= kPropertySets; ++p) {
    deck.integer(p).text(kNames[p - 1]).end_line();
    // Modulus ratios from 1.0 down; damping ratios in percent up.
    for (int k = 0; k < 11; ++k) deck.real(k == 0 ? 1.0 : 1.0 / (1.0 + 0.08 * p * k * k), 3);
    deck.end_line();
    for (int k = 0; k < 11; ++k) deck.real(0.5 + 0.3 * p * k, 2);
    deck.end_line();
  }
}

// A line of wave card values: the same in every deck.
void write_wave_card(const Shape& m, DeckFile& deck) {
  const int values = m.size.wave_values;
  deck.integer(values).integer(0).integer(values).integer(values);
  deck.real(0.01, 2).real(1.0, 1).real(0.0, 1).integer(kWaveHeaderLines).end_line();
}

void write_wave_names(DeckFile& deck) {
  deck.text("EART").end_line();
  deck.text(kWaveFile).end_line();
  deck.text(kWaveFormat).end_line();
}

// ---- The main-model deck ----

// The model's title, quoted.
std::string title(const Shape& m) {
  return "'DYNA CAPACITY MODEL - " + std::to_string(m.size.nodes) + " NODES'";
}

void write_main_header(const Shape& m, DeckFile& deck) {
  deck.integer(1).end_line();
  deck.text(title(m)).end_line();
  deck.text("'RECORDED EARTHQUAKE - " + std::to_string(m.size.wave_values) + " VALUES'").end_line();
  deck.integer(0).real(0.5, 1).end_line();
  write_wave_card(m, deck);
  write_wave_names(deck);
  deck.real(1.0, 1).end_line();
  deck.real(20.0, 1).integer(kFrequencyIntervals).end_line();
  write_frequency_intervals(deck);
}

void write_count_cards(const Shape& m, DeckFile& deck) {
  // NSOL NBEAM NSPRG NGRP4 NVOID NNODE, 0, NA8, IBND1 x3, IBND2 x3, ISIDE, NMAT
  const ModelSize& z = m.size;
  for (int v : {z.solids, z.beams, z.springs, z.fourth_group, z.voids, z.nodes, 0, 1, 2, 2, 2,
                z.boundary_nodes, z.boundary_nodes, z.boundary_nodes, 1, kMaterials}) {
    deck.integer(v);
  }
  deck.end_line();
  // NPROP NPSET NSDBM QB4 QB5 KB6 RB7, 0, NSKIP
  deck.integer(kPropertyControlValues).integer(kPropertySets).integer(kStrainDependentMaterials);
  deck.real(1.0, 1).real(0.25, 2).integer(1).real(0.65, 2).integer(0).integer(1).end_line();
  deck.text("LINE PASSED OVER BY THE CONVERTER").end_line();
}

// 30 nodes to a card.
void write_node_list(const Shape& m, DeckFile& deck, int (*node)(const Shape&, int)) {
  const int count = m.size.boundary_nodes;
  for (int k = 1; k <= count; ++k) {
    deck.integer(node(m, k));
    if (k % 30 == 0 || k == count) deck.end_line();
  }
}

int left_side_node(const Shape& m, int k) { return node_at(m, m.size.boundary_nodes - k, 0); }
int right_side_node(const Shape& m, int k) {
  return node_at(m, m.size.boundary_nodes - k, m.size.grid_columns - 1);
}
int base_node(const Shape&, int k) { return k; }
int free_field_point(const Shape&, int k) { return k; }

void write_boundary_lists(const Shape& m, DeckFile& deck) {
  write_node_list(m, deck, left_side_node);
  write_node_list(m, deck, free_field_point);
  write_node_list(m, deck, right_side_node);
  write_node_list(m, deck, free_field_point);
  write_node_list(m, deck, base_node);
}

void write_property_control(DeckFile& deck) {
  for (int k = 1; k <= kPropertyControlValues; ++k) deck.real(0.05 * k, 2);
  deck.end_line();
}

void write_strain_dependent_materials(DeckFile& deck) {
  for (int m = 1; m <= kStrainDependentMaterials; ++m) {
    deck.integer(m).integer(kStrainPoints).end_line();
    for (int group = 0; group < 3; ++group) {
      for (int k = 1; k <= kStrainPoints; ++k) {
        deck.real(0.0001 * k * (group + 1), 4);
        if (k % 10 == 0 || k == kStrainPoints) deck.end_line();
      }
    }
  }
}

// Material values 1 to 8 by kind: soils POM, DENSM, S3MV, GMV, XLMV; beams POM, DENSM, -,
// GMV, XLMV, ACRM, RINM, EFAMX; springs -, DENSM, AKX, AKZ, XLMX/XLMZ, length factor;
// joints -, -, AKRY, -, XLMRY.
void write_materials(DeckFile& deck) {
  for (int m = 1; m <= kMaterials; ++m) {
    deck.integer(m);
    if (m < kFirstBeamMaterial) {
      deck.real(0.30 + 0.009 * m, 3).real(1.6 + 0.03 * m, 3).exponent(1.0e5 * (1 + 0.4 * m), 3);
      deck.exponent(1.0e4 * (1 + 0.4 * m), 3).real(0.02 + 0.001 * m, 3);
      deck.real(0.0, 1).real(0.0, 1).real(0.0, 1);
    } else if (m < kFirstSpringMaterial) {
      deck.real(0.20, 2).real(2.4, 1).real(0.0, 1).exponent(2.5e7 + 1.0e5 * m, 3).real(0.05, 2);
      deck.real(0.6, 1).real(0.018, 3).real(0.83, 2);
    } else if (m < kFirstJointMaterial) {
      deck.real(0.0, 1).real(0.0, 1).exponent(1.2e5 + 1.0e3 * m, 3).exponent(6.0e3, 1);
      deck.real(0.02, 2).real(1.0, 1).real(0.0, 1).real(0.0, 1);
    } else {
      deck.real(0.0, 1).real(0.0, 1).exponent(5.0e4 + 1.0e3 * m, 3).real(0.0, 1);
      deck.real(0.05, 2).real(0.0, 1).real(0.0, 1).real(0.0, 1);
    }
    deck.end_line();
  }
}

// Element cards: number, nodes and the material number (with a MATERIAL section the reals
// after it are read and not used, and are given as 0.0 so that no parse ends early).
void unused_reals(DeckFile& deck, int count) {
  for (int k = 0; k < count; ++k) deck.real(0.0, 1);
  deck.end_line();
}

void write_solids(const Shape& m, DeckFile& deck) {
  for (int e = 1; e <= m.size.solids; ++e) {
    const int cell = (e - 1) % m.cells;
    const Cell nodes = cell_nodes(m, cell);
    const int material = kFirstSoilMaterial + cell_row(m, cell) / 50 % kSoilMaterials;
    const int property_set = 1 + (material - 1) % kPropertySets;
    deck.integer(e);
    for (int n : nodes.corners) deck.integer(n);
    deck.integer(0).integer(property_set).integer(material);
    unused_reals(deck, 4);
  }
}

// Beam k runs from soil node k to soil node k + 1, with beam nodes beams + k and beams + k + 1
// at its ends, so that neighbouring beams share an end pair.
void write_beams(const Shape& m, DeckFile& deck) {
  const int beams = m.size.beams;
  for (int k = 1; k <= beams; ++k) {
    deck.integer(m.first_beam + k - 1).integer(k).integer(beams + k).integer(k + 1);
    deck.integer(beams + k + 1).integer(0).integer(kFirstBeamMaterial + k % kBeamMaterials);
    unused_reals(deck, 7);
  }
}

// Spring k ties node k to the node above it.
void write_springs(const Shape& m, DeckFile& deck) {
  for (int k = 1; k <= m.size.springs; ++k) {
    deck.integer(m.first_spring + k - 1).integer(k).integer(0);
    deck.integer(k + m.size.grid_columns).integer(0);
    deck.integer(kFirstSpringMaterial + k % kSpringMaterials);
    unused_reals(deck, 5);
  }
}

// Fourth-group element j joins nodes 2j - 1 and 2j, so that at the capacities every node up
// to 99998 is a node of the fourth group.
void write_fourth_group(const Shape& m, DeckFile& deck) {
  for (int j = 1; j <= m.size.fourth_group; ++j) {
    deck.integer(m.first_joint + j - 1).integer(0).integer(2 * j - 1).integer(0).integer(2 * j);
    deck.integer(kFirstJointMaterial + j % kJointMaterials);
    unused_reals(deck, 4);
  }
}

// The voids take the cells of the top rows.
void write_voids(const Shape& m, DeckFile& deck) {
  for (int v = 1; v <= m.size.voids; ++v) {
    deck.integer(m.first_void + v - 1);
    for (int n : cell_nodes(m, m.cells - v).corners) deck.integer(n);
    deck.integer(0).end_line();
  }
}

void write_nodes(const Shape& m, DeckFile& deck, NodeCodes codes) {
  for (int n = 1; n <= m.size.nodes; ++n) {
    deck.integer(n).real(node_x(m, n), 1).real(node_y(m, n), 1).integer(node_code(m, n, codes));
    deck.real(has_mass(m, n) ? node_mass(n) : 0.0, 2).end_line();
  }
}

std::uintmax_t write_main_deck(const Shape& m, const fs::path& path, NodeCodes codes) {
  DeckFile deck(path);
  write_main_header(m, deck);
  write_count_cards(m, deck);
  write_boundary_lists(m, deck);
  write_property_control(deck);
  write_property_sets(deck);
  write_strain_dependent_materials(deck);
  write_materials(deck);
  write_solids(m, deck);
  write_beams(m, deck);
  write_springs(m, deck);
  write_fourth_group(m, deck);
  write_voids(m, deck);
  write_nodes(m, deck, codes);
  return deck.close();
}

// ---- Companion files ----

// The first line of a companion file (the counts of acceleration, velocity and displacement
// requests, NOVAL, FFR1, FFR2, FFI, the count of stress requests, FRQOPT) and its second
// line, the output-control values.
void write_companion_head(DeckFile& file, int requests_per_kind, int stress_requests,
                          double ffr1, double ffr2, int ffi) {
  file.integer(requests_per_kind).integer(requests_per_kind).integer(requests_per_kind);
  file.integer(kOutputControlValues).real(ffr1, 2).real(ffr2, 1).integer(ffi);
  file.integer(stress_requests).integer(1).end_line();
  for (int k = 1; k <= kOutputControlValues; ++k) file.real(0.5 * k, 1);
  file.end_line();
}

// A request of ten flags, or of a second integer and six flags for a displacement.
void write_request(DeckFile& deck, int point, int seed, int flags) {
  deck.integer(point);
  for (int bit = 0; bit < flags; ++bit) deck.integer(flag(seed, bit));
  deck.end_line();
}
void write_displacement_request(DeckFile& deck, int point, int second, int seed) {
  deck.integer(point).integer(second);
  for (int bit = 0; bit < 6; ++bit) deck.integer(flag(seed, bit));
  deck.end_line();
}

// The requests of each response kind go to the nodes of one boundary list or of the middle
// column beside it.
std::uintmax_t write_main_requests(const Shape& m, const fs::path& path) {
  DeckFile file(path);
  const int requests = m.size.boundary_nodes;
  const int stress_requests = m.size.stress_requests;
  write_companion_head(file, requests, stress_requests, 0.05, 25.0, 400);
  for (int k = 1; k <= requests; ++k) write_request(file, left_side_node(m, k), k, 10);
  for (int k = 1; k <= requests; ++k) write_request(file, right_side_node(m, k), k + 7, 10);
  for (int k = 1; k <= requests; ++k) {
    const int node = node_at(m, m.size.boundary_nodes - k, m.size.grid_columns / 2);
    write_displacement_request(file, node, m.input_point, k);
  }
  // Stress requests spread over the solids, beams, springs and fourth-group elements.
  for (int r = 1; r <= stress_requests; ++r) {
    const long long element =
        1 + static_cast<long long>(r - 1) * (m.last_grouped_element - 1) / (stress_requests - 1);
    write_request(file, static_cast<int>(element), r, 6);
  }
  return file.close();
}

// One request of each response kind for every free-field point.
std::uintmax_t write_free_field_requests(const Shape& m, const fs::path& path) {
  DeckFile file(path);
  const int points = m.size.layers;
  write_companion_head(file, points, points, 0.02, 20.0, 300);
  for (int p = 1; p <= points; ++p) write_request(file, p, p, 10);
  for (int p = 1; p <= points; ++p) write_request(file, p, p + 3, 10);
  for (int p = 1; p <= points; ++p) write_displacement_request(file, p, points, p);
  for (int p = 1; p <= points; ++p) write_request(file, p, p + 5, 10);
  return file.close();
}

// ---- Free-field decks ----

enum class Side { left, right };

void write_table_records(DeckFile& deck) {
  for (int q = 1; q <= kTableRecords; ++q) {
    deck.integer(q).real(0.30 + 0.004 * q, 3).real(1.7 + 0.01 * q, 3);
    deck.exponent(2.0e5 + 1.0e4 * q, 3).exponent(3.0e4 + 2.0e3 * q, 3).real(0.02 + 0.0005 * q, 4);
    deck.end_line();
  }
}

// Most layers take the values of a table record; every fifth gives its own, and the last is
// the rock, marked -100.
void write_layers(const Shape& m, DeckFile& deck) {
  const int layers = m.size.layers;
  for (int n = 1; n <= layers; ++n) {
    const double thickness = 0.5 + 0.25 * (n % 4);
    if (n == layers) {
      deck.integer(n).integer(-100).real(0.0, 1).real(0.30, 2).real(2.2, 1);
      deck.exponent(2.4e6, 2).exponent(8.0e5, 2).real(0.01, 2).end_line();
    } else if (n % 5 == 0) {
      deck.integer(n).integer(1 + n % kPropertySets).real(thickness, 2).real(0.35, 2);
      deck.real(1.8, 1).exponent(4.0e5 + 1.0e3 * n, 3).exponent(5.0e4 + 1.0e2 * n, 3);
      deck.real(0.03, 2).end_line();
    } else {
      deck.integer(n).integer(1 + n % kPropertySets).real(thickness, 2);
      deck.real(1 + (n - 1) % kTableRecords, 1);
      unused_reals(deck, 4);
    }
  }
}

std::uintmax_t write_free_field_deck(const Shape& m, const fs::path& path, Side side) {
  DeckFile deck(path);
  const std::string layers = std::to_string(m.size.layers);
  deck.text(title(m)).end_line();
  deck.text((side == Side::left ? "'LEFT SOIL COLUMN - " : "'RIGHT SOIL COLUMN - ") + layers + " LAYERS'");
  deck.end_line();
  deck.integer(0).end_line();
  // LAY FFOPT NPSET XFF, four values not used, NTAB FFSIDE
  deck.integer(m.size.layers).integer(1).integer(kPropertySets).real(40.0, 1);
  deck.integer(0).real(0.0, 1).real(0.0, 1).real(0.0, 1);
  deck.integer(kTableRecords).integer(side == Side::left ? 1 : 2).end_line();
  write_wave_card(m, deck);
  write_wave_names(deck);
  deck.real(1.0, 1).real(20.0, 1).integer(kFrequencyIntervals).end_line();
  write_frequency_intervals(deck);
  write_property_sets(deck);
  write_table_records(deck);
  write_layers(m, deck);
  return deck.close();
}

// ---- The wave file ----

std::uintmax_t write_wave_file(const Shape& m, const fs::path& path) {
  DeckFile wave(path);
  const int values = m.size.wave_values;
  wave.text("CAPACITY MODEL WAVE, " + std::to_string(values) + " VALUES (GAL)").end_line();
  wave.text("DT = 0.01 S").end_line();
  for (int i = 1; i <= values; ++i) {
    const double value = 240.0 * std::sin(0.07 * i) * (0.5 + 0.5 * std::cos(0.0013 * i));
    wave.field(value, 9, 3);
    if (i % kWaveValuesPerLine == 0 || i == values) wave.end_line();
  }
  return wave.close();
}

std::string with_extension(std::string_view extension) {
  return std::string(kBase) + std::string(extension);
}

}  // namespace

WrittenModel write_model(const fs::path& folder, NodeCodes codes, const ModelSize& size) {
  if (!numbering_holds(size)) throw std::runtime_error("the model size breaks a rule of its numbering");
  const Shape m{size};
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());

  WrittenModel model;
  model.deck_name = with_extension(".MMA");
  model.argument = "1";  // copies the wave values into both decks
  const auto add = [&](const std::string& name, std::uintmax_t bytes) {
    model.input_files.push_back(name);
    model.input_bytes += bytes;
  };
  add(model.deck_name, write_main_deck(m, folder / model.deck_name, codes));
  add(with_extension(".MMO"), write_main_requests(m, folder / with_extension(".MMO")));
  add(with_extension(".FLA"), write_free_field_deck(m, folder / with_extension(".FLA"), Side::left));
  add(with_extension(".FLO"), write_free_field_requests(m, folder / with_extension(".FLO")));
  add(with_extension(".FRA"), write_free_field_deck(m, folder / with_extension(".FRA"), Side::right));
  add(with_extension(".FRO"), write_free_field_requests(m, folder / with_extension(".FRO")));
  add(std::string(kWaveFile), write_wave_file(m, folder / kWaveFile));
  model.output_files = {with_extension(".v5tqin"), with_extension(".v6tqin"),
                        with_extension(".lst")};
  return model;
}

}  // namespace conv::capacity
