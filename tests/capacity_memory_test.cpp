// The model at the capacities converts within a small address space: the units stream through
// fixed buffers and the tables are fixed in size, so 64 MB of address space is enough, and
// the decks it leaves are the same as those of a run without a limit.
#include <gtest/gtest.h>

#include <string>

#include "capacity_model.hpp"
#include "e2e.hpp"

namespace {

using conv_test::ConverterProcess;
using conv_test::ProcessSetup;
using conv_test::RunResult;
using conv_test::TempDir;

constexpr long long kSmallAddressSpace = 64LL << 20;

RunResult convert(const TempDir& dir, const conv::capacity::WrittenModel& model,
                  const ProcessSetup& setup) {
  ConverterProcess converter(dir.path(), {model.argument}, setup);
  converter.write_input(model.deck_name + "\n");
  return converter.finish();
}

TEST(CapacityMemory, ModelAtTheCapacitiesConvertsIn64MBAsWithoutALimit) {
  if (conv_test::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the run uses";
  }
  TempDir unlimited;
  TempDir limited;
  const auto model = conv::capacity::write_model(unlimited.path(), conv::capacity::NodeCodes::mixed);
  conv::capacity::write_model(limited.path(), conv::capacity::NodeCodes::mixed);

  const RunResult free_run = convert(unlimited, model, ProcessSetup{});
  ProcessSetup small;
  small.address_space_limit = kSmallAddressSpace;
  const RunResult small_run = convert(limited, model, small);

  ASSERT_EQ(free_run.status, 0) << free_run.err;
  EXPECT_EQ(small_run.status, 0) << small_run.err;
  EXPECT_EQ(small_run.err, "");
  EXPECT_EQ(small_run.out, free_run.out);
  EXPECT_NE(free_run.out.find("Normal End --- CONV-DRAVOKLINE"), std::string::npos);
  for (const std::string& name : model.output_files) {
    // Whole-file comparison; the decks are tens of megabytes, so only a verdict is printed.
    const std::string expected = unlimited.read(name);
    EXPECT_TRUE(limited.read(name) == expected) << name << " differs from the run without a limit";
  }
}

}  // namespace
