#pragma once
// Opening a panel by its panel type: the type names the package to load ("<Type>_UIPackage") and
// the template looked for in it; the mediator class T names the binding, template and layer the
// UI manager uses. The first open of a type loads its package asynchronously (the built-in
// resource of that name) and opens the panel when the load completes; once the package is
// registered, opens are synchronous.
//
// A package that cannot be loaded registers nothing and opens nothing: the error, starting with
// "未注入UIPackage:" and the package name, goes to the engine log, as does an open that fails after
// the load (the caller has returned by then).
//
// PanelType is the game's panel-type enumeration; PanelTypeName(value), found beside it, gives the
// value's name.
#include <any>
#include <exception>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "ui/UIManger.h"
#include "ui/UIPackage.h"

namespace Brivo {

class UIManagerExtensions {
public:
    static constexpr const char* kPackageSuffix = "_UIPackage";

    template <class T, class PanelType>
    static void OpenPanel(PanelType panelType, std::any data = {}) {
        const std::string name = PanelTypeName(panelType);
        const std::string packageName = name + kPackageSuffix;
        if (MorvaneUI::UIManger::UIPackages().count(packageName)) {
            // Throws "UIPackage不存在资源：" + name when the package lacks the type's template.
            MorvaneUI::UIManger::GetSourceTemplate(packageName, name);
            MorvaneUI::UIManger::OpenPanel<T>(std::move(data));
            return;
        }
        engine::AssetStore::LoadBuiltinAsync<MorvaneUI::UIPackage>(packageName)
            .OnCompleted([packageName, data = std::move(data)](const engine::AssetHandle& load) mutable {
                auto package = load.Result<MorvaneUI::UIPackage>();
                if (!package) {
                    engine::Log::Error("未注入UIPackage:" + packageName + " (" + load.error() + ")");
                    return;
                }
                try {
                    MorvaneUI::UIManger::LoadPackage(package);
                    MorvaneUI::UIManger::OpenPanel<T>(std::move(data));
                } catch (const std::exception& e) {
                    engine::Log::Error(e.what());
                }
            });
    }
};

}  // namespace Brivo
