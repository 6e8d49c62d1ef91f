#pragma once
// The graphics of an object and of its active children, as handles, for the widgets that tint or
// switch several graphics at once.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace MorvaneUI {

inline std::vector<engine::Ref<engine::Graphic>> GraphicsUnder(const engine::SceneObject* root) {
    std::vector<engine::Ref<engine::Graphic>> out;
    if (!root) return out;
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) out.emplace_back(g);
    return out;
}

}  // namespace MorvaneUI
