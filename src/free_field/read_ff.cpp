#include "free_field/read_ff.hpp"

namespace conv {

void READ_FF(int, CardTable&, FixedText<180>&, FixedText<24>&, FixedText<4>&) {}

}  // namespace conv
