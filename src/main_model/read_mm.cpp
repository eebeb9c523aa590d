#include "main_model/read_mm.hpp"

namespace conv {

void READ_MM(int, int, int, int, CardTable&, int&, int&, FixedText<180>&, FixedText<24>&,
             FixedText<4>&) {}

}  // namespace conv
