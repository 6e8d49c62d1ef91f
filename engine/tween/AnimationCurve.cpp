/*
 * Evaluates keyframed curves by cubic Hermite interpolation and converts them to and from JSON.
 * The constructor and AddKey keep the keys sorted by time, which the binary searches rely on. A
 * tangent that is not finite marks a step, and the JSON code carries it as text. FromJson reports
 * failure through its return value, which the from_json hook turns into an exception.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys with equal times are kept here, in the order given, and form a jump; AddKey refuses
    // them.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends give a smooth S shape: from (0, 0) to (1, 1), time 0.25 yields
    // 0.15625.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the slope make the cubic a straight line. Equal times would divide by
    // zero, so the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Times outside the keys hold the end values. For a time strictly between first and last, the
    // search below finds a key with another before it.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; keys sharing a time make no segment of their own.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    // With keys at 0, 1, 1 and 2, time 1 selects the later key at 1 and the one at 2, so dt is
    // above zero.
    const Keyframe& k0 = *(right - 1);
    const float m0 = k0.outTangent, m1 = k1.inTangent;
    // A step on either side of the segment holds the left value until the next key's time.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Keys (0, 0) and (2,
    // 4) with slopes of 2 give 0.5 + 2 - 0.5 = 2 at time 1.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // A key at a taken time leaves the curve unchanged. Otherwise the new index is returned:
    // adding time 1 between 0 and 2 gives 1.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

namespace {
// JSON has no infinity; a step tangent is written as text.
nlohmann::json TangentJson(float t) {
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    // Evaluate treats NaN as a step too, so writing it this way keeps the curve's shape.
    if (std::isnan(t)) return "Infinity";
    return t;
}
}  // namespace

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_)
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", TangentJson(k.inTangent)},
                         {"outTangent", TangentJson(k.outTangent)}});
    return {{"keys", keys}};
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](std::string text) -> std::optional<AnimationCurve> {
        if (error) *error = "AnimationCurve: " + std::move(text);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("expected an object with \"keys\"");
    auto keysIt = json.find("keys");
    if (keysIt == json.end() || !keysIt->is_array()) return fail("\"keys\" is missing or not an array");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
        const nlohmann::json& k = (*keysIt)[i];
        const std::string where = "key " + std::to_string(i);
        if (!k.is_object()) return fail(where + " is not an object");
        Keyframe key;
        for (auto [name, field, required] : {std::tuple{"time", &key.time, true}, std::tuple{"value", &key.value, true},
                                             std::tuple{"inTangent", &key.inTangent, false},
                                             std::tuple{"outTangent", &key.outTangent, false}}) {
            auto f = k.find(name);
            if (f == k.end()) {
                if (required) return fail(where + " has no \"" + name + "\"");
                // A missing tangent keeps Keyframe's default.
                continue;
            }
            const bool tangent = !required;
            // Only tangents may be infinite; the same text for a time or value fails the number
            // check below.
            if (tangent && f->is_string() && (*f == "Infinity" || *f == "-Infinity")) {
                *field = *f == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
                continue;
            }
            if (!f->is_number()) return fail(where + ": \"" + name + "\" is not a number");
            *field = f->get<float>();
            // A value beyond float range would turn into infinity unnoticed.
            if (!std::isfinite(*field)) return fail(where + ": \"" + name + "\" is out of range");
        }
        keys.push_back(key);
    }
    // The constructor sorts, so the keys may come in any order.
    return AnimationCurve(std::move(keys));
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) { json = curve.ToJson(); }

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    std::string error;
    auto read = AnimationCurve::FromJson(json, &error);
    if (!read) throw std::runtime_error(error);
    // Assigned only after a successful read, so a throw leaves the caller's curve as it was.
    curve = std::move(*read);
}

}  // namespace engine
