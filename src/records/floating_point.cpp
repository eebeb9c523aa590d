/*
 * Turns on flush-to-zero in the SSE control register, keeping its other bits; without SSE2 it does
 * nothing.
 */
#include "records/floating_point.hpp"

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace conv {

void set_up_floating_point() {
#if defined(__x86_64__) || defined(__SSE2__)
  constexpr unsigned kFlushResultsToZero = 0x8000;
  _mm_setcsr(_mm_getcsr() | kFlushResultsToZero);
#endif
}

}  // namespace conv
