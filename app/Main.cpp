/*
 * Extends the base root with the game's own statistics and error-report entries. The base class
 * drives it: its Awake calls the statistics factory, and its metadata callback calls
 * SetCustomMetadata.
 */
#include "app/Main.h"

#include <cmath>

#include "engine/time/Time.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/SessionStatistics.h"
#include "playerdata/data/UserData.h"

namespace Brivo {

engine::Ref<Main> Main::instance;

Main::Main() = default;
Main::~Main() = default;

void Main::Awake() {
    // The base Awake calls CreateRuntimeStatistics, so runtimeStatisticsDataValues is set once
    // this returns.
    MainBase::Awake();
    instance = this;
}

std::unique_ptr<Varnel::RuntimeStatisticsBase> Main::CreateRuntimeStatistics() {
    auto stats = std::make_unique<RuntimeStatisticsData>();
    // A typed, non-owning view of the object; the base class owns it through the returned pointer.
    runtimeStatisticsDataValues = stats.get();
    return stats;
}

// Assigning a new object destroys the old one, so raw pointers to the earlier statistics must not
// be kept across this call.
void Main::CreateOrClearSessionStatistics() { sessionStatisticsValues = std::make_unique<SessionStatistics>(); }

void Main::SetCustomMetadata(std::string& loadings) {
    // No level manager or player exists yet: the block and position entries stay empty.
    SetErrorLogMetaData("block", "");
    SetErrorLogMetaData("positions", "");
    std::string misc("t");
    // The cast drops the fraction: 75.9 s and 12 sessions give "t75 sc12".
    misc.append(std::to_string(static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble())));
    if (UserData* userData = UserDataInstance())
        misc.append(" sc").append(std::to_string(userData->getInt(Varnel::UserDataHandling::IntValues::SessionCount)));
    SetErrorLogMetaData("misc", misc);
    loadings += "ad1 ";  // no frame-time collector yet
}

}  // namespace Brivo
