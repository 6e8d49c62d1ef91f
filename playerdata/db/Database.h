#pragma once
// The game's local database: opens "Lokset.sqlite" on the worker thread (WAL journal, synchronous
// NORMAL), creates schema version 1 when the file is new, and runs the two start-up loads that leave
// the program with the client configurations, the device key-value cache and a selected account.
// A file that cannot be opened (or is no database), read, or given its tables ends the start-up loads
// at once with startupFailed set and a clear error: the loading sequence then stops instead of
// waiting for ever, and never writes a schema over a file it could not read.
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/KeyValueKeys.h"
#include "engine/routines/Routine.h"

namespace Varnel::Database {

class Database : public DatabaseBase {
public:
    using KeyValueDevice = Varnel::Database::KeyValueDevice;
    using KeyValueUser = Varnel::Database::KeyValueUser;

    static constexpr std::int32_t DatabaseVersion = 1;
    static engine::Ref<Database> instance;

    // Resumable routines; the loading sequence runs each to its end.
    engine::Routine load1();
    engine::Routine load2();
    // Makes the schema transaction of version 1, queues it and returns it.
    std::vector<Job::Ptr> updateToVersion1(std::int32_t& versionUpdatingTo);

    // Set when the file could not be opened, read or given its tables: start-up must stop.
    bool startupFailed = false;
    // Why, naming the file and the reason; logged already.
    std::string startupFailReason;

    void Start() override;

protected:
    bool openDatabase() override;
    void quitting() override {}
    void init() override;
};

}  // namespace Varnel::Database
