/*
 * Turns a linear share of the way into an eased one with closed-form formulas, and maps easings to
 * and from names and stored indices. EaseValue is the way in: it clamps t and settles both ends
 * itself, so the switch in Evaluate works on values strictly inside 0..1. The power families share
 * three small helpers, and the bounce family is built from OutBounce alone. Nothing here keeps
 * state, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// About 2.595. The two-sided Back plays each half at half height, so it takes a larger overshoot
// constant than the one-sided forms.
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the halves meet in the middle. For n = 3 at t = 0.5 the left side gives
// 4 * 0.125 = 0.5 and the right side 1 - 1/2 = 0.5.
float InOutPower(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point and raised by a
// constant. Since n equals d * d, neighbouring arcs meet at exactly 1: at t = 1/d the first gives
// 1 and the second 0.25 + 0.75. For t = 0.5 the second arc applies and gives 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack. At t = 0.5 the result is about 1.088,
            // already past the end value.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) / 2.0f;

        // An In curve is its Out curve turned by half a circle: 1 - f(1 - t). The InOut case
        // squeezes the In form into 0..0.5 and the Out form into 0.5..1.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;

        // The roots in the Circ family need t within 0..1; outside it the radicand turns negative
        // and the result is NaN. The clamp in EaseValue guarantees the range.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;

        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);

        case Ease::InElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            // A sine with a period of 0.3 in t under an envelope that doubles every 0.1 and
            // reaches 1 at the end.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            const float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
        }

        // Without the check t = 0 would give 2^-10, about 0.001, instead of 0.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;

        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);

        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as an unchecked cast from an integer; it
    // then acts as Linear.
    return t;
}

// Must stay in the order of the enum, because EaseName uses the enum value as the index. A list
// that is too short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InBack", "InBounce", "InCirc", "InCubic", "InElastic", "InExpo", "InQuad", "InQuart", "InQuint", "InSine",
    "OutBack", "OutBounce", "OutCirc", "OutCubic", "OutElastic", "OutExpo", "OutQuad", "OutQuart", "OutQuint", "OutSine",
    "InOutBack", "InOutBounce", "InOutCirc", "InOutCubic", "InOutElastic", "InOutExpo", "InOutQuad", "InOutQuart",
    "InOutQuint", "InOutSine",
};

}  // namespace

float EaseValue(Ease ease, float t) {
    // Clamping comes before the end checks so that an overshot step counts as an end: 1.2 becomes
    // 1 and returns exactly 1.
    t = std::clamp(t, 0.0f, 1.0f);
    // The formulas meet their end points only up to rounding; tweens must land exactly.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("Unknown");
}

std::optional<Ease> EaseFromIndex(int index) {
    // The range is checked before the cast, so a result always has a name and a case in Evaluate:
    // 30 gives InOutSine, 31 gives none.
    if (index < 0 || index >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(index);
}

}  // namespace engine
