#pragma once
// Scene objects: a name, active flag, layer (0..31), tag, a Transform and components.
// Owned by their scene; everything else keeps Ref<SceneObject>. Destroy() is deferred to the end of
// the frame (the object and its components stay alive but get no hooks); DestroyImmediate() is not.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

namespace detail {
// Whether components of type `have` are a `want`: -1 until first asked, then 0 or 1.
signed char& ComponentTypeRelation(TypeId have, TypeId want);

// `c` as a T, by type id: the exact type is one compare; a base or interface is asked of the
// cast once per pair of types.
template <class T>
T* ComponentAs(Component* c, TypeId want) {
    constexpr bool kComponentType = std::is_base_of_v<Component, T>;
    if constexpr (kComponentType) {
        if (c->typeId() == want) return static_cast<T*>(c);
    }
    signed char& known = ComponentTypeRelation(c->typeId(), want);
    if (known < 0) known = dynamic_cast<T*>(c) ? 1 : 0;
    if (!known) return nullptr;
    if constexpr (kComponentType)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

// An object's components, the transform first, in the list slabs (ComponentMemory.h).
using ComponentList = std::vector<std::unique_ptr<Component>, ListAllocator<std::unique_ptr<Component>>>;

class SceneObject : public Object {
public:
    // Creates an object in the active scene (or the given one), active, at the origin.
    // A name another object has is shared with it (Names.h), not copied.
    static SceneObject* Create(std::string_view name = "GameObject", Scene* scene = nullptr);
    ~SceneObject() override;

    // Objects come from the components' slabs (ComponentMemory.h): a block's objects are made
    // and let go by the hundred.
    static void* operator new(std::size_t size) { return ComponentMemory::Take(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__); }
    static void operator delete(void* p, std::size_t size) noexcept {
        ComponentMemory::Give(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }

    // Room for `count` components in all, so adding them one by one moves no list.
    void ReserveComponents(std::size_t count) { components_.reserve(count); }

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer & 31; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), TypeIdOf<T>());
        return raw;
    }
    // By registered type name (see ComponentRegistry); nullptr when unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        const TypeId want = TypeIdOf<T>();
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = detail::ComponentAs<T>(c.get(), want)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls fn(T*) for each component that is a T, in order, without collecting them.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        const TypeId want = TypeIdOf<T>();
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->destroyed_)
                if (T* t = detail::ComponentAs<T>(c, want)) fn(t);
        }
    }
    // Grows whenever any object gains or loses a component, a parent, a sibling place or its
    // active state, or a component is enabled or disabled: caches of look-ups (a rect's parent
    // rect) and per-frame checks of child lists (layout groups) compare it.
    static std::uint64_t structureStamp() { return structureStamp_; }
    // Grows whenever this object gains or loses a component: a look-up of one of its own components
    // stays good until then, whatever moves around it (activation, parents, enabling).
    std::uint32_t componentsStamp() const { return componentsStamp_; }
    Component* GetComponent(std::string_view typeName) const;
    const ComponentList& components() const { return components_; }
    std::size_t IndexOf(const Component* c) const;

    // Self first, then parents; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Self first, then children depth first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Text message to a component of this object that registered `method`; false when none did.
    bool SendMessage(const std::string& method, const std::string& text = {});

    // Look-ups across the loaded scenes (active objects only, as engines do).
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    static std::vector<SceneObject*> AllObjects();

    // Destruction of a scene object (with its children) or of one component.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    // Keeps a root object (moving it to the root if needed) alive across scene loads.
    static void DontDestroyOnLoad(SceneObject* object);

    // Deep copy of an object tree (inactive children included), under `parent` or at the root of
    // the active scene. The copy's components are created through the registry with copied fields.
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);
    static SceneObject* Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                    Transform* parent = nullptr);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Frame;
    explicit SceneObject(std::string_view name);
    void Attach(std::unique_ptr<Component> c, TypeId type);
    void MarkDestroying();
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveState(bool wasActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    ComponentList components_;
    std::uint32_t componentsStamp_ = 0;
    inline static std::uint64_t structureStamp_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const SceneObject* o = t->gameObject();
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children())
        for (T* c : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* o : AllObjects()) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
