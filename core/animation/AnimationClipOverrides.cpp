/*
 * Finds override pairs by base clip name with a linear scan that skips pairs whose base clip is
 * null.
 */
#include "core/animation/AnimationClipOverrides.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"

namespace Brivo {

// Clamped first: -1 cast to size_t would ask reserve for a huge block and throw.
AnimationClipOverrides::AnimationClipOverrides(int capacity) { reserve(static_cast<std::size_t>(std::max(capacity, 0))); }

AnimationClipOverrides::Clip AnimationClipOverrides::Get(std::string_view name) const {
    for (const auto& [base, clip] : *this)
        if (base && base->name() == name) return clip;
    return nullptr;
}

void AnimationClipOverrides::Set(std::string_view name, Clip clip) {
    for (auto& [base, current] : *this) {
        if (base && base->name() == name) {
            current = std::move(clip);
            return;
        }
    }
}

}  // namespace Brivo
