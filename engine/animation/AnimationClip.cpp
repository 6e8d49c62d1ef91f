/*
 * Turns clip content into checked data and writes a clip's curve values into transforms at a given
 * time. FromJson checks the entries as it reads them, then sorts events by time and curves by
 * path. SampleAnimation relies on that grouping to treat neighbouring curves of one path as a run,
 * which SampleRun applies to a single transform. In the loader, Decode builds the finished clip
 * and Create only hands it over.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <stdexcept>

#include "engine/animation/ContentFields.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Transform.h"

namespace engine {

void AnimationClip::SampleAnimation(Transform& owner, float time) const {
    // Curves of one path follow each other, so each transform is read and written once per run.
    for (std::size_t first = 0; first < curves.size();) {
        std::size_t last = first + 1;
        while (last < curves.size() && curves[last].path == curves[first].path) ++last;
        Transform* target = curves[first].path.empty() ? &owner : owner.Find(curves[first].path);
        if (target) SampleRun(*target, first, last, time);
        first = last;
    }
}

// Reads position, scale and angles first and replaces only the axes that have a curve, so an axis
// without one keeps its present value. Groups that no curve touched are not written back at all.
// If two curves drive the same property, the later one wins.
void AnimationClip::SampleRun(Transform& target, std::size_t first, std::size_t last, float time) const {
    glm::vec3 position = target.localPosition();
    glm::vec3 scale = target.localScale();
    glm::vec3 euler = target.localEulerAngles();
    bool moved = false, scaled = false, turned = false;
    for (std::size_t i = first; i < last; ++i) {
        const PropertyCurve& c = curves[i];
        const float v = c.curve.Evaluate(time);
        // The index splits into group and axis: property 4 gives 4 / 3 = 1 and 4 % 3 = 1, which is
        // localScale.y. This depends on kProperties listing x, y, z for position, then scale, then
        // angles.
        const int axis = c.property % 3;
        switch (c.property / 3) {
        case 0: position[axis] = v; moved = true; break;
        case 1: scale[axis] = v; scaled = true; break;
        default: euler[axis] = v; turned = true; break;
        }
    }
    if (moved) target.setLocalPosition(position);
    if (scaled) target.setLocalScale(scale);
    if (turned) target.setLocalEulerAngles(euler);
}

// Any failed check throws before the clip is returned, so a half-read clip never gets out.
// Messages name an entry by its zero-based place, such as "event 0".
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j) {
    detail::CheckObject(j, {"name", "length", "loop", "events", "curves"}, "a clip");
    auto clip = std::make_shared<AnimationClip>();
    clip->length = detail::ReadNumber(j, "length", "a clip", true);
    if (clip->length < 0.0f) throw std::runtime_error("a clip: \"length\" must not be negative");
    clip->loop = detail::ReadFlag(j, "loop", "a clip", false);
    const nlohmann::json& events = detail::ReadArray(j, "events", "a clip");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string what = "event " + std::to_string(i);
        detail::CheckObject(events[i], {"time", "function", "stringParameter"}, what);
        AnimationEvent e;
        e.time = detail::ReadNumber(events[i], "time", what, true);
        e.functionName = detail::ReadText(events[i], "function", what, true);
        e.stringParameter = detail::ReadText(events[i], "stringParameter", what, false);
        if (e.functionName.empty()) throw std::runtime_error(what + ": \"function\" is empty");
        // Both ends are allowed: with a length of 0.8 an event at 0.8 is accepted and one at 0.9
        // throws.
        if (e.time < 0.0f || e.time > clip->length)
            throw std::runtime_error(what + ": \"time\" lies outside the clip's length");
        clip->events.push_back(std::move(e));
    }
    // The sort is stable, so events at the same time keep their order from the content, which is
    // also the order in which the Animator queues them.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const nlohmann::json& curves = detail::ReadArray(j, "curves", "a clip");
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string what = "curve " + std::to_string(i);
        detail::CheckObject(curves[i], {"path", "property", "curve"}, what);
        const std::string path = detail::ReadText(curves[i], "path", what, false);
        const std::string property = detail::ReadText(curves[i], "property", what, true);
        auto known = std::find(std::begin(kProperties), std::end(kProperties), property);
        if (known == std::end(kProperties)) throw std::runtime_error(what + ": unknown property \"" + property + "\"");
        auto curveJson = curves[i].find("curve");
        if (curveJson == curves[i].end()) throw std::runtime_error(what + " has no \"curve\"");
        std::string error;
        auto curve = AnimationCurve::FromJson(*curveJson, &error);
        if (!curve) throw std::runtime_error(what + ": " + error);
        // The position in kProperties is stored instead of the text, so sampling needs no string
        // comparison.
        clip->curves.push_back({path, static_cast<int>(known - std::begin(kProperties)), std::move(*curve)});
    }
    // Curves of a path together, in their order otherwise.
    std::stable_sort(clip->curves.begin(), clip->curves.end(),
                     [](const PropertyCurve& a, const PropertyCurve& b) { return a.path < b.path; });
    if (j.contains("name")) {
        const std::string name = detail::ReadText(j, "name", "a clip", true);
        if (name.empty()) throw std::runtime_error("a clip: \"name\" is empty");
        clip->setName(name);
    }
    return clip;
}

namespace {

class ClipLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        // Parsed and checked on the reading thread; the asset itself is a plain value.
        return AnimationClip::FromJson(detail::ParseJson(bytes));
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        // The any_cast must name exactly the type that Decode returned, a shared_ptr to a
        // non-const AnimationClip; another type would throw std::bad_any_cast.
        return std::any_cast<std::shared_ptr<AnimationClip>>(std::move(payload));
    }
};

}  // namespace

std::shared_ptr<const AssetLoader> AnimationClip::Loader() {
    // Made on the first call and shared by later ones.
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<ClipLoader>();
    return loader;
}

}  // namespace engine
