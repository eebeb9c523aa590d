// A file at the ground that includes the units: the order of the record engine refuses it.
#include "records/fatal.hpp"

#include "records/units.hpp"
