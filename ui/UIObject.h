#pragma once
// The ordered node list on the root of every UI template: the objects and components a generated
// view reads, node i into its field i. The index is the contract between template and view.
//
// In content a node is the path of an object inside the template ("" the root, "TopArea/TxtCoin"),
// naming the object itself, or {"path": p, "component": "Button"} for the first component of that
// registered type on it (or {"path": p, "component": 2} by position); null leaves the node empty.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/IInitializeView.h"

namespace MorvaneUI {

class UIObject : public engine::Component {
public:
    // Authored text; nothing reads it at run time.
    std::string NameSpace;
    std::vector<engine::Ref<engine::Object>> Nodes;

    // The view of this node list, built once per cache: a cache that holds a view is returned as is.
    template <class T>
    T* CreateView(std::unique_ptr<T>& cache) {
        static_assert(std::is_base_of_v<IInitializeView, T>);
        if (cache) return cache.get();
        cache = std::make_unique<T>();
        cache->InitializeView(this);
        return cache.get();
    }

    // Node `index` as a K (a component type, or engine::SceneObject): empty when the node is absent or
    // of another kind. An index past the end of the list throws std::out_of_range naming the template
    // and both numbers, so a view finds a short template at its first missing node.
    template <class K>
    K* Node(std::size_t index) const {
        return dynamic_cast<K*>(NodeObject(index));
    }
    engine::Object* NodeObject(std::size_t index) const;

    static void Register();
};

}  // namespace MorvaneUI
