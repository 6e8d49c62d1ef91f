/*
 * Supplies the game's own steps for SettingsBase::saveDataLoaded: the user-data check and the
 * plug-in start. Both reach the player's data through the DataHandler singleton and skip their
 * work on it while it is absent.
 */
#include "playerdata/settings/Settings.h"

#include "core/logging/Log.h"
#include "engine/routines/Routines.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel {

using UserDataHandling::IntValueFlag;
using UserDataHandling::IntValues;

engine::Ref<Settings> Settings::instance;

void Settings::Awake() {
    SettingsBase::Awake();
    // A second component is reported but still takes over as the instance.
    if (instance) Log::WriteError("multiple instances!");
    instance = this;
}

void Settings::saveDataLoaded_checkUserData(bool, bool) {
    if (Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get()) handler->checkUserData();
}

engine::Routine Settings::InitPlugins(std::string pluginUserId, bool justLaunched) {
    {
        Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get();
        if (handler && !handler->HasNoAds())
            PlayerDataHost::Get().InitIronSource(pluginUserId);
    }
    // The first step ends here and the rest resumes a frame later, so the handler is looked up
    // again instead of being kept across the wait.
    co_await nullptr;
    // Also true when saveDataLoaded has just opened the session, as it sets the flag itself then.
    if (justLaunched) {
        if (Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get()) {
            handler->getUserData()->modifyInt(IntValues::LaunchCount, 1);
            handler->savePlayerData(false, false, false, true, true, false);
        }
    }
    pluginsInitialized = true;
}

bool Settings::CheckAppsFlyerTrackingOptions() const {
    Brivo::UserData* userData = Brivo::DataHandler::UserDataInstance();
    if (!userData) return true;
    if (userData->getIntFlag(IntValueFlag::AppsFlyer_ConversionDataReceived))
        return userData->getIntFlag(IntValueFlag::ConsentGiven_PersonalizedAds);
    return true;
}

}  // namespace Varnel
