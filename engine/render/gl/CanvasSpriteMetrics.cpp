/*
 * Loads the asset behind a sprite key and copies its measures into a SpriteInfo, trying it as a
 * Sprite first, then as a bare Texture2D, and otherwise returning little more than the key.
 */
#include "engine/render/gl/CanvasSpriteMetrics.h"

#include <memory>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteInfo CanvasSpriteMetrics(const std::string& key) {
    SpriteInfo s;
    s.key = key;
    std::string error;
    const std::shared_ptr<Asset> asset = AssetStore::Load(key, &error);
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) {
        const Rect r = sprite->rect();
        s.size = r.size();
        s.border = sprite->border();
        s.pixelsPerUnit = sprite->pixelsPerUnit();
        if (const auto& t = sprite->texture(); t && t->width() > 0 && t->height() > 0) {
            const glm::vec2 texSize(float(t->width()), float(t->height()));
            // Pixel edges become fractions of the texture: x from 32 to 64 on a texture 128 wide
            // gives u from 0.25 to 0.5. The size checks above keep this from dividing by zero.
            s.uv = {r.xMin() / texSize.x, r.yMin() / texSize.y, r.xMax() / texSize.x, r.yMax() / texSize.y};
        }
        return s;
    }
    if (auto texture = std::dynamic_pointer_cast<Texture2D>(asset)) {
        s.size = {float(texture->width()), float(texture->height())};
        return s;
    }
    // Every image naming a broken key asks again; one line per key is enough.
    static std::unordered_set<std::string> reported;
    // A null asset fails both casts and lands here too, with the loader's error as the reason.
    if (reported.insert(key).second)
        Log::Warning("canvas sprite \"" + key + "\" has no size: " + (asset ? "not an image" : error));
    return s;
}

}  // namespace engine
