/*
 * Indexes the package's templates by name, once, and answers look-ups from that index. Get, Has
 * and TryGet all reach it through Map, so the first of them to run pays for the build and its
 * checks.
 */
#include "ui/UIPackage.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/common/Errors.h"

namespace MorvaneUI {

std::string UIPackage::TemplateName(const engine::TemplateAsset& source) {
    const auto& node = source.node();
    if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
    // Unnamed in the file: the name the engine gives the built object.
    engine::Transform* root = source.root();
    // A template with neither a name nor a root gets the empty name, so two of them in one package
    // count as duplicates.
    return root ? root->gameObject()->name() : std::string();
}

const std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>>& UIPackage::Map() const {
    // The index is not refreshed: templates added to Components after it was built are not found.
    if (map_) return *map_;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>> map;
    for (std::size_t i = 0; i < Components.size(); ++i) {
        const auto& source = Components[i];
        if (!source)
            throw MorvaneUtils::NullEntryError("UIPackage " + name() + ": template " + std::to_string(i) + " is empty");
        std::string sourceName = TemplateName(*source);
        if (!map.emplace(sourceName, source).second)
            throw MorvaneUtils::DuplicateKeyError("UIPackage " + name() + ": two templates named \"" + sourceName + "\"");
    }
    // Stored only when complete, so a build that throws leaves nothing behind and the next look-up
    // builds again.
    map_ = std::move(map);
    return *map_;
}

std::shared_ptr<engine::TemplateAsset> UIPackage::Get(const std::string& sourceName) const {
    std::shared_ptr<engine::TemplateAsset> source;
    if (!TryGet(sourceName, source)) throw MorvaneUtils::KeyNotFoundError("UIPackage不存在资源：" + sourceName);
    return source;
}

bool UIPackage::Has(const std::string& sourceName) const { return Map().count(sourceName) != 0; }

bool UIPackage::TryGet(const std::string& sourceName, std::shared_ptr<engine::TemplateAsset>& out) const {
    const auto& map = Map();
    auto it = map.find(sourceName);
    if (it == map.end()) return false;
    // Written only on success; after a miss the caller's pointer is unchanged.
    out = it->second;
    return true;
}

void UIPackage::Register() { engine::RegisterDataAsset<UIPackage>("UIPackage").Field("Components", &UIPackage::Components); }

}  // namespace MorvaneUI
