/*
 * Builds the mesh for a sprite and reports the sizes that layout can ask for. Setters only store a
 * value and mark the graphic dirty; OnPopulateMesh later picks a builder by type. The sliced and
 * tiled builders fall back to simpler ones when the sprite's data does not suit them. Sprite
 * measures are in pixels and are divided by pixelsPerUnit to become rect units, while texture
 * coordinates are worked out from the unscaled pixels.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void AddQuad(VertexHelper& mesh, glm::vec2 min, glm::vec2 max, glm::u8vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) {
    // Taken before adding vertices, so the indices stay right when a mesh holds many quads.
    // Corners run from the minimum up, across and down, and the two triangles share the diagonal
    // from start to start + 2.
    const int start = mesh.currentVertCount();
    mesh.AddVert({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y, 0, 0});
    mesh.AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y, 0, 0});
    mesh.AddVert({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y, 0, 0});
    mesh.AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y, 0, 0});
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}
}  // namespace

void Image::setSprite(SpriteInfo sprite) {
    if (SetProperty(sprite_, sprite)) SetAllDirty();
}
void Image::setOverrideSprite(SpriteInfo sprite) {
    if (SetProperty(overrideSprite_, sprite)) SetAllDirty();
}
void Image::setType(Type type) {
    if (SetProperty(type_, type)) SetAllDirty();
}
void Image::setPreserveAspect(bool value) {
    if (SetProperty(preserveAspect_, value)) SetVerticesDirty();
}
void Image::setFillCenter(bool value) {
    if (SetProperty(fillCenter_, value)) SetVerticesDirty();
}
void Image::setFillMethod(FillMethod method) {
    if (SetProperty(fillMethod_, method)) SetVerticesDirty();
}
void Image::setFillAmount(float amount) {
    // A clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(amount)) return;
    if (SetProperty(fillAmount_, std::clamp(amount, 0.0f, 1.0f))) SetVerticesDirty();
}
void Image::setFillClockwise(bool value) {
    if (SetProperty(fillClockwise_, value)) SetVerticesDirty();
}
void Image::setFillOrigin(int origin) {
    if (SetProperty(fillOrigin_, origin)) SetVerticesDirty();
}
void Image::setPixelsPerUnitMultiplier(float value) {
    // Kept above zero because border and tile sizes are divided by it.
    if (SetProperty(pixelsPerUnitMultiplier_, std::max(0.01f, value))) SetAllDirty();
}

// Sprite pixels per rect unit, relative to the canvas. A sprite at 200 under a canvas reference of
// 100 gives 2, so 64 pixels cover 32 units. Both sides default to 100 without a canvas or a valid
// sprite.
float Image::pixelsPerUnit() const {
    const float reference = canvas() ? canvas()->referencePixelsPerUnit() : 100.0f;
    const float spritePpu = activeSprite().valid() ? activeSprite().pixelsPerUnit : 100.0f;
    return reference > 0.0f ? spritePpu / reference : 1.0f;
}

float Image::preferredWidth() const {
    const SpriteInfo& s = activeSprite();
    if (!s.valid()) return 0.0f;
    // Only the borders count, as the middle may shrink to nothing: borders of 10 and 20 at ratio 1
    // prefer 30. A sprite without borders prefers 0 in these modes.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s.border.x + s.border.z) / pixelsPerUnit();
    return s.size.x / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const SpriteInfo& s = activeSprite();
    if (!s.valid()) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (s.border.y + s.border.w) / pixelsPerUnit();
    return s.size.y / pixelsPerUnit();
}

void Image::SetNativeSize() {
    const SpriteInfo& s = activeSprite();
    if (!s.valid()) return;
    RectTransform* rt = rectTransform();
    // With the anchors brought together, the size delta is the size itself and no longer an amount
    // added to the anchored span.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(s.size / pixelsPerUnit());
    SetAllDirty();
}

// Neither the sprite's pixels nor the fill amount are consulted, so transparent and unfilled parts
// of the rect still accept rays.
bool Image::IsRaycastLocationValid(glm::vec2, const CanvasCamera*) const { return true; }

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const SpriteInfo& s = activeSprite();
    if (!preserveAspect_ || !s.valid() || s.size.x <= 0.0f || s.size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    // Fit the sprite's aspect inside the rect, shrinking around the pivot.
    const glm::vec2 pivot = rectTransform()->pivot();
    const float spriteRatio = s.size.x / s.size.y;
    const float rectRatio = r.width / r.height;
    // The sprite is wider in shape than the rect, so the width stays and the height shrinks. A 200
    // by 100 sprite in a 100 by 100 rect becomes 50 high, and with pivot 0.5 its y moves up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    mesh.Clear();
    switch (type_) {
        case Type::Simple: SimpleMesh(mesh); break;
        case Type::Sliced: SlicedMesh(mesh); break;
        case Type::Tiled: TiledMesh(mesh); break;
        case Type::Filled: FilledMesh(mesh); break;
    }
}

void Image::SimpleMesh(VertexHelper& mesh) const {
    const Rect r = DrawingRect();
    // Holds the lower corner in x, y and the upper one in z, w. There is no validity check, so an
    // image without a sprite still gets a quad over its full rect.
    const glm::vec4 uv = activeSprite().uv;
    AddQuad(mesh, r.min(), r.max(), UIVertex::ToColor32(color()), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::SlicedMesh(VertexHelper& mesh) const {
    const SpriteInfo& s = activeSprite();
    if (!s.hasBorder() || s.size.x <= 0.0f || s.size.y <= 0.0f) {
        SimpleMesh(mesh);
        return;
    }
    const Rect r = GetPixelAdjustedRect();
    // A larger multiplier gives thinner borders; preferred sizes do not take it into account.
    const float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
    glm::vec4 border = s.border / ppu;
    // Borders larger than the rect shrink in proportion so the corners meet.
    for (int axis = 0; axis < 2; ++axis) {
        // Entries axis and axis + 2 are opposite sides: left and right, then bottom and top.
        // Borders of 30 and 10 in a size of 20 are halved to 15 and 5.
        const float sum = border[axis] + border[axis + 2];
        const float size = r.size()[axis];
        if (sum > size && sum > 0.0f) {
            border[axis] *= size / sum;
            border[axis + 2] *= size / sum;
        }
    }
    const glm::vec4 uv = s.uv;
    const glm::vec2 uvSize(uv.z - uv.x, uv.w - uv.y);
    // Four cut lines per axis bound a grid of 3 by 3 cells. Positions use the shrunken borders but
    // texture cuts use the original pixels, so a squeezed border still shows its whole strip of
    // the texture.
    const float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + uvSize.x * s.border.x / s.size.x, uv.z - uvSize.x * s.border.z / s.size.x, uv.z};
    const float vs[4] = {uv.y, uv.y + uvSize.y * s.border.y / s.size.y, uv.w - uvSize.y * s.border.w / s.size.y, uv.w};
    const glm::u8vec4 c = UIVertex::ToColor32(color());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Drops cells without area, such as a missing border or a middle that the borders have
            // closed up.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Image::TiledMesh(VertexHelper& mesh) const {
    const SpriteInfo& s = activeSprite();
    // Bordered sprites tile like sliced ones for now: the frame matters more than repeating its centre.
    if (!s.valid() || s.hasBorder() || s.size.x <= 0.0f || s.size.y <= 0.0f) {
        s.hasBorder() ? SlicedMesh(mesh) : SimpleMesh(mesh);
        return;
    }
    const Rect r = GetPixelAdjustedRect();
    const glm::vec2 tile = s.size / (pixelsPerUnit() * pixelsPerUnitMultiplier_);
    if (tile.x <= 0.0f || tile.y <= 0.0f) return;
    // Enough tiles for any sane rect; a huge rect with a tiny sprite is capped rather than exploding.
    constexpr int kMaxTiles = 16384;
    // Rounded up so that a partial tile covers the remainder: a width of 250 with tiles of 100
    // needs 3.
    const int nx = static_cast<int>(std::ceil(r.width / tile.x));
    const int ny = static_cast<int>(std::ceil(r.height / tile.y));
    // Widened before multiplying, since the product of two large counts could overflow an int.
    // Over the cap, one stretched quad is drawn.
    if (nx <= 0 || ny <= 0 || static_cast<long long>(nx) * ny > kMaxTiles) {
        SimpleMesh(mesh);
        return;
    }
    const glm::vec4 uv = s.uv;
    const glm::u8vec4 c = UIVertex::ToColor32(color());
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) {
            const glm::vec2 min(r.xMin() + tile.x * ix, r.yMin() + tile.y * iy);
            const glm::vec2 max(std::min(min.x + tile.x, r.xMax()), std::min(min.y + tile.y, r.yMax()));
            // Cuts the texture to match a clipped edge tile instead of squeezing it: the last 50
            // of a 100 wide tile's span shows half the picture.
            const glm::vec2 frac = (max - min) / tile;
            AddQuad(mesh, min, max, c, {uv.x, uv.y}, {uv.x + (uv.z - uv.x) * frac.x, uv.y + (uv.w - uv.y) * frac.y});
        }
}

void Image::FilledMesh(VertexHelper& mesh) const {
    // The mesh was cleared beforehand, so returning here draws nothing.
    if (fillAmount_ <= 0.0f) return;
    const Rect r = DrawingRect();
    const glm::vec4 uv = activeSprite().uv;
    glm::vec2 min = r.min(), max = r.max();
    glm::vec2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
    const bool axisFill = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical;
    // Radial fills are cut when drawing arrives; until then they show whole.
    if (axisFill && fillAmount_ < 1.0f) {
        const int a = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cut by the same share, so the picture is uncovered and not
        // squashed. Across 0 to 200 at 0.25, origin 1 keeps 150 to 200 and any other value keeps 0
        // to 50.
        const float cut = (max[a] - min[a]) * fillAmount_;
        const float uvCut = (uvMax[a] - uvMin[a]) * fillAmount_;
        if (fillOrigin_ == 1) {
            min[a] = max[a] - cut;
            uvMin[a] = uvMax[a] - uvCut;
        } else {
            max[a] = min[a] + cut;
            uvMax[a] = uvMin[a] + uvCut;
        }
    }
    AddQuad(mesh, min, max, UIVertex::ToColor32(color()), uvMin, uvMax);
}

}  // namespace engine
