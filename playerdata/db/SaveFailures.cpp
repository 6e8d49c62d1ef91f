/*
 * Keeps a process-wide count of failed writes and the latest message behind one mutex.
 */
#include "playerdata/db/SaveFailures.h"

#include <mutex>

namespace Varnel::Database {
namespace {
struct Record_ {
    std::mutex mutex;
    std::size_t count = 0;
    std::string last;
};
Record_& R() {
    static Record_ record;
    return record;
}
}  // namespace

void SaveFailures::Record(const std::string& message) {
    std::lock_guard lock(R().mutex);
    ++R().count;
    R().last = message;
}

std::size_t SaveFailures::Count() {
    std::lock_guard lock(R().mutex);
    return R().count;
}

// Count and Last lock separately, so another failure may land between the two calls.
std::string SaveFailures::Last() {
    std::lock_guard lock(R().mutex);
    return R().last;
}

}  // namespace Varnel::Database
