/*
 * Derives an object's place in the scene by climbing the parent links from target to root. The
 * climb meets the target first, so the results listed from the root down are turned round
 * afterwards. A null target gives an empty result.
 */
#include "ui/Extension.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/SceneObject.h"

namespace MorvaneUI {

int Extension::GetComponentIndex(const engine::Component* component) {
    if (!component || !component->gameObject()) return -1;
    return static_cast<int>(component->gameObject()->IndexOf(component));
}

HierarchyIndex Extension::GetHierarchySiblingIndices(const engine::SceneObject* target) {
    std::vector<int> indices;
    for (const engine::Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        indices.push_back(static_cast<int>(t->GetSiblingIndex()));
    std::reverse(indices.begin(), indices.end());
    return HierarchyIndex(std::move(indices));
}

std::string Extension::GetHierarchyIndexString(const engine::SceneObject* target) {
    std::string out;
    for (const engine::Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
        char digits[16];
        // Four digits are a minimum width, so indices from 10000 up take more. A target at index 2
        // under a root at index 1 gives "00020001", while GetHierarchySiblingIndices gives {1, 2}.
        std::snprintf(digits, sizeof digits, "%04zu", t->GetSiblingIndex());
        out += digits;
    }
    return out;
}

std::string Extension::GetHierarchyPath(const engine::SceneObject* target) {
    std::vector<const std::string*> names;
    for (const engine::Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += "/";
        path += **it;
    }
    return path;
}

}  // namespace MorvaneUI
