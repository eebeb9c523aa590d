// Materials in whole runs of the converter, where the unit system, the element sections that
// read the material card images back and the end of the deck among the strain-dependent beam
// materials take part, and the example models' property sets and materials. Every
// expected line is worked out by hand from the layouts and the deck values.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e.hpp"
#include "helpers.hpp"
#include "main_model/sections.hpp"
#include "main_model_helpers.hpp"
#include "records/card_table.hpp"
#include "section_fixture.hpp"

using conv::MainModelState;
using conv_test::crlf;
using conv_test::run_converter;
using conv_test::RunResult;
using conv_test::TempDir;
using mm_test::deck;
using mm_test::free_field_header;
using mm_test::kMainHeader;
using conv_test::concat;
using mm_test::kMsolidRuler;
using mm_test::kMbeamRuler1;
using mm_test::kMbeamRuler2;
using mm_test::kMsprgRuler1;
using mm_test::kMsprgRuler2;
using conv_test::blanks;
using conv_test::repeated;
using conv_test::lines_of;
using conv_test::lines_from;
using mm_test::v6_set_line;
using mm_test::kFixedLine;
using mm_test::kRuler;
using mm_test::kV5Opening;

namespace {


// `text` right-justified in a field of `width` columns (the expected fields are written out
// by hand; this only saves counting the blanks before them).
std::string right(const std::string& text, int width) {
  return blanks(width - static_cast<int>(text.size())) + text;
}

// `count` lines from the first line equal to `first`.
std::vector<std::string> block(const std::string& text, const std::string& first, int count) {
  std::vector<std::string> all = lines_of(text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != first) continue;
    std::size_t end = std::min(all.size(), i + static_cast<std::size_t>(count));
    return std::vector<std::string>(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(end));
  }
  return {};
}


// ------------------------------------------------------------------ whole runs

// A BALANCE model with a solid, a beam and a spring, each of its own material card. The
// free-field deck decides the unit system, and so the unit factor of the material tables:
// without layers the conversion stays in feet; with layers the title card's unit code
// counts. A deck with layers also has a material table record numbered 1, like the solid's
// material: its scratch rows must be blank again when the material tables are read.
struct UnitSystemCase {
  const char* name;
  std::vector<std::string> free_field;
  // The stiffness fields, which the unit factor multiplies.
  std::string s3mv, gmv, beam_gmv, akx, akz;
};

void PrintTo(const UnitSystemCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> free_field_with_a_layer(const std::string& unit_code) {
  return {"'DYNAFREE'", "'FF TEXT'", unit_code, "1 0 0 5.0 0 0.0 0.0 0.0 1 0", "10 0 10 10 0.01 0 0 0",
          "SINE", "NONE", "'(8F9.0)'", "1.0 10.0 0", "",
          "1 0.35 2.1 2.4E6 8.0E5 0.01",
          "1 1 4.0 1.0 0 0 0 0"};
}

const UnitSystemCase kUnitSystemCases[] = {
    {"WithoutLayersFeet", free_field_header("0 0 0 5.0 0 0.0 0.0 0.0 0 0"),
     "1.2345679E+11", "6.0000000E+07", "2.5000000E+10", "4.8000000E+07", "2.4000000E+06"},
    {"LayersCode0Metric", free_field_with_a_layer("0"),
     "1.2345679E+08", "6.0000000E+04", "2.5000000E+07", "4.8000000E+04", "2.4000000E+03"},
    {"LayersCode1Feet", free_field_with_a_layer("1"),
     "1.2345679E+11", "6.0000000E+07", "2.5000000E+10", "4.8000000E+07", "2.4000000E+06"},
    {"LayersCode3GravityOne", free_field_with_a_layer("3"),
     "1.2345679E+08", "6.0000000E+04", "2.5000000E+07", "4.8000000E+04", "2.4000000E+03"},
};

class MaterialRuns : public testing::TestWithParam<UnitSystemCase> {};

TEST_P(MaterialRuns, TablesTakeTheCardImagesInTheUnitSystemOfTheRun) {
  const UnitSystemCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", deck(c.free_field));
  dir.write("m.MMA", deck(concat({kMainHeader, {
      "1 1 1 0 0 4 0 0 0 0 0 0 0 0 0 3",
      "0 0 0 0 0 0 0 0 0",
      "0",
      // DENSM and S3MV of the soil have more than eight significant digits; value 8 of the
      // beam has three decimals.
      "1 0.45 19.87654321 123456789 6.0E4 0.0212345 0 0 0",
      "2 0.2 2.4 0 2.5E7 0.05 0.6 0.018 0.835",
      "3 0 0.5 1.2E5 6.0E3 0.02 2.0 0 0",
      "1 1 2 3 4 0 1 1 0 0 0 0",
      "2 3 3 4 4 0 2 0 0 0 0 0 0 0",
      "3 1 0 3 0 3 0 0 0 0 0",
      "1 0.0 0.0 0 0.0",
      "2 3.0 0.0 0 0.0",
      "3 3.0 4.0 0 0.0",
      "4 0.0 4.0 0 0.0"}})));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_TRUE(mm_test::ran_normally(r));

  // The V5 material lines show the values as read, rounded to their fields.
  const std::string v5 = dir.read("m.v5tqin");
  EXPECT_EQ(lines_from(v5, "MATERIAL", "ELEMENT"),
            (std::vector<std::string>{
                "MATERIAL",
                "  1      0.45001.9877E+011.2346E+086.0000E+04    0.0212    0.0000 0.000E+00 0.00",
                "  2      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83",
                "  3      0.00005.0000E-011.2000E+056.0000E+03    0.0200    2.0000 0.000E+00 0.00"}));

  // The V6 tables show the card images: eight significant digits (19.876543, 123456790)
  // and value 8 with two decimals (0.83). The spring of length 5.0 has the factor 2.0:
  // DENSM 0.5 x 2, AKX 1.2E5 x 2 / 5, AKZ 6.0E3 x 2 / 5, before the unit factor.
  const std::string v6 = dir.read("m.v6tqin");
  EXPECT_EQ(block(v6, "MSOLID         1", 3),
            (std::vector<std::string>{
                "MSOLID         1", kMsolidRuler,
                "       1       0.4500000      19.8765430" + right(c.s3mv, 16) + right(c.gmv, 16) +
                    "         0.02123       0"}));
  EXPECT_EQ(block(v6, "MBEAM          1", 5),
            (std::vector<std::string>{
                "MBEAM          1", kMbeamRuler1, kMbeamRuler2,
                "       2       0.2000000       2.4000000" + right(c.beam_gmv, 32) + "         0.05000",
                "+              0.6000000   1.8000000E-02         0.83000         0.83000"}));
  EXPECT_EQ(block(v6, "MSPRG          1", 5),
            (std::vector<std::string>{
                "MSPRG          1", kMsprgRuler1, kMsprgRuler2,
                "       1       1   1.0000000E+00" + right(c.akx, 16) + "   0.0000000E+00" +
                    right(c.akz, 16) + "   0.0000000E+00",
                "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000"}));
}

INSTANTIATE_TEST_SUITE_P(MainModel, MaterialRuns, testing::ValuesIn(kUnitSystemCases),
                         conv_test::CaseName());

// A field that the card image fills with asterisks cannot be read back: the first element
// section that reads the images ends the run, whether or not that material is in use; a
// model whose elements never read the images converts.
struct AsteriskCase {
  const char* name;
  std::string counts;     // count card A
  std::vector<std::string> materials;
  std::vector<std::string> elements;
  int status;
  std::string v5_material_line;  // the line of the card that does not fit
};

void PrintTo(const AsteriskCase& c, std::ostream* os) { *os << c.name; }

const AsteriskCase kAsteriskCases[] = {
    {"NumberAbove999ReadBySolids", "1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 2",
     {"2 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0", "1000 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0"},
     {"1 1 1 1 1 0 1 2 0 0 0 0"}, 64,
     "***      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.0000 0.000E+00 0.00"},
    {"ValueEightOf100ReadByBeams", "0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"5 0.2 2.4 0 2.5E7 0.05 0.6 0.018 100.0"},
     {"1 1 1 1 1 0 5 0 0 0 0 0 0 0"}, 64,
     "  5      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02*****"},
    {"NumberBelowMinus99ReadBySprings", "0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"-100 0 0.5 1.2E5 6.0E3 0.02 0 0 0"},
     {"1 1 0 1 0 -100 0 0 0 0 0"}, 64,
     "***      0.00005.0000E-011.2000E+056.0000E+03    0.0200    0.0000 0.000E+00 0.00"},
    {"NoElementReadsTheImages", "0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1",
     {"1000 0.3 1.8 2.0E5 3.0E4 0.04 0 0 0"},
     {}, 0,
     "***      0.30001.8000E+002.0000E+053.0000E+04    0.0400    0.0000 0.000E+00 0.00"},
};

class MaterialImagesWithAsterisks : public testing::TestWithParam<AsteriskCase> {};

TEST_P(MaterialImagesWithAsterisks, EndTheRunAtTheFirstReader) {
  const AsteriskCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", deck(free_field_header("0 0 0 5.0 0 0.0 0.0 0.0 0 0")));
  dir.write("m.MMA", deck(concat({concat({kMainHeader, {c.counts, "0 0 0 0 0 0 0 0 0", "0"}}),
                               concat({concat({c.materials, c.elements}), {"1 0.0 0.0 0 0.0"}})})));

  auto r = run_converter(dir.path(), "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  if (c.status == 0) {
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, mm_test::kNormalConsole);
  } else {
    EXPECT_EQ(r.err.rfind("conv-dravokline: severe (64): input conversion error", 0), 0u) << r.err;
    EXPECT_EQ(r.out, mm_test::kPromptOnly);
  }
  const std::vector<std::string> material_block = lines_from(dir.read("m.v5tqin"), "MATERIAL", "ELEMENT");
  ASSERT_EQ(material_block.size(), c.materials.size() + 1);
  EXPECT_EQ(material_block.back(), c.v5_material_line);
}

INSTANTIATE_TEST_SUITE_P(MainModel, MaterialImagesWithAsterisks, testing::ValuesIn(kAsteriskCases),
                         conv_test::CaseName());

// ------------------------------------------------------------------ the example models

// What the examples' property sets and materials give, worked out from their decks: the
// two sets are the same in both models (DENSE SAND and SOFT CLAY).
const std::vector<std::string> kExamplePropertyRows = {
    "PROPERTY",
    "    1DENSE SAND",
    "1.0001.000.9900.9600.8800.7200.5000.2900.1400.0700.0400",
    " 0.50 0.60 0.90 1.60 3.00 5.60 9.5014.0018.0021.0023.00",
    "    2SOFT CLAY",
    "1.0001.0001.000.9800.9400.8500.6800.4600.2700.1400.0800",
    " 1.00 1.10 1.30 1.80 2.80 4.50 7.2010.8014.5017.5019.50"};

const std::vector<std::string> kExamplePropertyBlock = {
    "PROPERTY       2",
    v6_set_line("1", "DENSE SAND"),
    kFixedLine,
    "  1.0000  1.0000  0.9900  0.9600  0.8800  0.7200  0.5000  0.2900  0.1400  0.0700  0.0400",
    "  0.5000  0.6000  0.9000  1.6000  3.0000  5.6000  9.5000 14.0000 18.0000 21.0000 23.0000",
    v6_set_line("2", "SOFT CLAY"),
    kFixedLine,
    "  1.0000  1.0000  1.0000  0.9800  0.9400  0.8500  0.6800  0.4600  0.2700  0.1400  0.0800",
    "  1.0000  1.1000  1.3000  1.8000  2.8000  4.5000  7.2000 10.8000 14.5000 17.5000 19.5000"};

struct ExampleMaterialsCase {
  const char* folder;
  std::string base;
  std::vector<std::string> material_lines;
  std::string solid_head;  // the V6 line after the "PROPERTY" block
  std::vector<std::string> msolid;
  std::vector<std::string> mbeam;
  std::vector<std::string> msprg;
};

void PrintTo(const ExampleMaterialsCase& c, std::ostream* os) { *os << c.folder; }

const ExampleMaterialsCase kExampleMaterialsCases[] = {
    // Metric: no unit factor. The strut (material 4, factor 1.0) is 6.0 long.
    {"balance", "bal",
     {"MATERIAL",
      "  1      0.45001.9000E+005.8000E+056.0000E+04    0.0200    0.0000 0.000E+00 0.00",
      "  2      0.48001.7000E+009.9000E+054.0000E+04    0.0300    0.0000 0.000E+00 0.00",
      "  3      0.20002.4000E+000.0000E+002.5000E+07    0.0500    0.6000 1.800E-02 0.83",
      "  4      0.00000.0000E+001.2000E+056.0000E+03    0.0200    1.0000 0.000E+00 0.00",
      "  5      0.00000.0000E+005.0000E+040.0000E+00    0.0500    0.0000 0.000E+00 0.00"},
     "SOLID          5",
     {"MSOLID         2", kMsolidRuler,
      "       1       0.4500000       1.9000000   5.8000000E+05   6.0000000E+04         0.02000       0",
      "       2       0.4800000       1.7000000   9.9000000E+05   4.0000000E+04         0.03000       0"},
     {"MBEAM          1", kMbeamRuler1, kMbeamRuler2,
      "       3       0.2000000       2.4000000" + right("2.5000000E+07", 32) + "         0.05000",
      "+              0.6000000   1.8000000E-02         0.83000         0.83000"},
     {"MSPRG          2", kMsprgRuler1, kMsprgRuler2,
      "       1       1   0.0000000E+00   2.0000000E+04   0.0000000E+00   1.0000000E+03   0.0000000E+00",
      "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000",
      "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   5.0000000E+04",
      "+" + blanks(31) + "       0.0000000       0.0000000       0.0000000       0.0500000"}},
    // Feet: S3MV, GMV and the spring stiffnesses times 1000; the anchor (factor 0.0) is not
    // scaled by its length. The solids use materials 2 and 1; the table keeps card order.
    {"unbalance", "unb",
     {"MATERIAL",
      "  1      0.40003.7000E-037.0000E+031.5000E+03    0.0200    0.0000 0.000E+00 0.00",
      "  2      0.45003.5000E-037.7000E+038.0000E+02    0.0300    0.0000 0.000E+00 0.00",
      "  3      0.20004.7000E-030.0000E+005.2000E+05    0.0500    2.0000 6.670E-01 0.83",
      "  4      0.00000.0000E+001.5000E+023.0000E+03    0.0200    0.0000 0.000E+00 0.00",
      "  5      0.00000.0000E+002.0000E+040.0000E+00    0.0500    0.0000 0.000E+00 0.00"},
     "SOLID          3",
     {"MSOLID         2", kMsolidRuler,
      "       1       0.4000000       0.0037000   7.0000000E+06   1.5000000E+06         0.02000       0",
      "       2       0.4500000       0.0035000   7.7000000E+06   8.0000000E+05         0.03000       0"},
     {"MBEAM          1", kMbeamRuler1, kMbeamRuler2,
      "       3       0.2000000       0.0047000" + right("5.2000000E+08", 32) + "         0.05000",
      "+              2.0000000   6.6700000E-01         0.83000         0.83000"},
     {"MSPRG          2", kMsprgRuler1, kMsprgRuler2,
      "       1       0   0.0000000E+00   1.5000000E+05   0.0000000E+00   3.0000000E+06   0.0000000E+00",
      "+" + blanks(31) + "       0.0200000       0.0000000       0.0200000       0.0000000",
      "       2       0   0.0000000E+00   0.0000000E+00   0.0000000E+00   0.0000000E+00   2.0000000E+07",
      "+" + blanks(31) + "       0.0000000       0.0000000       0.0000000       0.0500000"}},
};

class ExampleMaterials : public testing::TestWithParam<ExampleMaterialsCase> {};

TEST_P(ExampleMaterials, ShowTheirSetsAndMaterials) {
  const ExampleMaterialsCase& c = GetParam();
  TempDir dir;
  const conv_test::RunResult r = conv_test::run_example(dir, c.folder, c.base);

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string v5 = dir.read(c.base + ".v5tqin");
  const std::string v6 = dir.read(c.base + ".v6tqin");
  EXPECT_EQ(lines_from(v5, "MATERIAL", "ELEMENT"), c.material_lines);
  EXPECT_EQ(lines_from(v5, "PROPERTY", "NODAL POINT"), kExamplePropertyRows);
  EXPECT_EQ(block(v6, "PROPERTY       2", 10), concat({kExamplePropertyBlock, {c.solid_head}}));
  EXPECT_EQ(block(v6, c.msolid.front(), static_cast<int>(c.msolid.size())), c.msolid);
  EXPECT_EQ(block(v6, c.mbeam.front(), static_cast<int>(c.mbeam.size())), c.mbeam);
  EXPECT_EQ(block(v6, c.msprg.front(), static_cast<int>(c.msprg.size())), c.msprg);
}

INSTANTIATE_TEST_SUITE_P(MainModel, ExampleMaterials, testing::ValuesIn(kExampleMaterialsCases),
                         [](const testing::TestParamInfo<ExampleMaterialsCase>& info) {
                           return std::string(info.param.folder);
                         });

// ------------------------------------------------------------------ the end of the deck

// Runs the converter in `dir` with its processor time bounded: the limit is inherited by the
// converter's process, so a run that loops on is killed (status 128 + SIGXCPU) and the test
// fails instead of waiting for it.
RunResult run_bounded(const TempDir& dir, const std::string& input) {
  constexpr rlim_t kSecondsForOneRun = 20;
  rlimit saved{};
  getrlimit(RLIMIT_CPU, &saved);
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto seconds_used = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec);
  rlimit bounded = saved;
  bounded.rlim_cur = seconds_used + kSecondsForOneRun;
  if (saved.rlim_max != RLIM_INFINITY && bounded.rlim_cur > saved.rlim_max) {
    bounded.rlim_cur = saved.rlim_max;
  }
  setrlimit(RLIMIT_CPU, &bounded);
  RunResult result = conv_test::run_converter(dir.path(), input);
  setrlimit(RLIMIT_CPU, &saved);
  return result;
}

// A free-field deck without layers, property sets or material table: it leaves row 5 with
// zero layer counts, so the main-model deck gives the title and the wave cards.
const std::string kFreeFieldDeck =
    deck({"'FF'", "'FF TEXT'", "0", "0 0 0 0.0 0 0.0 0.0 0.0 0 0", "1 0 2 2 0.01 1.0 0.0 0", "SINE",
          "NONE", "'(8F9.0)'", "1.0 20.0 0", "0.0 0"});

// The main-model deck up to its property-control line: no boundary list, no element, no
// node, no property set; count card B asks for 2147483647 strain-dependent beam materials.
std::vector<std::string> main_deck_up_to_property_control(const std::string& nmat) {
  return {"1",
          "'KEYTITLE'",
          "'T72'",
          "0 0.5",
          "1 0 2 2 0.01 1.0 0.0 0",
          "SINE",
          "NONE",
          "'(8F9.0)'",
          "1.0",
          "20.0 0",
          "0.0 0",
          "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + nmat,
          "0 0 2147483647 0.0 0.0 0 0.0 0 0",
          "0.0"};
}

// The V5 deck up to the output-control card images. Without free-field data rows 1, 7, 8
// and 9 come from the header cards: KEY4 "KEYT", TITLE56 "ITLE", the feet system (2);
// NWV 1, DTWV 0.01, RCFLAG 0; MWV 2, NDATA 2, RFLAG 0.0 (X9 is 1.0); FQ 20.0, no interval.
// Row 4 carries XMAS 0.5 and RB7 0.65 (0 on the card); row 5 XFF 5.0 (0 in row 5); row 6
// stays blank (no boundary code of 2 or more). Rows 92 to 94 hold the output control of a
// model without companion files: KB6 0 and 1; twelve zero counts; four zero counts.
std::vector<std::string> v5_up_to_output_control(const std::string& nmat_field) {
  return concat({kV5Opening,
              {"KEYTITLE" + blanks(52) + "    2",
               "    0    0    0    0    0    0    0    0    0    0" + nmat_field,
               "    0    1    0    0    0    0    0    0",
               "    0    0    0    0.0000    0.0000    0.0000    0.0000    0.5000    0.6500",
               "    0    0    0    0    0      5.00    0",
               "",
               "    1 0.0100000    0    0    0",
               "    2    2       0.0       1.0",
               "   20.0000    0    1",
               " ",
               "    0    0    0    0    0         1",
               "    0    0    0    0    0    0    0    0    0    0    0    0",
               "    0    0    0    0"}});
}

// The V6 deck up to the output-control keyword: the feet system (gravity 32.2), FFN 0 and
// FFSIDE 0 made 1, then FRQCTRL with no interval, the two rulers (after RDMBASE and after
// the empty boundary lists), PROPCTRL with no value and OPCTRL with no value.
std::vector<std::string> v6_up_to_output_control() {
  const std::vector<std::string> head = mm_test::v6_head(
      {"#   feet, tom, sec  32.20000 lb/s/s",
       "TITLE   ITLE",
       "TYPE    KEYT            32.20000",
       "BOUND          0       0       0       0       0       0",
       "BOUNDQ3        0       0.0000000       0.0000000",
       "MASCTRL        0.5000000",
       "FFCTRL         0       0       0       1 5.0E+00       0      50",
       "INPWV          1       0.0100000               0       0",
       "+              2       2            0.00            0.00            1.00"});
  return concat({head,
              {"FRQCTRL          20.0000       0       1       0", "RDMBASE        0", kRuler, kRuler,
               "PROPCTRL       0       0   5.000   0.650   0.650   0.650       1       0",
               "OPCTRL         2       0       0       0       0       0       1       0       0"}});
}

// The end of the main-model deck after `line`, its last line.
std::string end_of_main_deck(int line, const std::string& last) {
  return "conv-dravokline: severe (24): end-of-file during read, unit 14, file m.MMA\n"
         "conv-dravokline: at the end of m.MMA, after line " + std::to_string(line) + ": \"" + last +
         "\"\n";
}

// The strain-dependent beam materials: a head line read directly and, for a point count N
// of 1 or more, three groups of N / 10 lines (rounded up) passed over. At the end of the deck
// a head line is passed over and N keeps its value, so every further material does the
// same. A count of 2147483647 such materials goes on at once to the same end, without
// reading the end of the deck that many times.
struct StrainDependentCase {
  const char* name;
  std::vector<std::string> main_deck;
  int status;
  std::string err;
  std::string console;
  std::vector<std::string> listing;
  std::vector<std::string> v5;
  std::vector<std::string> v6;
};

void PrintTo(const StrainDependentCase& c, std::ostream* out) { *out << c.name; }

class StrainDependentMaterialRuns : public testing::TestWithParam<StrainDependentCase> {};

TEST_P(StrainDependentMaterialRuns, EndOfTheDeckEndsThemAtOnce) {
  const StrainDependentCase& c = GetParam();
  TempDir dir;
  dir.write("m.FFA", kFreeFieldDeck);
  dir.write("m.MMA", deck(c.main_deck));

  const RunResult r = run_bounded(dir, "m.MMA\n");

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.out, c.console);
  EXPECT_EQ(dir.read("m.lst"), crlf(c.listing));
  EXPECT_EQ(dir.read("m.v5tqin"), crlf(c.v5));
  EXPECT_EQ(dir.read("m.v6tqin"), crlf(c.v6));
}

// The listing of a run that ends normally with the wave key "SINE": no name line follows
// the wave line.
const std::vector<std::string> kListingOfNormalEnd =
    concat({mm_test::kListingUpToOutputNames,
         {"", "", "WAVE FILE NAME : ( SINE )", "", "", "Normal End --- CONV-DRAVOKLINE"}});

INSTANTIATE_TEST_SUITE_P(
    MainModel, StrainDependentMaterialRuns,
    testing::Values(
        // Nothing follows the property-control line and nothing else needs a deck line: the
        // conversion ends normally. After "ELEMENT" come "NODAL POINT" and "NODE" with 0,
        // then the analytic motion: the name NONE, the title T72, the SINE card with WVR1 1.0
        // and WVR2 0.0, on the V6 line multiplied by 32.2 in single precision.
        StrainDependentCase{
            "DeckEndsBeforeTheFirstHeadLine",
            main_deck_up_to_property_control("0"),
            0,
            "",
            mm_test::kNormalConsole,
            kListingOfNormalEnd,
            concat({v5_up_to_output_control("    0"),
                 {"ELEMENT", "NODAL POINT", "MOTION    FILE-NAME: NONE", "T72",
                  "    1.0000    0.0000SINE", "    0"}}),
            concat({v6_up_to_output_control(),
                 {"NODE           0", "MOTION  " + blanks(21) + "T72",
                  "      32.2000008       0.0000000SINE"}})},
        // Head lines with a point count of 0 or less pass over nothing; after the last line
        // of the deck the remaining materials change nothing either.
        StrainDependentCase{
            "DeckEndsAfterHeadLinesWithoutPoints",
            concat({main_deck_up_to_property_control("0"), {"1 0", "2 -3"}}),
            0,
            "",
            mm_test::kNormalConsole,
            kListingOfNormalEnd,
            concat({v5_up_to_output_control("    0"),
                 {"ELEMENT", "NODAL POINT", "MOTION    FILE-NAME: NONE", "T72",
                  "    1.0000    0.0000SINE", "    0"}}),
            concat({v6_up_to_output_control(),
                 {"NODE           0", "MOTION  " + blanks(21) + "T72",
                  "      32.2000008       0.0000000SINE"}})},
        // With one material card the first material card, a whole-line read, meets the end
        // of the deck after the "MATERIAL" line: error 24.
        StrainDependentCase{"DeckEndsBeforeTheMaterialCard",
                            main_deck_up_to_property_control("1"),
                            24,
                            end_of_main_deck(14, "0.0"),
                            mm_test::kPromptOnly,
                            mm_test::kListingUpToOutputNames,
                            concat({v5_up_to_output_control("    1"), {"MATERIAL"}}),
                            v6_up_to_output_control()},
        // The last head line gives the point count 5 and its second value meets the end: N
        // stays 5, and the first of its 3 lines to pass over ends the run with error 24.
        StrainDependentCase{"LastHeadLineGivesAPointCount",
                            concat({main_deck_up_to_property_control("0"), {"5"}}),
                            24,
                            end_of_main_deck(15, "5"),
                            mm_test::kPromptOnly,
                            mm_test::kListingUpToOutputNames,
                            v5_up_to_output_control("    0"),
                            v6_up_to_output_control()}),
    conv_test::CaseName());

}  // namespace
