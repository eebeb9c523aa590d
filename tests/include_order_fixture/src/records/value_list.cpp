// A file above the units that includes their private header: refused though its level allows it.
#include "records/units_internal.hpp"
#include "records/value_list.hpp"
