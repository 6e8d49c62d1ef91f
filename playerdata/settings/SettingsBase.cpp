/*
 * Takes the runner's data from a freshly read save to an open play session, and handles language
 * switches and device settings. saveDataLoaded upgrades and checks the data, saves it if needed
 * and then, unless consent is awaited, opens the session once and starts the subclass's plug-in
 * routine. langIndexChanged stores the language through SetSettingDevice, which needs the
 * database's device settings to be loaded already.
 */
#include "playerdata/settings/SettingsBase.h"

#include "core/loc/Loc.h"
#include "core/loc/LocalizationUIElement.h"
#include "core/logging/Log.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/data/DataHandlerBase.h"
#include "playerdata/data/UserData.h"
#include "playerdata/db/DatabaseBase.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel::Base {

engine::Ref<SettingsBase> SettingsBase::_instance;
std::atomic<int> SettingsBase::alive_{0};

SettingsBase::SettingsBase(std::shared_ptr<FeatureOnOffAssetBase> features) : featuresAssetBase(std::move(features)) {}

SettingsBase::~SettingsBase() {
    // Covers a component destroyed without OnDestroy; counted_ keeps one component from being
    // subtracted twice.
    if (counted_) alive_.fetch_sub(1);
}

void SettingsBase::Awake() {
    _instance = this;
    // A repeated Awake must not count the same component again, or Exists would stay true after it
    // is gone.
    if (!counted_) {
        counted_ = true;
        alive_.fetch_add(1);
    }
    Log::ShowTimestamp.store(featuresAssetBase && featuresAssetBase->debugMessageTimestamp);
    Log::ShowFrameNumber.store(featuresAssetBase && featuresAssetBase->debugMessageFrameNumber);
}

void SettingsBase::OnDestroy() {
    if (counted_) {
        counted_ = false;
        alive_.fetch_sub(1);
    }
}

void SettingsBase::saveDataLoaded(bool justLaunched, bool saveChanged, bool waitingForConsent) {
    Brivo::UserData* userData = Brivo::DataHandler::UserDataInstance();
    DataHandlerBase* handler = DataHandlerBase::_instance.Get();
    if (!userData || !handler) {
        Log::WriteError("saveDataLoaded without player data");
        return;
    }
    const std::int32_t v = userData->getInt(UserDataHandling::IntValues::Version);
    bool versionChanged = false;
    bool checked = false;
    if (justLaunched || saveChanged) {
        // The stored version is read before this call and compared with the answer; if 12 went in
        // and 13 came back, the check and the save below run even with saveChanged false.
        versionChanged = handler->initUserData(v) != v;
        if (versionChanged || saveChanged) {
            // The check is told that the save changed even when only the version did.
            saveDataLoaded_checkUserData(justLaunched, true);
            checked = true;
        }
    }
    if (checked || versionChanged) handler->savePlayerData(false, false, false, true, true, false);
    // A call with (true, true, true) stops here with the data checked and saved; the later (false,
    // false, false) call goes on to the session.
    if (waitingForConsent) return;
    if (!handler->_sessionOpenOnce) {
        // Set before OpenSession, so a call made from inside it could not open the session a
        // second time.
        handler->_sessionOpenOnce = true;
        handler->OpenSession();
        handler->_sessionOpen = true;
        // Opening the session counts as the launch even when the caller passed false, so
        // InitPlugins receives true on that call.
        justLaunched = true;
    }
    // Its first step runs now, the rest one frame later.
    pluginRoutine_ = engine::StartRoutine(this, InitPlugins(userData->guidString, justLaunched));
}

engine::Routine SettingsBase::InitPlugins(std::string, bool) { co_await nullptr; }

void SettingsBase::langIndexChanged(int index) {
    if (!Loc::instance) {
        Log::WriteError("langIndexChanged without a translation table");
        return;
    }
    Loc::instance->loadLang(index);
    // Read back from the table instead of trusting index, so the name that gets stored is that of
    // the language the table reports as loaded.
    const std::string loadedName = Loc::instance->getLangName(Loc::instance->loadedLang);
    SetSettingDevice(Database::KeyValueDevice::Lang, loadedName, true);
    const int loaded = Loc::instance->loadedLang;
    // An index of 0 or below passes an empty native name.
    PlayerDataHost::Get().FollowLegacyLanguage(loadedName, loaded > 0 ? Loc::instance->getLanguageNativeName(loaded) : std::string());
    for (LocalizationUIElement* element : engine::SceneObject::FindObjectsOfType<LocalizationUIElement>())
        element->refresh(false);
}

void SettingsBase::SetSettingDevice(Database::KeyValueDevice key, const std::string& value, bool saveAsync) {
    Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get();
    if (!database || !database->settingsDevice) {
        Log::WriteError("SetSettingDevice before the device settings were loaded: " + Database::KeyName(key) +
                        " not stored");
        return;
    }
    Database::SettingSave& settings = *database->settingsDevice;
    settings.set(static_cast<int>(key), value);
    // With no changed entry nothing is sent to the database; with saveAsync false the new value
    // waits in the settings object for a later save.
    if (saveAsync && settings.numChanged() > 0) database->executeAsync(settings.saveChanged(nullptr));
}

std::string SettingsBase::GetSettingDevice(Database::KeyValueDevice key) const {
    Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get();
    if (!database || !database->settingsDevice) return {};
    // A key without a value reads as empty text, the same answer as before the settings are
    // loaded, so callers cannot tell the two apart.
    return database->settingsDevice->get(static_cast<int>(key)).value_or(std::string());
}

void SettingsBase::OffsetSecondsSinceEpoch(std::int32_t& seconds) const {
    // Hours become seconds: 2 adds 7200, and -1 takes the clock back by 3600.
    if (featuresAssetBase) seconds += featuresAssetBase->CurrentTimeAddHours * 3600;
}

void SettingsBase::OffsetDateTime(LocalDateTime& dateTime) const {
    // Widened before the multiplication, so the product is formed in 64 bits like the field it is
    // added to.
    if (featuresAssetBase) dateTime.secondsSinceEpoch += std::int64_t{featuresAssetBase->CurrentTimeAddHours} * 3600;
}

}  // namespace Varnel::Base
