/*
 * Prepares the services the meta game shares, then queues the four start-up commands. Run joins
 * the two halves, and Prelude has to go first because the commands build on it: the UI step, for
 * one, needs the binding table registered and subscribes to the localisation.
 */
#include "meta/startup/MetaStartUp.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "meta/abtest/LoadCloudConfigCommand.h"
#include "meta/app/Blackboard.h"
#include "core/config/GameConfig.h"
#include "meta/shipping/IAPShipping.h"
#include "meta/startup/InitializeUICommand.h"
#include "meta/startup/LoadArchiveCommand.h"
#include "meta/startup/LoginCommand.h"
#include "meta/ui/UIBinding.h"

namespace Brivo {

// Gives the name that localisation is to follow: "Japanese" becomes "日本語", "Thai" stays "Thai",
// and an unlisted name such as "German" becomes "English".
std::string MetaStartUp::SystemLanguageName(const std::string& system) {
    if (system == "Japanese") return "日本語";
    if (system == "Portuguese") return "Português";
    if (system == "Spanish") return "Español";
    if (system == "Thai") return "Thai";
    if (system == "Turkish") return "Türkçe";
    if (system == "Vietnamese") return "Việt Nam";
    if (system == "ChineseSimplified" || system == "ChineseTraditional" || system == "Chinese") return "简体中文";
    return "English";
}

std::shared_ptr<MorvaneUtils::TaskCommandQueue> MetaStartUp::Run(std::function<void()> complete,
                                                                 std::function<void(float)> onProcessChanged) {
    Prelude(&MetaStartUp::SystemLanguageName);
    return RunCommands(std::move(complete), std::move(onProcessChanged));
}

void MetaStartUp::Prelude(const LanguageMap& languageMap) {
    // The UI manager creates the binding table by its registered name, so this has to happen
    // before InitializeUICommand runs.
    MorvaneUI::RegisterUIBinding();
    // The limit itself is not low-end: 2499 sets the flag, 2500 does not.
    GameConfig::IsLowDevice = engine::AppInfo::systemMemorySize() < 2500;
    engine::SceneObject* board = engine::SceneObject::Create("Blackboard");
    board->AddComponent<Blackboard>()->Initialize();
    MorvaneLocalize::Localize::Build();
    MorvaneLocalize::Localize::FollowSystem(languageMap);
    MorvaneEvent::EventKit::Build();
    // Payments that arrive from here on are kept durably, before the archive exists.
    IAPShipping::Instance();
}

std::shared_ptr<MorvaneUtils::TaskCommandQueue> MetaStartUp::RunCommands(std::function<void()> complete,
                                                                         std::function<void(float)> onProcessChanged) {
    auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
    // The order is a dependency: login sets App::SDKUserID, and the archive step opens the save of
    // that user.
    queue->Add(std::make_shared<LoginCommand>());
    queue->Add(std::make_shared<LoadArchiveCommand>());
    queue->Add(std::make_shared<InitializeUICommand>());
    queue->Add(std::make_shared<LoadCloudConfigCommand>());
    // Calling an empty std::function throws, so a missing progress callback is replaced by one
    // that does nothing.
    if (!onProcessChanged) onProcessChanged = [](float) {};
    queue->Execute(std::move(complete), std::move(onProcessChanged));
    return queue;
}

}  // namespace Brivo
