/*
 * Draws one textured quad over the rect, with the texture named by a key. Both setTexture
 * overloads end in the key version, which marks mesh and material for rebuilding only when key or
 * size changes.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::setTexture(std::string key, glm::vec2 sizeInPixels) {
    // The held object is let go even when the key stays the same, so the overload below must store
    // its texture after calling this one.
    textureObject_.reset();
    if (key == texture_ && sizeInPixels == textureSize_) return;
    texture_ = std::move(key);
    textureSize_ = sizeInPixels;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        setTexture(std::string());
        return;
    }
    const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    std::string key = kTextureObjectPrefix + std::to_string(texture->gpuId());
    setTexture(std::move(key), size);
    textureObject_ = std::move(texture);
}

void RawImage::setUvRect(Rect rect) {
    if (SetProperty(uvRect_, rect)) SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (texture_.empty() || textureSize_.x <= 0.0f || textureSize_.y <= 0.0f) return;
    RectTransform* rt = rectTransform();
    // With both anchors in one point the size delta is the whole size; a 256 pixel wide texture
    // with a uv width of 0.5 becomes 128 wide.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({std::round(textureSize_.x * uvRect_.width), std::round(textureSize_.y * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
    mesh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const glm::u8vec4 c = UIVertex::ToColor32(color());
    // Corners run from bottom left over top left and top right to bottom right; the triangle
    // indices below rely on it.
    mesh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {uvRect_.xMin(), uvRect_.yMin(), 0, 0});
    mesh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {uvRect_.xMin(), uvRect_.yMax(), 0, 0});
    mesh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {uvRect_.xMax(), uvRect_.yMax(), 0, 0});
    mesh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {uvRect_.xMax(), uvRect_.yMin(), 0, 0});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

}  // namespace engine
