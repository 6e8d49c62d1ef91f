#pragma once
// Small helpers of the HUD over its generated view: a view field reads the same whether it holds a
// plain pointer or a handle, and a missing node reads as none.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Brivo::hud {

template <class T>
T* Ptr(T* p) {
    return p;
}
template <class T>
T* Ptr(const engine::Ref<T>& r) {
    return r.Get();
}

// The scene object of a node, whatever kind of node it is.
template <class P>
engine::SceneObject* ObjectOf(const P& node) {
    auto* p = Ptr(node);
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<engine::SceneObject, std::remove_pointer_t<decltype(p)>>) return p;
    else return p->gameObject();
}

// A task threshold as authored: a decimal whole number. False (and `value` 0) for anything else.
inline bool ParseInt(std::string_view text, std::int32_t& value) {
    value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && ptr == end && !text.empty()) return true;
    value = 0;
    return false;
}

}  // namespace Brivo::hud

namespace Brivo::hud {

// Fills an item field the template left empty with the T on the item's child `path`: the item
// templates carry their parts under fixed names.
template <class T>
void BindPart(engine::Component& item, engine::Ref<T>& field, std::string_view path) {
    if (field.Get()) return;
    engine::Transform* part = path.empty() ? item.transform() : item.transform()->Find(path);
    if (T* found = part ? part->gameObject()->template GetComponent<T>() : nullptr) field = found;
}

}  // namespace Brivo::hud
