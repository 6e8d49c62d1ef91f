/*
 * Loads a scene file in two steps: Decode parses the text and checks its form, passing on just the
 * "objects" array, and Create runs the type check on each root before wrapping the array in a
 * SceneAsset.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/assets/AssetLoader.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {
namespace {
class SceneLoader final : public AssetLoader {
public:
    std::any Decode(const std::string& key, std::string bytes) const override {
        nlohmann::json scene = detail::ParseJson(bytes);
        TemplateFormat::CheckScene(scene, key);
        // Without "objects" the payload is an empty array, since SceneAsset::objects() needs an
        // array to refer to.
        return scene.value("objects", nlohmann::json::array());
    }
    std::shared_ptr<Asset> Create(const std::string& key, std::any payload, const AssetType&) const override {
        auto objects = std::any_cast<nlohmann::json>(std::move(payload));
        for (const nlohmann::json& node : objects) TemplateFormat::CheckTypes(node, key);
        return std::make_shared<SceneAsset>(std::move(objects));
    }
};
}  // namespace

std::shared_ptr<const AssetLoader> SceneAsset::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<SceneLoader>();
    return loader;
}

}  // namespace engine
