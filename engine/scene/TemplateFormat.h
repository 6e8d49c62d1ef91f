#pragma once
// The content form of object trees: templates (".prefab", one object node) and scenes (".scene",
// {"objects": [node, ...]}). A node, every member optional:
//   {"name": "Turret", "active": true, "layer": 0, "tag": "Untagged",
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//                  "scale": [x, y, z]},
//    "components": [{"type": "Aim", "enabled": true, "fields": {"speed": 2, "target": "Barrel/Muzzle"}}],
//    "children": [node, ...]}
// A component needs "type" (its registered name); its "fields" follow the registered field list.
// Unknown members, types and fields are errors. References to objects of the same tree are paths:
// "" the root, "a/b" descendants by name, "#2" a child by index; in a scene the first step names a
// root object. A component reference is its object's path (the first component of that type on it)
// or {"path": "a/b", "component": index}. glm vectors are arrays, quaternions [x, y, z, w].
//
// Trees are built inactive, fields read, references resolved, and only then switched on, so a bad
// file leaves nothing behind and no hook has run.
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Scene;

// Broken content: the text names the file (or the copied object) and the object inside it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How reference paths start: at the one root object (templates, copies) or at the scene (scenes).
enum class PathBase { Root, Scene };

// Trees made by TemplateFormat::Build, still switched off.
struct BuiltTrees {
    std::vector<Ref<SceneObject>> roots;
    std::vector<bool> active;  // each root's authored flag, applied by Activate
};

class TemplateFormat {
public:
    // Shape of a node and its children (members, value kinds, nesting); touches no registry, so
    // workers may run it. Throws ContentError naming `source` and the object.
    static void CheckNode(const nlohmann::json& node, const std::string& source);
    static void CheckScene(const nlohmann::json& scene, const std::string& source);
    // Component types and field names against ComponentRegistry (main thread).
    static void CheckTypes(const nlohmann::json& node, const std::string& source);

    // Creates the trees of `nodes` in `scene`, each root switched off, with fields read and
    // references resolved. On any error everything made is destroyed (no hook ran) and ContentError
    // is thrown.
    static BuiltTrees Build(std::span<const nlohmann::json> nodes, Scene* scene, PathBase base,
                            const std::string& source);
    // Gives each root its authored active flag, in order: Awake and OnEnable run here.
    static void Activate(const BuiltTrees& trees);

    // The file form of a live tree. References to objects outside it are written as null.
    static nlohmann::json Write(const SceneObject& root);

    // A copy of a template node: as a root of the active scene or under `parent` (its file pose
    // taken as local values, or as world values with `worldPositionStays`), or at a world pose.
    // nullptr, with the error logged, when the node does not build.
    static SceneObject* Instantiate(const nlohmann::json& node, const std::string& source, Transform* parent,
                                    bool worldPositionStays);
    static SceneObject* Instantiate(const nlohmann::json& node, const std::string& source, glm::vec3 position,
                                    glm::quat rotation, Transform* parent);

    // A copy of a live tree made by writing it in the file form and reading it back, placed as
    // SceneObject::Instantiate(original, parent) places it: what that makes object by object, done
    // the slow way, so the two can be held against each other.
    static SceneObject* CopyThroughFile(const SceneObject& original, Transform* parent = nullptr);
};

namespace detail {

// Registered component name, else the demangled C++ name (for messages).
std::string TypeDisplayName(const std::type_info& type);
// A context for values read outside any tree (data assets): no paths, deferred work runs at once.
const FieldContext& DetachedFieldContext();
// Numbers of a glm value from a JSON array of exactly `count` numbers.
void ReadFloats(const nlohmann::json& j, float* out, int count);
nlohmann::json WriteFloats(const float* in, int count);

template <class T>
T* RefTargetOf(SceneObject* object, std::optional<std::size_t> componentIndex, const std::string& path) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return object->transform();
    } else {
        T* found = nullptr;
        if (componentIndex) {
            const auto& comps = object->components();
            if (*componentIndex < comps.size()) found = dynamic_cast<T*>(comps[*componentIndex].get());
        } else {
            found = object->GetComponent<T>();
        }
        if (!found)
            throw std::runtime_error("object \"" + path + "\" has no " + TypeDisplayName(typeid(T)) +
                                     (componentIndex ? " at component " + std::to_string(*componentIndex) : ""));
        return found;
    }
}

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& member, const nlohmann::json& j, const FieldContext&) {
        V v;
        ReadFloats(j, &v[0], N);
        member = v;
    }
    static nlohmann::json Write(const V& member, const FieldContext&) { return WriteFloats(&member[0], N); }
    static void Copy(V& to, const V& from, const FieldCopyContext&) { to = from; }
};

template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& member, const nlohmann::json& j, const FieldContext&) {
        float f[4];
        ReadFloats(j, f, 4);
        const glm::quat q(f[3], f[0], f[1], f[2]);
        if (glm::length(q) < 1e-6f) throw std::runtime_error("a rotation cannot be [0, 0, 0, 0]");
        member = glm::normalize(q);
    }
    static nlohmann::json Write(const glm::quat& member, const FieldContext&) {
        const float f[4] = {member.x, member.y, member.z, member.w};
        return WriteFloats(f, 4);
    }
    // As a read of the written value: normalised again.
    static void Copy(glm::quat& to, const glm::quat& from, const FieldCopyContext&) {
        if (glm::length(from) < 1e-6f) throw std::runtime_error("a rotation cannot be [0, 0, 0, 0]");
        to = glm::normalize(from);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& member, const nlohmann::json& j, const FieldContext& ctx) {
        if (!j.is_array()) throw std::runtime_error(std::string("expected an array, found ") + j.type_name());
        // Sized first: deferred references write into the elements later.
        member.clear();
        member.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                if constexpr (std::is_same_v<E, bool>) {  // vector<bool> hands out proxies, not bool&
                    bool b = false;
                    FieldCodec<bool>::Read(b, j[i], ctx);
                    member[i] = b;
                } else {
                    FieldCodec<E>::Read(member[i], j[i], ctx);
                }
            } catch (const std::exception& e) {
                throw std::runtime_error("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static nlohmann::json Write(const std::vector<E>& member, const FieldContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : member) out.push_back(FieldCodec<E>::Write(static_cast<const E&>(e), ctx));
        return out;
    }
    static void Copy(std::vector<E>& to, const std::vector<E>& from, const FieldCopyContext& ctx) {
        if constexpr (std::is_same_v<E, bool> || std::is_arithmetic_v<E> || std::is_enum_v<E> || std::is_same_v<E, std::string>) {
            to = from;
        } else {
            // Sized first: deferred references write into the elements later.
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                try {
                    CopyFieldValue(to[i], from[i], ctx);
                } catch (const std::exception& e) {
                    throw std::runtime_error("element " + std::to_string(i) + ": " + e.what());
                }
            }
        }
    }
};

// Ref<SceneObject>, Ref<Transform> and Ref<T> of components.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& member, const nlohmann::json& j, const FieldContext& ctx) {
        member.Reset();
        if (j.is_null()) return;
        std::string path;
        std::optional<std::size_t> index;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("path")) {
            if (!j.at("path").is_string()) throw std::runtime_error("\"path\" must be text");
            path = j.at("path").get<std::string>();
            if (j.contains("component")) {
                if (!j.at("component").is_number_unsigned())
                    throw std::runtime_error("\"component\" must be a whole number >= 0");
                index = j.at("component").get<std::size_t>();
            }
        } else {
            Object* outside = ctx.ReadOutside(j);
            member = dynamic_cast<T*>(outside);
            return;
        }
        Ref<T>* slot = &member;
        const FieldContext* context = &ctx;
        ctx.Defer([slot, context, path, index] {
            SceneObject* o = context->Resolve(path);
            if (!o) throw std::runtime_error("no object at path \"" + path + "\"");
            *slot = RefTargetOf<T>(o, index, path);
        });
    }
    static nlohmann::json Write(const Ref<T>& member, const FieldContext& ctx) {
        T* target = member.Get();
        if (!target) return nullptr;
        const SceneObject* object;
        if constexpr (std::is_same_v<T, SceneObject>)
            object = target;
        else
            object = target->gameObject();
        const std::optional<std::string> path = object ? ctx.PathOf(object) : std::nullopt;
        if (!path) return ctx.WriteOutside(target);
        if constexpr (!std::is_same_v<T, SceneObject> && !std::is_same_v<T, Transform>) {
            if (object->GetComponent<T>() != target)
                return {{"path", *path}, {"component", object->IndexOf(target)}};
        }
        return *path;
    }
    // Inside the copied tree: the same object (or component) of the copy, as the written path would
    // find it; outside: the same target.
    static void Copy(Ref<T>& to, const Ref<T>& from, const FieldCopyContext& ctx) {
        to.Reset();
        T* target = from.Get();
        if (!target) return;
        const SceneObject* object;
        if constexpr (std::is_same_v<T, SceneObject>)
            object = target;
        else
            object = target->gameObject();
        if (!object || !ctx.Inside(object)) {
            to = target;
            return;
        }
        std::size_t index = kFirstOfType;
        if constexpr (!std::is_same_v<T, SceneObject> && !std::is_same_v<T, Transform>) {
            if (object->GetComponent<T>() != target) index = object->IndexOf(target);
        }
        ctx.DeferRef(&Fix, &to, object, index);
    }

private:
    static constexpr std::size_t kFirstOfType = static_cast<std::size_t>(-1);
    static void Fix(void* slot, SceneObject* copy, std::size_t index) {
        *static_cast<Ref<T>*>(slot) =
            RefTargetOf<T>(copy, index == kFirstOfType ? std::nullopt : std::optional<std::size_t>(index), copy->name());
    }
};

}  // namespace detail
}  // namespace engine
