#pragma once
// Component types by name, each with the one list of its serialised fields. Loading a template or
// scene, copying an object tree and AddComponent(name) are all derived from that list.
//
//   engine::RegisterComponent<Spinner>("Spinner").Field("speed", &Spinner::speed);
//
// Field values are JSON; glm vectors and quaternions are arrays, Ref<...> fields are relative
// paths inside the same tree (see TemplateFormat.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Resolves and writes object references while a tree is read or written.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Object at a path relative to the tree's root ("" = the root, "a/b" = descendants by name);
    // nullptr when nothing is there.
    virtual SceneObject* Resolve(const std::string& path) const = 0;
    // Path of an object relative to the tree's root; nullopt when it is outside the tree.
    virtual std::optional<std::string> PathOf(const SceneObject* object) const = 0;
    // Reference fields are resolved once the whole tree exists.
    virtual void Defer(std::function<void()> fn) const = 0;
    // A reference to an object outside the tree. Files cannot hold one (null); a copy of a live
    // tree keeps pointing at the same outside object.
    virtual nlohmann::json WriteOutside(const Object* /*object*/) const { return nullptr; }
    virtual Object* ReadOutside(const nlohmann::json& j) const;
};

struct ComponentField {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, const FieldContext&)> read;
    std::function<nlohmann::json(const Component&, const FieldContext&)> write;
};

struct ComponentTypeEntry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
};

class ComponentRegistry {
public:
    static ComponentTypeEntry& Register(std::string name, std::type_index type,
                                        std::function<std::unique_ptr<Component>()> create);
    static const ComponentTypeEntry* Find(std::string_view name);
    static const ComponentTypeEntry* Find(std::type_index type);
    static std::vector<const ComponentTypeEntry*> All();
};

namespace detail {
template <class M>
struct FieldCodec {
    static void Read(M& member, const nlohmann::json& j, const FieldContext&) { member = j.get<M>(); }
    static nlohmann::json Write(const M& member, const FieldContext&) { return nlohmann::json(member); }
};
}  // namespace detail

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeEntry& entry) : entry_(entry) {}
    template <class M>
    ComponentTypeBuilder& Field(std::string name, M T::*member) {
        entry_.fields.push_back(
            {std::move(name),
             [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                 detail::FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx);
             },
             [member](const Component& c, const FieldContext& ctx) {
                 return detail::FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
             }});
        return *this;
    }
    // A field read and written through custom functions.
    ComponentTypeBuilder& Custom(ComponentField field) {
        entry_.fields.push_back(std::move(field));
        return *this;
    }

private:
    ComponentTypeEntry& entry_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(std::string name) {
    return ComponentTypeBuilder<T>(
        ComponentRegistry::Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); }));
}

}  // namespace engine

// Codecs of glm values and object references (after the primary FieldCodec above).
#include "engine/scene/TemplateFormat.h"
