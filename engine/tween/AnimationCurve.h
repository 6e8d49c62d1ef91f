#pragma once
// Keyframed curve: keys (time, value, in and out tangent) joined by cubic Hermite segments, each
// segment using the out tangent of its left key and the in tangent of its right key (slopes in
// value per unit of time). Before the first key and after the last the curve holds the end value.
// A non-finite tangent makes its segment a step that holds the left key's value.
// Content form (JSON): {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]};
// tangents may be left out (0) or be "Infinity" / "-Infinity" (a step); keys are sorted by time when read. The same form is how a curve
// field of a component, a data asset or a nested record is authored (from_json below).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Flat tangents at both ends: a smooth step from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // No keys: 0; one key: its value everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // Inserts in time order; -1 (and no change) when a key already sits at that time.
    int AddKey(const Keyframe& key);

    nlohmann::json ToJson() const;
    // None with `error` filled on malformed input (not an object, no "keys" array, a key without
    // a numeric "time" or "value", a tangent that is not a number).
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string* error = nullptr);

private:
    std::vector<Keyframe> keys_;
};

// JSON conversion for fields and nested records; malformed input throws with FromJson's reason.
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

}  // namespace engine
