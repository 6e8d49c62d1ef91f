#pragma once
// The in-memory cache of one key-value table: one entry per key of the table's key enumeration
// (index 0 holds none), with a changed mark per entry. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/db/Job.h"
#include "playerdata/db/KeyValue.h"

namespace Varnel::Database {

class SettingSave {
public:
    // userID 0: the device table; otherwise the user rows of that account.
    SettingSave(std::int64_t userID, const std::vector<std::shared_ptr<KeyValue>>& rows);

    std::vector<std::shared_ptr<KeyValue>> values;
    std::int64_t userID = 0;
    std::int32_t max = 0;

    std::optional<std::string> get(int index) const;
    std::shared_ptr<KeyValue> getInstance(int index) const;
    void set(int index, std::optional<std::string> text);
    // The entries waiting for a write, those whose last write failed included.
    std::int32_t numChanged() const;
    // Update jobs for the changed entries, appended to listOut; without a list, a whole transaction
    // ("BEGIN;", the updates, "COMMIT;") is returned. Clears the marks.
    std::vector<Job::Ptr> saveChanged(std::vector<Job::Ptr>* listOut);
    // A transaction inserting the entries that have no row yet; empty when every entry has one.
    std::vector<Job::Ptr> addMissingKeysToDatabase();

private:
    bool InRange(int index) const { return index >= 1 && index <= max - 1; }
};

}  // namespace Varnel::Database
