/*
 * Places a sprite in the world by its transform, as bounds and as one draw item per call.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { sharedMaterials.push_back(RenderModule::DefaultSpriteMaterial()); }

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), glm::vec3(0.0f));
    return Bounds::Transformed(sprite->bounds(), transform()->localToWorldMatrix());
}

void SpriteRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    // Without a sprite or a first material nothing is appended.
    if (!sprite || sharedMaterials.empty() || !sharedMaterials.front()) return;
    DrawItem item;
    item.renderer = this;
    // Raw pointers: the item is good while this renderer keeps its sprite and material.
    item.sprite = sprite.get();
    item.material = sharedMaterials.front().get();
    // The flip is applied first, so it mirrors about the pivot, not the world axes.
    item.localToWorld = transform()->localToWorldMatrix() *
                        glm::scale(glm::mat4(1.0f), glm::vec3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1.0f));
    item.color = color;
    item.sortingOrder = sortingOrder;
    out.push_back(item);
}

}  // namespace engine
