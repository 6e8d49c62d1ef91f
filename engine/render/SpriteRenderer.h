#pragma once
// Draws a sprite in the object's plane, tinted by `color`, with the built-in "Sprites/Default"
// material unless given another.
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;  // serialised (by the key of a PNG: the whole image)
    Color color{1.0f};               // serialised
    bool flipX = false;              // serialised
    bool flipY = false;              // serialised

    Bounds bounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;
};

}  // namespace engine
