#pragma once
// The game's settings singleton: its user-data check is DataHandler::checkUserData, and its plug-in
// start counts the launch one frame after the play session opened.
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

class Settings : public Base::SettingsBase {
public:
    explicit Settings(std::shared_ptr<FeatureOnOffAssetBase> features = nullptr) : SettingsBase(std::move(features)) {}

    static engine::Ref<Settings> instance;

    bool appsFlyerInitialized = false;
    bool pluginsInitialized = false;

    // Whether attribution tracking may run (nothing starts it in this game).
    bool CheckAppsFlyerTrackingOptions() const;

    void Awake() override;

protected:
    void saveDataLoaded_checkUserData(bool justLaunched, bool saveChanged) override;
    engine::Routine InitPlugins(std::string pluginUserId, bool justLaunched) override;
};

}  // namespace Varnel
