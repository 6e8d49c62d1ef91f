#pragma once
// A canvas: the root of a tree of UI objects drawn together.
//
// A root canvas in a screen space mode lays its rect over the whole screen: its size is the screen size
// divided by the scale factor (which its CanvasScaler sets). As an overlay, or in camera mode without
// a camera that can place canvases (see CanvasCamera.h), world x and y under the canvas are screen
// pixels. In camera mode with such a camera the canvas fills the camera's view `planeDistance` in
// front of it. World space canvases are placed by their owner.
//
// Draw order: overlay canvases over camera canvases, then by sort order (a nested canvas draws with its
// parent's unless it overrides sorting), then, between canvases of equal order, the one made later on
// top; inside a canvas parents draw before children and later siblings over earlier ones.
//
// Draw stamps: anything that may change what a canvas draws (a graphic's look or mesh, a rect, a
// move of what it draws from, activity, enabled flags, parents and sibling order, components coming
// and going, groups' alpha, masks, sort order, the screen) stamps the canvases on that object and
// above it afresh, or, when no canvas holds it, those below it. Whoever draws a canvas keeps what it
// built while the stamp stays.
//
// The screen size is set from outside (the input module, tests). Layout marked for rebuild is rebuilt
// once a frame before drawing, by ForceUpdateCanvases, which also re-places a root canvas whose
// screen, scale, camera plane or pose changed since it was placed (and only then walks its tree).
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasCamera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    // The camera component that draws this canvas (camera and world space modes).
    Component* worldCamera() const { return worldCamera_.Get(); }
    void setWorldCamera(Component* camera);
    // The camera this canvas is placed by and seen through; nullptr when it behaves as an overlay.
    const CanvasCamera* drawingCamera() const;
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance);

    // A nested canvas that does not override sorting reports the order it draws with.
    int sortingOrder() const;
    void setSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value);

    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    // Images size their sprites by it: their meshes are made again.
    void setReferencePixelsPerUnit(float value);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose sort order this one draws with: itself when root or overriding sorting.
    Canvas* sortingCanvas();
    // Among canvases of equal sort order, a higher render order draws on top.
    int renderOrder() const { return GetInstanceID(); }

    RectTransform* rectTransform() const;

    std::uint64_t drawStamp() const { return drawStamp_; }
    // What is drawn from `changed` or below it may have changed.
    static void MarkDrawChanged(const Transform& changed);

    static void SetScreenSize(glm::vec2 pixels, float dpi = 0.0f);
    static glm::vec2 screenSize();
    static float screenDpi();  // 0 when unknown
    // Re-places root canvases and rebuilds the layout marked for rebuild.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UITypes;
    friend class CanvasScaler;
    // What a root placement is made from; the frame places again only when it differs.
    struct Placement {
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        bool byCamera = false;
        glm::vec2 screen{0.0f};
        float scale = 0.0f;
        CanvasCamera::ScreenPlane plane;
        std::uint64_t poseStamp = 0;  // newest transform change up the chain
        glm::vec2 sizeDelta{0.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f};
    };
    Placement CurrentPlacement() const;
    // Without the whole tree only the canvas's own rect is brought in line: for moves that leave
    // its size alone.
    void UpdateRootPlacement(bool wholeTree = true);
    void PlaceIfChanged();
    static void EnsureFrameHook();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    std::optional<Placement> placed_;
    std::uint64_t drawStamp_ = 0;
};

}  // namespace engine
