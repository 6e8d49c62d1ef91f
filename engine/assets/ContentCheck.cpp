/*
 * Finds broken content by taking a file through its reading steps and returning the first error as
 * text. A ".json" file only has to parse; others go through AssetStore::Load, and templates and
 * scenes are then built too. CheckAll keeps the non-empty answers of CheckFile, so one broken file
 * does not hide the next.
 */
#include "engine/assets/ContentCheck.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {

std::string ContentCheck::CheckFile(const std::string& key) {
    std::string error;
    if (AssetKey::Extension(key) == ".json") {
        auto text = AssetStore::Load<TextAsset>(key, &error);
        if (!text) return error;
        try {
            detail::ParseJson(text->text());
        } catch (const std::exception& e) {
            return key + ": " + e.what();
        }
        return {};
    }
    auto asset = AssetStore::Load(key, &error);
    if (!asset) return error;
    std::span<const nlohmann::json> nodes;
    PathBase base = PathBase::Root;
    if (auto t = std::dynamic_pointer_cast<TemplateAsset>(asset)) {
        // A template is a single node, so a span of length 1 lets it share the Build call below
        // with a scene's list.
        nodes = std::span(&t->node(), 1);
    } else if (auto s = std::dynamic_pointer_cast<SceneAsset>(asset)) {
        nodes = s->objects();
        base = PathBase::Scene;
    } else {
        return {};
    }
    Scene scratch("content check");
    try {
        BuiltTrees trees = TemplateFormat::Build(nodes, &scratch, base, key);
        for (auto& r : trees.roots)
            if (r) SceneObject::DestroyImmediate(r.Get());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::vector<std::string> ContentCheck::CheckAll() {
    std::vector<std::string> errors;
    for (const std::string& key : AssetStore::ListKeys())
        if (std::string e = CheckFile(key); !e.empty()) errors.push_back(e);
    return errors;
}

}  // namespace engine
