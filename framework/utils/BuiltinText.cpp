/*
 * Both loaders register the name under its content key and then ask the asset store for it by that
 * name; one returns the text itself, the other a handle to a load still under way.
 */
#include "framework/utils/BuiltinText.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"

namespace MorvaneUtils {

std::string BuiltinTextKey(const std::string& name) { return name + ".json"; }

std::optional<std::string> LoadBuiltinText(const std::string& name, std::string* error) {
    engine::AssetStore::RegisterBuiltin(name, BuiltinTextKey(name));
    auto asset = engine::AssetStore::LoadBuiltin<engine::TextAsset>(name, error);
    if (!asset) return std::nullopt;
    return asset->text();
}

engine::AssetHandle LoadBuiltinTextAsync(const std::string& name) {
    engine::AssetStore::RegisterBuiltin(name, BuiltinTextKey(name));
    return engine::AssetStore::LoadBuiltinAsync<engine::TextAsset>(name);
}

}  // namespace MorvaneUtils
