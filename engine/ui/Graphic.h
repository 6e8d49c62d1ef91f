#pragma once
// Base of everything a canvas draws: colour, whether it catches UI rays, and its mesh.
//
// A graphic is hit at a screen point when it is active and enabled, catches rays, its rect (less the
// raycast padding) holds the point, and every ray filter on its object and above it agrees (canvas
// groups, masks, the graphic's own filter), up to a canvas that overrides sorting. The mesh is filled
// by OnPopulateMesh and then handed to the object's mesh modifiers; it is rebuilt when read after the
// vertices were marked dirty. Selectable tints fade a separate tint colour, not `color`.
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class CanvasCamera;

class Graphic : public UIBehaviour {
public:
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }
    // Shrinks the hit area: left, bottom, right, top.
    glm::vec4 raycastPadding() const { return raycastPadding_; }
    void setRaycastPadding(glm::vec4 padding) { raycastPadding_ = padding; }

    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // Whether a ray at `screenPoint` may hit this graphic as far as the filters above it go (the rect
    // test is the raycaster's).
    virtual bool Raycast(glm::vec2 screenPoint, const CanvasCamera* eventCamera) const;

    virtual void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // The mesh to draw, rebuilt first when dirty.
    const VertexHelper& mesh();
    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    // Fades the tint towards `target` over `duration` seconds (0: at once).
    void CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    glm::vec4 tintColor() const { return tint_; }
    // Alpha of the canvas groups above.
    float inheritedAlpha() const;
    // What is drawn: colour times tint, alpha also times the groups' alpha.
    glm::vec4 drawnColor() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;

protected:
    virtual void OnPopulateMesh(VertexHelper& mesh);

private:
    friend struct UITypes;
    struct Fade {
        bool active = false;
        glm::vec4 from{1.0f};
        glm::vec4 to{1.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool ignoreTimeScale = true;
    };

    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
    glm::vec4 raycastPadding_{0.0f};
    glm::vec4 tint_{1.0f};
    Fade fade_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    VertexHelper mesh_;
};

}  // namespace engine
