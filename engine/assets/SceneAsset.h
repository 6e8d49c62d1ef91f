#pragma once
// Scene files (".scene"): {"objects": [node, ...]}, root objects in the order they are created,
// in the content form of engine/scene/TemplateFormat.h. SceneManager::LoadScene reads them.
#include <memory>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;

class SceneAsset : public Asset {
public:
    explicit SceneAsset(nlohmann::json objects) : objects_(std::move(objects)) {}
    std::span<const nlohmann::json> objects() const {
        return objects_.get_ref<const nlohmann::json::array_t&>();
    }

    static std::shared_ptr<const AssetLoader> Loader();

private:
    nlohmann::json objects_;  // an array
};

}  // namespace engine
