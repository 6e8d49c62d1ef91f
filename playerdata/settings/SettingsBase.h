#pragma once
// The runner framework's settings component: it holds the feature switches, runs the start-up step
// once the runner's save has been read (data upgrade, user-data check, first save, the play session,
// the plug-in start), switches the language and reads and writes device settings through the local
// database. It exists from the start-up scenes on, for the rest of the program. Main thread only.
#include <atomic>
#include <memory>
#include <string>

#include "core/config/FeatureOnOffAssetBase.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "playerdata/data/LocalDateTime.h"
#include "playerdata/db/KeyValueKeys.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace Varnel::Base {

class SettingsBase : public engine::Component {
public:
    explicit SettingsBase(std::shared_ptr<FeatureOnOffAssetBase> features = nullptr);
    ~SettingsBase() override;

    static engine::Ref<SettingsBase> _instance;
    // Whether a settings component exists; safe from any thread (the log asks from worker threads).
    static bool Exists() { return alive_.load() > 0; }

    std::shared_ptr<FeatureOnOffAssetBase> featuresAssetBase;

    // The start-up step; the loading sequence calls it with (true, true, true) once the "Init" scene
    // is active and with (false, false, false) just before the menu loads.
    void saveDataLoaded(bool justLaunched, bool saveChanged, bool waitingForConsent);
    void langIndexChanged(int index);
    void SetSettingDevice(Database::KeyValueDevice key, const std::string& value, bool saveAsync);
    std::string GetSettingDevice(Database::KeyValueDevice key) const;
    // Debug shifts of the game clock by the feature switches' CurrentTimeAddHours.
    void OffsetSecondsSinceEpoch(std::int32_t& seconds) const;
    void OffsetDateTime(LocalDateTime& dateTime) const;

    // Whether the plug-in start routine is still running.
    bool pluginsStarting() const { return pluginRoutine_.IsValid(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void saveDataLoaded_checkUserData(bool justLaunched, bool saveChanged) = 0;
    // A resumable routine, started on this component.
    virtual engine::Routine InitPlugins(std::string pluginUserId, bool justLaunched);
    virtual void ConsentStatusChanged() {}

private:
    static std::atomic<int> alive_;
    bool counted_ = false;
    engine::RoutineHandle pluginRoutine_;
};

}  // namespace Varnel::Base

namespace Varnel {
using Base::SettingsBase;
}
