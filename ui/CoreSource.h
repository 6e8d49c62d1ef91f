#pragma once
// The core source: the data asset with the templates the UI manager builds itself from, the UI
// camera, the event system and one canvas per layer. It is the built-in resource
// "MORVANE_UI_CORE_SOURCE".
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateAsset.h"

namespace MorvaneUI {

class CoreSource : public engine::DataAsset {
public:
    // Where the authoring tool writes the asset; only the error text names it.
    static const std::string PATH;
    static constexpr const char* kBuiltinName = "MORVANE_UI_CORE_SOURCE";

    std::shared_ptr<engine::TemplateAsset> UICamera;
    std::shared_ptr<engine::TemplateAsset> EventSystem;
    std::vector<std::shared_ptr<engine::TemplateAsset>> Canvases;

    // The built-in core source, read on first use and then served from the store's cache; throws
    // "找不到 " + PATH + " 请先执行 MorvaneUI/安装 生成核心资源" when the resources lack it.
    static std::shared_ptr<CoreSource> Default();

    // Name and kind, as error texts show the asset.
    std::string TextForm() const;

    static void Register();
};

}  // namespace MorvaneUI
