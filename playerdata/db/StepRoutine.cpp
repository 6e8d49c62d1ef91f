/*
 * Resumes the coroutine by one step; a stored exception is logged and the frame destroyed, so
 * later calls answer false.
 */
#include "playerdata/db/StepRoutine.h"

#include "engine/core/Log.h"

namespace Varnel::Database {

bool StepRoutine::MoveNext() {
    if (done()) return false;
    handle_.resume();
    if (handle_.promise().error) {
        engine::Log::Exception(std::exchange(handle_.promise().error, nullptr));
        Destroy();
        return false;
    }
    return !handle_.done();
}

}  // namespace Varnel::Database
