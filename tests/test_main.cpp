// The entry of the test program: every test runs under the floating-point mode of the
// converter's own run.
#include <gtest/gtest.h>

#include "records/floating_point.hpp"

namespace {

class ConverterFloatingPoint : public testing::Environment {
 public:
  void SetUp() override { conv::set_up_floating_point(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new ConverterFloatingPoint);
  return RUN_ALL_TESTS();
}
