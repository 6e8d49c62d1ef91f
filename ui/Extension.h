#pragma once
// Scene-hierarchy helpers of the UI framework.
#include <string>

#include "ui/HierarchyIndex.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace MorvaneUI {

class Extension {
public:
    // Position of the component among the components of its object; -1 without object.
    static int GetComponentIndex(const engine::Component* component);
    // Sibling indices from the hierarchy root down to `target`, the root's first.
    static HierarchyIndex GetHierarchySiblingIndices(const engine::SceneObject* target);
    // Sibling indices from `target` up to the root, each as four decimal digits, target's first.
    static std::string GetHierarchyIndexString(const engine::SceneObject* target);
    // Names from the root down to `target`, joined with "/".
    static std::string GetHierarchyPath(const engine::SceneObject* target);
};

}  // namespace MorvaneUI
