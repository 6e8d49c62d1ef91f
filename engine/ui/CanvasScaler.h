#pragma once
// Sets the scale factor of its root canvas from the screen size: a constant factor, a factor that
// fits a reference resolution (matching width, height or a blend of both in log space), or one that
// keeps a physical size from the screen's dots per inch.
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void setUiScaleMode(ScaleMode mode);
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    Unit physicalUnit() const { return physicalUnit_; }
    void setPhysicalUnit(Unit unit);
    float fallbackScreenDPI() const { return fallbackScreenDPI_; }
    void setFallbackScreenDPI(float dpi);
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }
    void setDefaultSpriteDPI(float dpi);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float value);

    // The canvas scale factor for a screen of `screenSize` pixels and `dpi` (0 when unknown).
    float ComputeScaleFactor(glm::vec2 screenSize, float dpi) const;
    // Applies the factor to the canvas of this object when it is a root screen space canvas.
    void Handle();
    // The frame's form of Handle: places the canvas again only when its factor or inputs changed.
    void Refresh();

    void OnEnable() override { Handle(); }
    void OnDisable() override;

private:
    friend struct UITypes;
    float ReferencePixelsPerUnitForCanvas() const;
    // The canvas of this object when it is a root screen space canvas it may scale.
    Canvas* ScaledCanvas() const;

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float defaultSpriteDPI_ = 96.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
