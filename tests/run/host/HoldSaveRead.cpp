// Linked only into brivo_test_host, the game's own host and main built for whole-game tests: with
// BRIVO_TEST_HOLD_SAVE_READ=1 the database never hands out the save read, so a test can see what a
// stuck read does. The shipping binary has no such switch.
#include <cstdlib>
#include <string_view>

#include "playerdata/db/DatabaseWorker.h"

namespace {

// The hold is a constant-initialised atomic, so setting it before main is safe in any link order.
const bool kHeld = [] {
    const char* hold = std::getenv("BRIVO_TEST_HOLD_SAVE_READ");
    if (!hold || std::string_view(hold) != "1") return false;
    Varnel::Database::DatabaseWorker::HoldQueuedJobsForTests(Varnel::Database::ID::ReadSaveData);
    return true;
}();

}  // namespace
