/*
 * Lays clip replacements over another controller, which keeps supplying the state graph and the
 * list of clips. Replacements are stored as pairs matched by clip pointer; names serve only to
 * find the original. FromJson and Set both write through ApplyOverrides, which keeps at most one
 * pair per original and no null on either side, and Resolve reads the pairs. The base has to be in
 * place before overrides are applied, since pairs for clips it does not list are dropped.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <algorithm>
#include <any>
#include <stdexcept>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ContentFields.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetStore.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller)
    : base_(std::move(controller)) {}

// The pairs are cleared because they refer to clips of the previous base. This happens even when
// the same controller is set again.
void AnimatorOverrideController::setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    base_ = std::move(controller);
    overrides_.clear();
}

const AnimatorController* AnimatorOverrideController::graph() const { return base_ ? base_->graph() : nullptr; }

std::vector<std::shared_ptr<AnimationClip>> AnimatorOverrideController::BaseClips() const {
    return base_ ? base_->animationClips() : std::vector<std::shared_ptr<AnimationClip>>{};
}

// The base answers first and its result is what the pairs are matched against, so tables can be
// stacked: if the base turns A into B and this table has B->C, A gives C. The replacement is not
// looked up again, so A->B together with B->A swaps the two clips.
std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& original) const {
    std::shared_ptr<AnimationClip> clip = base_ ? base_->Resolve(original) : original;
    for (const ClipPair& p : overrides_)
        if (p.first == clip) return p.second;
    return clip;
}

// Counts the base's clips, not the stored pairs: 5 clips with 2 overridden give 5.
int AnimatorOverrideController::overridesCount() const { return static_cast<int>(BaseClips().size()); }

// Clips without an override get a null second. Handing the list back to ApplyOverrides changes
// nothing, as a null there removes a pair that does not exist.
void AnimatorOverrideController::GetOverrides(std::vector<ClipPair>& overrides) const {
    overrides.clear();
    for (auto& clip : BaseClips()) {
        std::shared_ptr<AnimationClip> replaced;
        for (const ClipPair& p : overrides_)
            if (p.first == clip) replaced = p.second;
        overrides.emplace_back(clip, std::move(replaced));
    }
}

// Pairs are applied in order, so the last one for an original wins; originals not mentioned keep
// their override.
void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& overrides) {
    const auto base = BaseClips();
    for (const ClipPair& p : overrides) {
        // Refusing a null original here is what lets Get read p.first->name() without a check.
        if (!p.first || std::find(base.begin(), base.end(), p.first) == base.end()) continue;
        auto it = std::find_if(overrides_.begin(), overrides_.end(), [&](const ClipPair& o) { return o.first == p.first; });
        // A null replacement means "back to the original", so the pair is removed rather than
        // stored.
        if (!p.second) {
            if (it != overrides_.end()) overrides_.erase(it);
        } else if (it != overrides_.end()) {
            it->second = p.second;
        } else {
            overrides_.push_back(p);
        }
    }
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view originalName) const {
    for (const ClipPair& p : overrides_)
        if (p.first->name() == originalName) return p.second;
    return nullptr;
}

void AnimatorOverrideController::Set(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
    for (auto& original : BaseClips())
        if (original->name() == originalName) {
            // `clip` is moved from here, so the loop must stop: a second clip of the same name
            // would be given null and lose its override. Passing null to Set removes the override.
            ApplyOverrides({{original, std::move(clip)}});
            return;
        }
}

namespace {

class OverrideLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override { return detail::ParseJson(bytes); }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        return AnimatorOverrideController::FromJson(std::any_cast<const nlohmann::json&>(payload));
    }
};

}  // namespace

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromJson(const nlohmann::json& j) {
    detail::CheckObject(j, {"controller", "overrides"}, "an override table");
    std::string error;
    const std::string baseKey = detail::ReadText(j, "controller", "an override table", true);
    auto base = AssetStore::Load<RuntimeAnimatorController>(baseKey, &error);
    if (!base) throw std::runtime_error("an override table: controller: " + error);
    auto table = std::make_shared<AnimatorOverrideController>(std::move(base));
    if (auto it = j.find("overrides"); it != j.end()) {
        if (!it->is_object()) throw std::runtime_error("an override table: \"overrides\" must be an object of clip keys by clip name");
        // Kept for the whole loop because `original` is an iterator into it. Applying overrides
        // does not alter the base, so the list stays current.
        const auto originals = table->BaseClips();
        for (auto o = it->begin(); o != it->end(); ++o) {
            const std::string what = "override \"" + o.key() + "\"";
            auto original = std::find_if(originals.begin(), originals.end(), [&](const auto& c) { return c->name() == o.key(); });
            if (original == originals.end()) throw std::runtime_error(what + ": the controller has no clip of that name");
            if (!o.value().is_string()) throw std::runtime_error(what + " must be a clip key");
            auto clip = AssetStore::Load<AnimationClip>(o.value().get<std::string>(), &error);
            if (!clip) throw std::runtime_error(what + ": " + error);
            table->ApplyOverrides({{*original, std::move(clip)}});
        }
    }
    return table;
}

std::shared_ptr<const AssetLoader> AnimatorOverrideController::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<OverrideLoader>();
    return loader;
}

}  // namespace engine
