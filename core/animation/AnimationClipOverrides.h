#pragma once
// The buffer through which an override table is read, edited by base clip name and applied back:
//   AnimationClipOverrides clips(table->overridesCount());
//   table->GetOverrides(clips);
//   clips["Run"] = fastRun;
//   table->ApplyOverrides(clips);
// Names are compared exactly; a name no base clip has reads as none and is not written.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorOverrideController.h"

namespace engine {
class AnimationClip;
}  // namespace engine

namespace Brivo {

class AnimationClipOverrides : public std::vector<engine::AnimatorOverrideController::ClipPair> {
public:
    using Clip = std::shared_ptr<engine::AnimationClip>;

    // What `overrides[name]` gives: reads as the override clip, takes an assignment.
    class Entry {
    public:
        operator Clip() const { return list_.Get(name_); }
        Entry& operator=(Clip clip) {
            list_.Set(name_, std::move(clip));
            return *this;
        }

    private:
        friend class AnimationClipOverrides;
        Entry(AnimationClipOverrides& list, std::string_view name) : list_(list), name_(name) {}
        AnimationClipOverrides& list_;
        std::string_view name_;
    };

    explicit AnimationClipOverrides(int capacity);

    using std::vector<engine::AnimatorOverrideController::ClipPair>::operator[];

    Entry operator[](std::string_view name) { return Entry(*this, name); }
    Clip operator[](std::string_view name) const { return Get(name); }

    // The override of the first pair whose base clip is named so; none when no pair is.
    Clip Get(std::string_view name) const;
    // Replaces that pair's override, keeping its base clip; nothing when no pair is named so.
    void Set(std::string_view name, Clip clip);
};

}  // namespace Brivo
