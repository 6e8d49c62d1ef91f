#pragma once
// A rectangle of a texture drawn as a 2D image: the rect in pixels, the pivot (normalised inside the
// rect) and the 9-slice border in pixels (left, bottom, right, top).
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D;

class Sprite : public Asset {
public:
    // nullptr, with the reason logged, for a missing texture or a rect outside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          glm::vec4 border = glm::vec4(0.0f));
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // In pixels from the rect's bottom-left corner.
    glm::vec2 pivot() const { return normalizedPivot_ * rect_.size(); }
    glm::vec2 normalizedPivot() const { return normalizedPivot_; }
    const glm::vec4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Local bounds in world units, around the pivot.
    Bounds bounds() const;

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border);

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 normalizedPivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
};

}  // namespace engine
