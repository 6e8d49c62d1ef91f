#pragma once
// How a brain goes from one virtual camera to the next: a curve and a time.
namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    // Seconds the blend lasts: 0 for a cut or a time of 0 or less.
    float duration() const { return style == CameraBlendStyle::Cut || !(time > 0.0f) ? 0.0f : time; }
    // The share of the new camera at `progress` (0..1 of the duration).
    float Weight(float progress) const;

    bool operator==(const CameraBlendDefinition&) const = default;
};

}  // namespace engine
