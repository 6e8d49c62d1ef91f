// The program's one replacement of operator new; the other files count through
// AllocationCounterScope.h.
#include "tests/support/AllocationCounter.h"
