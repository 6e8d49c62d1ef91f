#pragma once
// A sprite as the canvas UI sees it: the asset key it is drawn from and the metrics layout needs.
// Content names sprites by key; a resolver, installed by whoever loads images, fills in the metrics.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct SpriteInfo {
    std::string key;
    glm::vec2 size{0.0f};                  // pixels
    glm::vec4 border{0.0f};                // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.0f;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates: min x, min y, max x, max y

    bool valid() const { return !key.empty(); }
    bool hasBorder() const { return border != glm::vec4(0.0f); }
    bool operator==(const SpriteInfo&) const = default;

    using Resolver = std::function<SpriteInfo(const std::string& key)>;
    // The sprite of a key as content names it: the resolver's answer, or the bare key without one.
    static SpriteInfo FromKey(const std::string& key);
    static void SetResolver(Resolver resolver);
};

}  // namespace engine
