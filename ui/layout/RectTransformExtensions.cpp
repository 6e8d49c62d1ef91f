/*
 * Translates between preset names and the anchor or pivot values of a rect transform. The nine
 * named points are fractions of a rectangle, x from the left and y from the bottom. Setters and
 * getters share the same two tables, Point for single points and kStretches for anchor pairs, so a
 * preset that was set is recognised by the same values.
 */
#include "ui/layout/RectTransformExtensions.h"

#include <utility>

namespace MorvaneUI {

const glm::vec2 RectTransformExtensions::vTopLeft{0.0f, 1.0f};
const glm::vec2 RectTransformExtensions::vTopCenter{0.5f, 1.0f};
const glm::vec2 RectTransformExtensions::vTopRight{1.0f, 1.0f};
const glm::vec2 RectTransformExtensions::vMidLeft{0.0f, 0.5f};
const glm::vec2 RectTransformExtensions::vMidCenter{0.5f, 0.5f};
const glm::vec2 RectTransformExtensions::vMidRight{1.0f, 0.5f};
const glm::vec2 RectTransformExtensions::vBottomLeft{0.0f, 0.0f};
const glm::vec2 RectTransformExtensions::vBottomCenter{0.5f, 0.0f};
const glm::vec2 RectTransformExtensions::vBottomRight{1.0f, 0.0f};

namespace {

using E = RectTransformExtensions;

// The nine points in the order of both enumerations' first nine values.
const glm::vec2& Point(int index) {
    // The index must be 0 to 8; callers test it first or loop over just that range. Reordering
    // this table would change what the enumeration values mean.
    static const glm::vec2* points[] = {&E::vTopLeft,    &E::vTopCenter,    &E::vTopRight,
                                        &E::vMidLeft,    &E::vMidCenter,    &E::vMidRight,
                                        &E::vBottomLeft, &E::vBottomCenter, &E::vBottomRight};
    return *points[index];
}

// One stretched layout: its anchors sit at two different points. Rows are matched by preset and
// not by position, so their order need not follow the enumeration's.
struct Stretch {
    AnchorPresets preset;
    const glm::vec2* min;
    const glm::vec2* max;
};

// In the order recognition tries them.
const Stretch kStretches[] = {
    {AnchorPresets::HorStretchTop, &E::vTopLeft, &E::vTopRight},
    {AnchorPresets::HorStretchMiddle, &E::vMidLeft, &E::vMidRight},
    {AnchorPresets::HorStretchBottom, &E::vBottomLeft, &E::vBottomRight},
    {AnchorPresets::VertStretchLeft, &E::vBottomLeft, &E::vTopLeft},
    {AnchorPresets::VertStretchCenter, &E::vBottomCenter, &E::vTopCenter},
    {AnchorPresets::VertStretchRight, &E::vBottomRight, &E::vTopRight},
    {AnchorPresets::StretchAll, &E::vBottomLeft, &E::vTopRight},
};

bool Same(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    // An anchor 0.000005 off still matches, as its square is 2.5e-11; one 0.0001 off does not.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void RectTransformExtensions::SetAnchor(engine::RectTransform* source, AnchorPresets allign, int offsetX, int offsetY) {
    source->setAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    const int index = static_cast<int>(allign);
    if (index >= 0 && index <= 8) {
        source->setAnchorMin(Point(index));
        source->setAnchorMax(Point(index));
        return;
    }
    // BottomStretch has no row here, so the loop changes nothing for it and only the position set
    // above takes effect.
    for (const Stretch& s : kStretches)
        if (s.preset == allign) {
            source->setAnchorMin(*s.min);
            source->setAnchorMax(*s.max);
        }
}

void RectTransformExtensions::SetPivot(engine::RectTransform* source, PivotPresets preset) {
    const int index = static_cast<int>(preset);
    // Values outside the nine points leave the pivot unchanged.
    if (index >= 0 && index <= 8) source->setPivot(Point(index));
}

AnchorPresets RectTransformExtensions::GetAnchorPresets(const engine::RectTransform* source) {
    const glm::vec2 min = source->anchorMin();
    const glm::vec2 max = source->anchorMax();
    // Both anchors must sit on the same point here. All table entries lie far apart compared with
    // the tolerance, so the order of the tests cannot change the answer.
    for (int i = 0; i <= 8; ++i)
        if (Same(min, Point(i)) && Same(max, Point(i))) return static_cast<AnchorPresets>(i);
    for (const Stretch& s : kStretches)
        if (Same(min, *s.min) && Same(max, *s.max)) return s.preset;
    // Callers cannot tell this answer from a real match on the centre.
    return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::GetPivotPresets(const engine::RectTransform* source) {
    for (int i = 0; i <= 8; ++i)
        if (Same(source->pivot(), Point(i))) return static_cast<PivotPresets>(i);
    return PivotPresets::MiddleCenter;
}

}  // namespace MorvaneUI
