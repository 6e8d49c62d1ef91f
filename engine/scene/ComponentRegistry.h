#pragma once
// Component types by name, each with the one list of its serialised fields. Loading a template or
// scene, copying an object tree and AddComponent(name) are all derived from that list.
//
//   engine::RegisterComponent<Spinner>("Spinner").Field("speed", &Spinner::speed);
//
// Field values are JSON; glm vectors and quaternions are arrays, Ref<...> fields are relative
// paths inside the same tree (see TemplateFormat.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// Sets references while a live tree is copied: objects inside the copied tree stand for their copies.
class FieldCopyContext : public FieldContext {
public:
    // Whether `object` is part of the tree being copied.
    virtual bool Inside(const SceneObject* object) const = 0;
    // Once the whole copy exists, fix(slot, copy of `original`, index) sets a reference.
    using RefFix = void (*)(void* slot, SceneObject* copy, std::size_t index);
    virtual void DeferRef(RefFix fix, void* slot, const SceneObject* original, std::size_t index) const = 0;
};

// Copies one field from a live component to its copy.
using FieldCopy = std::function<void(Component& to, const Component& from, const FieldCopyContext& ctx)>;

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
    // Per field, in the same order; empty for a field copied by writing and reading it back.
    std::vector<FieldCopy> copies;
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

// A field's value copied to a copy of its component: plain values as they are, types whose codec
// has a Copy through it, anything else written and read back.
template <class M>
void CopyFieldValue(M& to, const M& from, const FieldCopyContext& ctx) {
    if constexpr (requires { FieldCodec<M>::Copy(to, from, ctx); })
        FieldCodec<M>::Copy(to, from, ctx);
    else if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>)
        to = from;
    else
        FieldCodec<M>::Read(to, FieldCodec<M>::Write(from, ctx), ctx);
}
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
        entry_.copies.resize(entry_.fields.size() - 1);
        entry_.copies.push_back([member](Component& to, const Component& from, const FieldCopyContext& ctx) {
            detail::CopyFieldValue(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, ctx);
        });
        return *this;
    }
    // A field read and written through custom functions; a copy writes it and reads it back unless
    // a copy function is given.
    ComponentTypeBuilder& Custom(ComponentField field, FieldCopy copy = {}) {
        entry_.fields.push_back(std::move(field));
        entry_.copies.resize(entry_.fields.size() - 1);
        entry_.copies.push_back(std::move(copy));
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
