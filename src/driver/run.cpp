#include "driver/run.hpp"

namespace conv {

int run_converter(int, char**) { return 0; }

}  // namespace conv
