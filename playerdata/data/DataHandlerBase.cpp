/*
 * Carries the player's saved values from a versioned upgrade through play sessions to the database
 * row. Awake creates the slot store first, because the upgrade and session code use it without a
 * null test. initUserData then brings loaded data to the program's version and leaves the GUID
 * text ready. Opening a session stamps its start, closing one adds the elapsed time to the total
 * and saves, and pause, resume and quit drive that pair through _sessionOpen.
 */
#include "playerdata/data/DataHandlerBase.h"

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/tools/Tools.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "framework/archive/Archive.h"
#include "playerdata/data/UserGuid.h"
#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/SaveDataJobs.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

using UserDataHandling::IntValueFlag;
using UserDataHandling::IntValues;
using UserDataHandling::LongValues;

engine::Ref<DataHandlerBase> DataHandlerBase::_instance;

DataHandlerBase::DataHandlerBase() = default;
DataHandlerBase::~DataHandlerBase() = default;

void DataHandlerBase::Awake() {
    _instance = this;
    userDataBase = CreateUserData();
    // The flag leaves the moment of the database shutdown to this class: OnApplicationQuit writes
    // the last save first and then calls shutdownExternal.
    if (Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get())
        database->applicationQuitExternalControl = true;
    // The meta archive opens for the same player and on the game clock, so both stores agree on
    // who plays and what day it is.
    PlayerDataHost::Get().OpenMetaArchive();
}

std::shared_ptr<UserDataHandling::UserDataBase> DataHandlerBase::CreateUserData() {
    return std::make_shared<UserDataHandling::UserDataBase>();
}

// The prefix goes only into the GUID text; the two id slots hold the bare GUID.
std::string DataHandlerBase::GuidPrefix() {
    SettingsBase* settings = SettingsBase::_instance.Get();
    const FeatureOnOffAssetBase* features = settings ? settings->featuresAssetBase.get() : nullptr;
    return features && (features->officeServerTest || features->lanNetworking) ? "-" : "";
}

// Data at version 5 with a target of 8 runs steps 6, 7 and 8, each told the stored version 5, and
// the answer is 5. Data at version 9 is first set to 8, so no step runs and the answer is 8.
std::int32_t DataHandlerBase::initUserData(std::int32_t currentVersion) {
    UserDataHandling::UserDataBase& data = *userDataBase;
    const std::int32_t target = GetUserDataVersion();
    if (currentVersion != target) {
        data.guidString.clear();
        data.recordChanges = false;
        const std::int32_t storedVersion = currentVersion;
        if (target < currentVersion) {
            Log::WriteError("forcing save data version down from " + std::to_string(currentVersion) + " to " +
                            std::to_string(target));
            currentVersion = target;
        }
        for (std::int32_t v = currentVersion + 1; v <= target; ++v) UpdateUserDataToVersion(storedVersion, v);
        data.setInt(IntValues::Version, target);
        data.recordChanges = true;
        // A step that created a GUID has already set the text; otherwise it is still empty from
        // the clear above and is rebuilt from the slots.
        if (!data.guidString.empty()) return currentVersion;
    }
    LoadUserGuid();
    return currentVersion;
}

void DataHandlerBase::UpdateUserDataToVersion(std::int32_t, std::int32_t version) {
    if (version == 1) UpdateUserDataToVersion1();
}

void DataHandlerBase::UpdateUserDataToVersion1() {
    UserDataHandling::UserDataBase& data = *userDataBase;
    // A zero first slot means the player has no GUID yet. An id already there is kept, so running
    // this step again does not change who the player is.
    if (data.getLong(LongValues::PluginUserId1) == 0) {
        const engine::Guid newGuid = engine::Guid::NewGuid();
        const UserGuid::Bytes& guid = newGuid.ToByteArray();
        std::int64_t a = UserGuid::High(guid);
        const std::int64_t b = UserGuid::Low(guid);
        // Zero is reserved for the missing id, so a high half of 0 is stored as 1.
        if (a == 0) {
            Log::WriteError("Bad Guid? " + std::to_string(a) + " " + std::to_string(b));
            a = 1;
        }
        data.setLong(LongValues::PluginUserId1, a);
        data.setLong(LongValues::PluginUserId2, b);
        data.guidString = GuidPrefix() + newGuid.ToString();
    }
    // Two clocks are in use: Time_LastLogin takes the one behind GetUserLocalDateTime, InstallDate
    // the one getSecondsSinceFirstLaunch reads.
    data.setInt(IntValues::Time_LastLogin, Tools::getSecondsSinceEpochNow());
    data.setInt(IntValues::InstallDate, Tools::getSecondsSinceEpoch());
}

void DataHandlerBase::LoadUserGuid() {
    UserDataHandling::UserDataBase& data = *userDataBase;
    const UserGuid::Bytes guid =
        UserGuid::FromHalves(data.getLong(LongValues::PluginUserId1), data.getLong(LongValues::PluginUserId2));
    data.guidString = GuidPrefix() + engine::Guid(guid).ToString();
}

std::int32_t DataHandlerBase::GetSecondsSinceEpoch() { return Tools::getSecondsSinceEpoch(); }

LocalDateTime DataHandlerBase::GetUserLocalDateTime() { return LocalDateTime{Tools::getSecondsSinceEpochNow()}; }

std::int32_t DataHandlerBase::getSecondsSinceFirstLaunch() {
    return Tools::getSecondsSinceEpoch() - userDataBase->getInt(IntValues::InstallDate);
}

// Both ends are included: start 4 and end 6 write three slots, and a start above end writes none.
void DataHandlerBase::ResetIntValues(int start, int end, std::int32_t value) {
    for (int i = start; i <= end; ++i) userDataBase->setInt(static_cast<IntValues>(i), value);
}

void DataHandlerBase::ResetIntFlag(int start, int end, bool value) {
    for (int i = start; i <= end; ++i) userDataBase->setIntFlag(static_cast<IntValueFlag>(i), value);
}

void DataHandlerBase::ResetStatValues(int start, int end, std::int64_t value) {
    for (int i = start; i <= end; ++i) userDataBase->setStat(static_cast<Brivo::Enums::RUNTIMESTAT>(i), value);
}

bool DataHandlerBase::IsNotificationPersmissionGiven() {
    (void)userDataBase->getIntFlag(IntValueFlag::NotificationsDisabled);
    return false;
}

void DataHandlerBase::OpenSession() {
    UserDataHandling::UserDataBase& data = *userDataBase;
    if (_sessionOpen) Log::WriteError("Session already open");
    const std::int32_t now = GetSecondsSinceEpoch();
    const LocalDateTime userDateTime = GetUserLocalDateTime();
    // Read before Time_LastLogin is overwritten below, so the hook gets the earlier login beside
    // the new one.
    const LocalDateTime previousLogin{data.getInt(IntValues::Time_LastLogin)};
    data.modifyInt(IntValues::SessionCount, 1);
    // Counters a pause folded into the totals are taken out again while the run goes on.
    if (RuntimeStatisticsBase* stats = PlayerDataHost::Get().RunStatistics())
        stats->SaveAndClearRuntimeStatistics(false, true);
    _sessionOpen = true;
    data.setInt(IntValues::Time_SessionStart, now);
    data.setInt(IntValues::Time_LastLogin, static_cast<std::int32_t>(userDateTime.secondsSinceEpoch));
    Log::ExceptionsToLog.store(10);
    OpenSessionImpl(userDateTime, previousLogin);
}

void DataHandlerBase::CloseSession(bool applicationQuit) {
    UserDataHandling::UserDataBase& data = *userDataBase;
    const std::int32_t start = data.getInt(IntValues::Time_SessionStart);
    const std::int32_t now = GetSecondsSinceEpoch();
    std::int32_t duration = now - start;
    // A start of 1000 and an end of 1600 add 600 seconds. Without a start the difference would be
    // the whole time since the epoch, so nothing is added.
    if (start == 0) {
        Log::WriteError("Time_SessionStart is 0");
        duration = 0;
    }
    data.setInt(IntValues::Time_SessionEnd, now);
    data.modifyInt(IntValues::Time_TotalInGame, duration);
    // Moving the start up to now keeps a later close from counting the same seconds twice.
    data.setInt(IntValues::Time_SessionStart, now);
    // Save and hook have separate handlers, so a std::exception in one neither skips the other nor
    // leaves the session marked open.
    try {
        savePlayerData(false, applicationQuit, true, false, true, false);
    } catch (const std::exception& e) {
        Log::WriteError(std::string("saveData exception ") + e.what() + "\n" + engine::Log::CurrentStackTrace());
    }
    try {
        CloseSessionImpl(duration);
    } catch (const std::exception& e) {
        Log::WriteError(std::string("closeSession exception ") + e.what() + "\n" + engine::Log::CurrentStackTrace());
    }
    _sessionOpen = false;
}

void DataHandlerBase::savePlayerData(bool, bool clearRuntimeStats, bool saveStats, bool asyncSave, bool, bool) {
    if (!userDataBase) {
        Log::WriteError("NO USERDATA!!!!");
        return;
    }
    UserDataHandling::UserDataBase& data = *userDataBase;
    // Runs before the NeedsSave test, so that changes the statistics make to the store count for
    // this save.
    if (saveStats) {
        if (RuntimeStatisticsBase* stats = PlayerDataHost::Get().RunStatistics())
            stats->SaveAndClearRuntimeStatistics(clearRuntimeStats, false);
    }
    if (!data.NeedsSave()) return;
    std::int32_t version = 0;
    std::vector<std::uint8_t> blob = data.GenerateSaveData(version);
    const std::int32_t timestamp = Tools::getSecondsSinceEpoch();
    std::shared_ptr<Database::UpdateSaveData> job = data.SaveToDatabase(version, timestamp, std::move(blob), false);
    if (!job) return;
    Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get();
    // Without a database the job is still finished and reported as failed, so the store does not
    // wait for its result.
    if (!database) {
        Log::WriteError("savePlayerData without a database: nothing saved");
        job->setDone(Database::JobDoneBase::DatabaseNotOpen);
        data.SaveFinished(job->generationCount, false);
        return;
    }
    if (asyncSave) {
        database->executeAsync(job);
    } else {
        // The synchronous branch has the result at once and reports it here, with the generation
        // count naming the state of the data the job carried.
        database->executeNonSelect(*job, true);
        data.SaveFinished(job->generationCount, job->done() == Database::JobDoneBase::Done);
    }
}

void DataHandlerBase::OnApplicationPause(bool paused) {
    const PlayerDataHost& host = PlayerDataHost::Get();
    if (!paused) host.MainThreadIsThisThread();
    // A host that ignores pauses keeps the session open: a pause only saves, leaving the run
    // statistics alone, and a resume only refreshes the culture.
    if (host.IgnoresApplicationPause()) {
        if (paused)
            savePlayerData(false, false, false, false, true, false);
        else
            host.RefreshCulture();
        return;
    }
    if (paused) {
        if (_sessionOpen) CloseSession(false);
        OnPause();
        return;
    }
    host.RefreshCulture();
    // The session reopens only if _sessionOpenOnce is set and none is open; the asynchronous save
    // then stores the new start and login times.
    if (_sessionOpenOnce && !_sessionOpen) {
        OpenSession();
        savePlayerData(false, false, false, true, true, false);
    }
}

void DataHandlerBase::OnApplicationQuit() {
    PlayerDataHost::Get().ApplicationQuitting();
    // The closing save is synchronous and needs the database still open, so it comes before the
    // shutdown. After a pause that closed the session there is nothing left to close.
    if (_sessionOpen) CloseSession(true);
    if (Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get()) database->shutdownExternal();
}

}  // namespace Varnel
