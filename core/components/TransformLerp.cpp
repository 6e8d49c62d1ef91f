/*
 * Turns one progress value into a local position and a local scale, each blended linearly between
 * its two ends by its own curve.
 */
#include "core/components/TransformLerp.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Brivo {

void TransformLerp::Register() {
    engine::RegisterComponent<TransformLerp>("TransformLerp")
        .Field("StartPosition", &TransformLerp::StartPosition)
        .Field("EndPosition", &TransformLerp::EndPosition)
        .Field("PositionCurve", &TransformLerp::PositionCurve)
        .Field("StartScale", &TransformLerp::StartScale)
        .Field("EndScale", &TransformLerp::EndScale)
        .Field("ScaleCurve", &TransformLerp::ScaleCurve);
}

void TransformLerp::DoProgress(float progress) {
    // The curve's result is clamped, not the progress: a curve that overshoots to 1.2 gives 1, so
    // between 0 and 10 the object stops at 10, not 12.
    const float a = std::clamp(PositionCurve.Evaluate(progress), 0.0f, 1.0f);
    transform()->setLocalPosition(StartPosition + (EndPosition - StartPosition) * a);
    const float b = std::clamp(ScaleCurve.Evaluate(progress), 0.0f, 1.0f);
    transform()->setLocalScale(StartScale + (EndScale - StartScale) * b);
}

}  // namespace Brivo
