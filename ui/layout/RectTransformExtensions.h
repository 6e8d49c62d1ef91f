#pragma once
// Sets and recognises the anchor and pivot presets of a rect transform. Recognition compares with a
// squared distance below 1e-10 and answers MiddleCenter for anything it does not know.
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "ui/layout/AnchorPresets.h"
#include "ui/layout/PivotPresets.h"

namespace MorvaneUI {

class RectTransformExtensions {
public:
    static const glm::vec2 vTopLeft;
    static const glm::vec2 vTopCenter;
    static const glm::vec2 vTopRight;
    static const glm::vec2 vMidLeft;
    static const glm::vec2 vMidCenter;
    static const glm::vec2 vMidRight;
    static const glm::vec2 vBottomLeft;
    static const glm::vec2 vBottomCenter;
    static const glm::vec2 vBottomRight;

    // The anchored position becomes the offsets, then the anchors follow the preset.
    static void SetAnchor(engine::RectTransform* source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    static void SetPivot(engine::RectTransform* source, PivotPresets preset);
    static AnchorPresets GetAnchorPresets(const engine::RectTransform* source);
    static PivotPresets GetPivotPresets(const engine::RectTransform* source);
};

}  // namespace MorvaneUI
