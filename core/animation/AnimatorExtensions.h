#pragma once
// Helpers over the engine animator. Reading an animator's parameter list is costly, so each
// animation controller's parameters are read once and cached by the controller's instance id (an
// override table counts as a new controller); ClearLists empties the cache after a controller of a
// live animator changes. An animator without a controller is cached under key 0 with no parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
}  // namespace engine

namespace Brivo {

class AnimatorExtensions {
public:
    template <class T>
    struct ParamInfo {
        std::int32_t id = 0;
        T defaultValue{};
    };
    struct AnimatorData {
        std::vector<ParamInfo<std::int32_t>> intParams;
        std::vector<ParamInfo<float>> floatParams;
        std::vector<ParamInfo<bool>> boolParams;
        std::vector<std::int32_t> triggers;

        int TotalParams() const {
            return static_cast<int>(intParams.size() + floatParams.size() + boolParams.size() + triggers.size());
        }
    };
    // Above this many entries a miss empties the cache first.
    static constexpr std::size_t kMaxCached = 40;

    // Resets every trigger parameter of the animator.
    static void ResetAllTriggers(engine::Animator* animator);
    // Every int, float and bool parameter back to its default (in that order), then every trigger reset.
    static void ResetAllParameters(engine::Animator* animator);
    // Whether the name (or its hash) is any parameter of the animator's controller.
    static bool ContainsParameter(const engine::Animator* animator, const std::string& parameterName);
    static bool ContainsParameter(const engine::Animator* animator, std::int32_t key);
    static bool ContainsTrigger(const engine::Animator* animator, const std::string& triggerName);
    // Empties the parameter cache.
    static void ClearLists();
    // Seconds of the first clip of the animator's controller with exactly that name; 0 when none.
    static float GetAnimationClipLength(const engine::Animator* animator, const std::string& clipName);
    // Seconds of the state now playing on the layer.
    static float GetCurrentAnimatorStateLength(const engine::Animator* animator, int layer);
    static void DebugAnimatorData(const engine::Animator*) {}

    // The cached parameters of the animator's controller (read now on a miss).
    static const AnimatorData& GetAnimatorData(const engine::Animator* animator);
    static std::size_t CachedCount() { return Keys().size(); }

private:
    // Shared so that a walk over one entry survives the cache being cleared meanwhile (a log
    // callback may do that) without copying the entry.
    static std::shared_ptr<const AnimatorData> Entry(const engine::Animator* animator);
    static std::vector<std::int32_t>& Keys();
    static std::vector<std::shared_ptr<const AnimatorData>>& Datas();
};

}  // namespace Brivo
