// Linked only into brivo_test_host: with BRIVO_TEST_PAST_FIRST_RUN=1 the player is past the first run
// (tests/support/PastFirstRun.h) from the frame start-up is done, before anything can start a run.
// The shipping binary has no such hook.
#include <cstdlib>
#include <cstring>

#include "tests/support/PastFirstRun.h"

namespace {

const bool kInstalled = [] {
    const char* value = std::getenv("BRIVO_TEST_PAST_FIRST_RUN");
    if (!value || std::strcmp(value, "1") != 0) return false;
    brivo_test::PassFirstRunOnceStarted();
    return true;
}();

}  // namespace
