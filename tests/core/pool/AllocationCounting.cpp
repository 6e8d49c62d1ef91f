// The one file of this program that replaces operator new; the others count through
// tests/support/AllocationCounterScope.h.
#include "tests/support/AllocationCounter.h"
