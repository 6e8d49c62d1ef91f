/*
 * Works out a scale factor and reference pixels per unit and writes both to the canvas on the same
 * object. Each setter stores its value, some bounded first, and calls Handle, which writes to the
 * canvas at once. Refresh does the same work but sets the factor only when it differs.
 * ScaledCanvas gates both: without an active scaler and an enabled root canvas outside world
 * space, the values are just stored. OnDisable puts the canvas back to fixed values.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    Handle();
}
void CanvasScaler::setScaleFactor(float factor) {
    // The floor of 0.01 keeps a zero or negative factor from reaching the canvas.
    scaleFactor_ = std::max(0.01f, factor);
    Handle();
}
void CanvasScaler::setReferenceResolution(glm::vec2 resolution) {
    referenceResolution_ = resolution;
    Handle();
}
void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    Handle();
}
void CanvasScaler::setMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
    Handle();
}
void CanvasScaler::setPhysicalUnit(Unit unit) {
    physicalUnit_ = unit;
    Handle();
}
void CanvasScaler::setFallbackScreenDPI(float dpi) {
    fallbackScreenDPI_ = dpi;
    Handle();
}
void CanvasScaler::setDefaultSpriteDPI(float dpi) {
    // At least 1, since ReferencePixelsPerUnitForCanvas divides by it.
    defaultSpriteDPI_ = std::max(1.0f, dpi);
    Handle();
}
void CanvasScaler::setReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value;
    Handle();
}

namespace {
// Gives how many of the unit make up one inch, so dots per inch divided by it is pixels per unit.
float TargetDpi(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters: return 2.54f;
        case CanvasScaler::Unit::Millimeters: return 25.4f;
        case CanvasScaler::Unit::Inches: return 1.0f;
        case CanvasScaler::Unit::Points: return 72.0f;
        case CanvasScaler::Unit::Picas: return 6.0f;
    }
    return 1.0f;
}

// A reference or screen side that is not positive counts as a match, so no factor becomes 0 or NaN.
float Ratio(float screen, float reference) {
    // The negated comparisons also catch NaN, which fails a > test.
    if (!(screen > 0.0f) || !(reference > 0.0f)) return 1.0f;
    return screen / reference;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize, float dpi) const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize: return scaleFactor_;
        case ScaleMode::ScaleWithScreenSize: {
            const float rx = Ratio(screenSize.x, referenceResolution_.x);
            const float ry = Ratio(screenSize.y, referenceResolution_.y);
            switch (screenMatchMode_) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blended in log space, so a match of 0.5 is fair to both sides.
                    const float logWeighted =
                        std::log2(rx) + (std::log2(ry) - std::log2(rx)) * matchWidthOrHeight_;
                    // Reference 800x600 on a 1600x300 screen: the ratios 2 and 0.5 have logs 1 and
                    // -1, a match of 0.5 gives 0, and the factor is 1. A plain average would give
                    // 1.25.
                    return std::exp2(logWeighted);
                }
                // The smaller ratio lets the whole reference area fit on both sides; Shrink takes
                // the larger one, so one side may be cut.
                case ScreenMatchMode::Expand: return std::min(rx, ry);
                case ScreenMatchMode::Shrink: return std::max(rx, ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float screenDpi = dpi > 0.0f ? dpi : fallbackScreenDPI_;
            // At 96 dots per inch and Points this is 96 / 72, about 1.33.
            return std::max(0.01f, screenDpi / TargetDpi(physicalUnit_));
        }
    }
    return 1.0f;
}

float CanvasScaler::ReferencePixelsPerUnitForCanvas() const {
    // With the default fields in this mode: 100 * 72 / 96 = 75.
    if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize)
        return referencePixelsPerUnit_ * TargetDpi(physicalUnit_) / defaultSpriteDPI_;
    return referencePixelsPerUnit_;
}

Canvas* CanvasScaler::ScaledCanvas() const {
    if (!IsActive()) return nullptr;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
        canvas->renderMode() == RenderMode::WorldSpace)
        return nullptr;
    return canvas;
}

void CanvasScaler::Handle() {
    Canvas* canvas = ScaledCanvas();
    if (!canvas) return;
    canvas->setReferencePixelsPerUnit(ReferencePixelsPerUnitForCanvas());
    canvas->setScaleFactor(ComputeScaleFactor(Canvas::screenSize(), Canvas::screenDpi()));
}

void CanvasScaler::Refresh() {
    Canvas* canvas = ScaledCanvas();
    if (!canvas) return;
    canvas->setReferencePixelsPerUnit(ReferencePixelsPerUnitForCanvas());
    const float factor = ComputeScaleFactor(Canvas::screenSize(), Canvas::screenDpi());
    if (factor != canvas->scaleFactor())
        canvas->setScaleFactor(factor);
    else
        canvas->PlaceIfChanged();
}

void CanvasScaler::OnDisable() {
    // Looks the canvas up directly, because ScaledCanvas answers null once the scaler is not
    // active.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->setReferencePixelsPerUnit(100.0f);
        canvas->setScaleFactor(1.0f);
    }
}

}  // namespace engine
