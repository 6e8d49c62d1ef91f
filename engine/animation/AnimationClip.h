#pragma once
// A clip: its length in seconds, whether it loops, events at times along it, and optional curves
// that drive the owner's own transform when sampled, or a descendant's when the curve has a path
// ("Body/ArmLeft", names below the owner; a path that finds nothing is skipped). Content form
// (".anim", JSON):
//   {"length": 0.8, "loop": false,
//    "events": [{"time": 0.5, "function": "OnFootStep", "stringParameter": "left"}],
//    "curves": [{"path": "Body/ArmLeft", "property": "localPosition.x", "curve": {"keys": [...]}}]}
// The clip's name is its file name unless "name" says otherwise; gameplay finds clips by that
// name and times itself by the length, so both are read exactly as written.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class AssetLoader;
class Transform;

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    // Empty: the method is called without text; else the text goes with it as a message.
    std::string stringParameter;
};

class AnimationClip : public Asset {
public:
    // The transform values a curve may drive.
    static constexpr const char* kProperties[] = {"localPosition.x", "localPosition.y", "localPosition.z",
                                                  "localScale.x",    "localScale.y",    "localScale.z",
                                                  "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"};
    struct PropertyCurve {
        std::string path;  // empty: the owner itself
        int property = 0;  // index into kProperties
        AnimationCurve curve;
    };

    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<PropertyCurve> curves;

    // Writes the curves' values at `time` (seconds, not wrapped) into the transform and the
    // descendants the curves' paths name.
    void SampleAnimation(Transform& target, float time) const;

    // Throws with the reason on malformed content.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json);
    static std::shared_ptr<const AssetLoader> Loader();

private:
    void SampleRun(Transform& target, std::size_t first, std::size_t last, float time) const;
};

}  // namespace engine
