#pragma once
// The standard easing curves on 0..1 (each maps 0 to 0 and 1 to 1; Back and Elastic overshoot in
// between). The numbering is fixed and stored as integers in content and UI settings:
// Linear 0, then In 1-10, Out 11-20, InOut 21-30, each family in the order
// Back, Bounce, Circ, Cubic, Elastic, Expo, Quad, Quart, Quint, Sine.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear = 0,
    InBack, InBounce, InCirc, InCubic, InElastic, InExpo, InQuad, InQuart, InQuint, InSine,
    OutBack, OutBounce, OutCirc, OutCubic, OutElastic, OutExpo, OutQuad, OutQuart, OutQuint, OutSine,
    InOutBack, InOutBounce, InOutCirc, InOutCubic, InOutElastic, InOutExpo, InOutQuad, InOutQuart, InOutQuint, InOutSine,
};

constexpr int kEaseCount = 31;
// What a tween uses when it is given no easing.
constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);
// None for a number outside 0..30.
std::optional<Ease> EaseFromIndex(int index);

}  // namespace engine
