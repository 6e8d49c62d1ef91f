/*
 * Builds sprites from a region of a texture and gives their size in world units. Both Create
 * overloads end in one set of checks; the constructor makes none, so a caller using it directly
 * must pass a pixelsPerUnit above 0, which bounds() divides by.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : texture_(std::move(texture)), rect_(rect), normalizedPivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
    if (texture_) setName(texture_->name());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > float(texture->width()) ||
        rect.yMax() > float(texture->height())) {
        Log::Error("Sprite::Create: the rect lies outside the texture \"" + texture->name() + "\"");
        return nullptr;
    }
    if (pixelsPerUnit <= 0) {
        Log::Error("Sprite::Create: pixels per unit must be above 0");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // Forwarding the null leaves the log message to the other overload.
    if (!texture) return Create(nullptr, {});
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), whole);
}

Bounds Sprite::bounds() const {
    // A 200 x 100 rect at 100 pixels per unit is 2 x 1 units; with pivot (0, 0) its centre is at
    // (1, 0.5), with (0.5, 0.5) at the origin.
    const glm::vec2 size = rect_.size() / pixelsPerUnit_;
    const glm::vec2 centre = (glm::vec2(0.5f) - normalizedPivot_) * size;
    return Bounds(glm::vec3(centre, 0.0f), glm::vec3(size, 0.0f));
}

}  // namespace engine
