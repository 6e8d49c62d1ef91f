#pragma once
// Transform shortcuts of the runner. Breadth-first walks start with the transform itself, then go
// level by level in child order.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class TransformExtensions {
public:
    TransformExtensions() = delete;

    // One world coordinate replaced.
    static void SetX(engine::Transform& transform, float x);
    static void SetY(engine::Transform& transform, float y);
    static void SetZ(engine::Transform& transform, float z);
    static void SetLocalX(engine::Transform& transform, float x);
    static void SetLocalY(engine::Transform& transform, float y);
    static void SetLocalZ(engine::Transform& transform, float z);

    template <class T>
    static bool HasComponent(const engine::Transform& transform) {
        return transform.gameObject()->GetComponent<T>() != nullptr;
    }
    // At once, from the last child to the first.
    static void DestroyAllChildren(engine::Transform& transform);
    static std::vector<engine::Transform*> GetAllChildren(const engine::Transform& transform);
    // The first transform named exactly `name`, breadth first; a shallower match always wins.
    static engine::Transform* FindDeep(engine::Transform& transform, std::string_view name);
    // callback(transform, index) over the same order; stops when it answers true.
    static void ForEachTransform(engine::Transform& transform,
                                 const std::function<bool(engine::Transform*, std::int32_t)>& callback);
    static void ResetTransform(engine::Transform& transform);
};
