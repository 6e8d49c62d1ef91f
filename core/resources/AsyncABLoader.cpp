/*
 * Runs one keyed asset load and gives typed views of its result. Start only fills the handle;
 * asset stays null until code outside these methods sets it, and transform and sprite read nothing
 * but asset. Both can therefore be called at any time and answer null before then.
 */
#include "core/resources/AsyncABLoader.h"

#include <exception>

#include "core/logging/Log.h"
#include "core/resources/SpriteFromImage.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"

namespace Varnel {

AsyncABLoader::Starter AsyncABLoader::startLoad = [](const std::string& key) { return engine::AssetStore::LoadAsync(key); };

std::int32_t AsyncABLoader::TextHash(std::string_view text) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Unsigned, so bytes above 127 are not sign-extended into the upper bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

AsyncABLoader::AsyncABLoader(std::string pathArg, std::uint8_t costArg) : path(std::move(pathArg)), cost(costArg) {}

engine::Transform* AsyncABLoader::transform() const {
    // Nothing loaded is a normal state and stays silent; only an asset of the wrong kind is
    // logged.
    if (!asset) return nullptr;
    auto prefab = std::dynamic_pointer_cast<engine::TemplateAsset>(asset);
    if (!prefab) {
        Log::WriteError("AsyncABLoader transform of an asset that is no object template " + path);
        return nullptr;
    }
    return prefab->root();
}

std::shared_ptr<engine::Sprite> AsyncABLoader::sprite() const { return SpriteFromImage(asset); }

void AsyncABLoader::Start() {
    try {
        // An empty startLoad gives an empty handle without an error line, unlike a start that
        // throws.
        asyncOperationHandle = startLoad ? startLoad(path) : engine::AssetHandle();
    } catch (const std::exception& e) {
        asyncOperationHandle = engine::AssetHandle();
        Log::WriteError("AsyncLoad start failed " + path + " " + e.what());
    } catch (...) {
        asyncOperationHandle = engine::AssetHandle();
        Log::WriteError("AsyncLoad start failed " + path);
    }
}

}  // namespace Varnel
