#pragma once
// A sprite drawn simple, sliced (nine-slice by the sprite's border), tiled or filled (a fraction of it,
// cut along an axis). Its preferred size is the sprite's size (for sliced and tiled, the borders); an
// image is a ray filter for itself and what lies below it, accepting every point (subclasses narrow it,
// a polygon hit area for one).
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/SpriteInfo.h"

namespace engine {

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin for the axis fills: 0 left or bottom, 1 right or top.

    const SpriteInfo& sprite() const { return sprite_; }
    void setSprite(SpriteInfo sprite);
    // Shown instead of the sprite while set (the sprite swap of a selectable).
    const SpriteInfo& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(SpriteInfo sprite);
    const SpriteInfo& activeSprite() const { return overrideSprite_.valid() ? overrideSprite_ : sprite_; }

    Type type() const { return type_; }
    void setType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    // 0..1; out-of-range values are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool value);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float value);

    bool hasBorder() const { return activeSprite().hasBorder(); }
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite (the anchors close to a point).
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    friend struct UITypes;
    Rect DrawingRect() const;
    void SimpleMesh(VertexHelper& mesh) const;
    void SlicedMesh(VertexHelper& mesh) const;
    void TiledMesh(VertexHelper& mesh) const;
    void FilledMesh(VertexHelper& mesh) const;

    SpriteInfo sprite_;
    SpriteInfo overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
