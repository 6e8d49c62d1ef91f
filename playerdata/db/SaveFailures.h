#pragma once
// The writes of this run that did not reach the local database. Each was logged where it failed,
// naming the file and the reason; the host reports the count when the game ends and exits non-zero,
// so a run whose saves failed never passes for one whose saves were stored.
#include <cstddef>
#include <string>

namespace Varnel::Database {

class SaveFailures {
public:
    // Any thread.
    static void Record(const std::string& message);
    static std::size_t Count();
    // The message of the last failure; empty when none failed.
    static std::string Last();
};

}  // namespace Varnel::Database
