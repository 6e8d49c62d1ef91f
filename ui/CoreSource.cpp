/*
 * Loads the core source from the built-in resources and describes its fields to the asset
 * registry, by name.
 */
#include "ui/CoreSource.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "framework/common/Errors.h"

namespace MorvaneUI {

// Built during static initialisation, so Default, whose error text uses it, should not be called
// from another file's static initialiser.
const std::string CoreSource::PATH = "Assets/Morvane_Gen/MorvaneUI/Resources/MORVANE_UI_CORE_SOURCE.asset";

std::shared_ptr<CoreSource> CoreSource::Default() {
    std::string error;
    auto asset = engine::AssetStore::LoadBuiltin<CoreSource>(kBuiltinName, &error);
    if (!asset) {
        // The fixed text is what callers see; why the store had nothing goes to the log.
        if (!error.empty()) engine::Log::Error(error);
        throw MorvaneUtils::FrameworkError("找不到 " + PATH + " 请先执行 MorvaneUI/安装 生成核心资源");
    }
    return asset;
}

std::string CoreSource::TextForm() const { return name() + " (MorvaneUI.CoreSource)"; }

// The quoted names are the keys of the asset's data; renaming one means changing the data too.
void CoreSource::Register() {
    engine::RegisterDataAsset<CoreSource>("CoreSource")
        .Field("UICamera", &CoreSource::UICamera)
        .Field("EventSystem", &CoreSource::EventSystem)
        .Field("Canvases", &CoreSource::Canvases);
}

}  // namespace MorvaneUI
