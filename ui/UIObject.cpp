/*
 * Reads and writes the node list in content and serves its nodes to views by index. Reading takes
 * two steps: entries are checked and given a slot at once, while paths are looked up in deferred
 * steps, so such a node stays empty until those have run. Writing picks a form for each target by
 * its kind and by whether the context has a path for it.
 */
#include "ui/UIObject.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace MorvaneUI {

using json = nlohmann::json;

// An empty slot within the list returns null, so only a list that is too short is an error here.
// With 3 nodes, index 2 is the last valid one and index 3 throws.
engine::Object* UIObject::NodeObject(std::size_t index) const {
    if (index >= Nodes.size()) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        throw std::out_of_range("UIObject of \"" + owner + "\" has " + std::to_string(Nodes.size()) +
                                " nodes; the view reads node " + std::to_string(index));
    }
    return Nodes[index].Get();
}

namespace {

void ReadNodes(engine::Component& c, const json& j, const engine::FieldContext& ctx) {
    auto& self = static_cast<UIObject&>(c);
    if (!j.is_array()) throw std::runtime_error(std::string("field \"Nodes\": expected an array, found ") + j.type_name());
    self.Nodes.clear();
    // Sized first: the deferred look-ups below write into the slots.
    self.Nodes.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        const std::string at = "field \"Nodes\", node " + std::to_string(i) + ": ";
        // A null entry leaves its slot empty, so the entries after it keep their index.
        if (e.is_null()) continue;
        std::string path;
        std::optional<std::string> typeName;
        std::optional<std::size_t> position;
        if (e.is_string()) {
            path = e.get<std::string>();
        } else if (e.is_object() && e.contains("path")) {
            if (!e.at("path").is_string()) throw std::runtime_error(at + "\"path\" must be text");
            path = e.at("path").get<std::string>();
            if (e.contains("component")) {
                const json& comp = e.at("component");
                if (comp.is_string()) {
                    typeName = comp.get<std::string>();
                    // An unregistered type name fails here, before any path is looked up; whether
                    // the object has such a component is only known in the deferred step.
                    if (!engine::ComponentRegistry::Find(*typeName))
                        throw std::runtime_error(at + "unknown component type \"" + *typeName + "\"");
                } else if (comp.is_number_unsigned()) {
                    // In parsed text 2 passes, while -1 and 2.0 reach the error below.
                    position = comp.get<std::size_t>();
                } else {
                    throw std::runtime_error(at + "\"component\" must be a type name or a whole number >= 0");
                }
            }
        } else {
            // Entries that are neither text nor an object with a path are references the context
            // reads by itself; its error gets the node's index put in front.
            try {
                self.Nodes[i] = ctx.ReadOutside(e);
            } catch (const std::exception& err) {
                throw std::runtime_error(at + err.what());
            }
            continue;
        }
        engine::Ref<engine::Object>* slot = &self.Nodes[i];
        const engine::FieldContext* context = &ctx;
        // Holds raw pointers to the slot and the context: until this step has run, the context
        // must stay alive and Nodes must not be resized. The rest is captured by copy, because the
        // loop's variables are gone by then.
        ctx.Defer([slot, context, path, typeName, position, at] {
            engine::SceneObject* object = context->Resolve(path);
            if (!object) throw std::runtime_error(at + "no object at path \"" + path + "\"");
            engine::Object* target = object;
            if (typeName) {
                target = object->GetComponent(*typeName);
                if (!target) throw std::runtime_error(at + "object \"" + path + "\" has no " + *typeName);
            } else if (position) {
                const auto& comps = object->components();
                if (*position >= comps.size())
                    throw std::runtime_error(at + "object \"" + path + "\" has no component " + std::to_string(*position));
                target = comps[*position].get();
            }
            *slot = target;
        });
    }
}

json WriteNodes(const engine::Component& c, const engine::FieldContext& ctx) {
    json out = json::array();
    for (const engine::Ref<engine::Object>& node : static_cast<const UIObject&>(c).Nodes) {
        engine::Object* target = node.Get();
        // A reference that yields no object is written as null rather than skipped, which keeps
        // the index of every later node.
        if (!target) {
            out.push_back(nullptr);
            continue;
        }
        if (auto* object = dynamic_cast<engine::SceneObject*>(target)) {
            const auto path = ctx.PathOf(object);
            // An object without a path goes out in the outside form, as a component does below
            // when its owner has none.
            out.push_back(path ? json(*path) : ctx.WriteOutside(target));
            continue;
        }
        auto* comp = dynamic_cast<engine::Component*>(target);
        engine::SceneObject* owner = comp ? comp->gameObject() : nullptr;
        const auto path = owner ? ctx.PathOf(owner) : std::nullopt;
        if (!path) {
            out.push_back(ctx.WriteOutside(target));
            continue;
        }
        const std::string_view name = comp->typeName();
        // A type name finds the first component of that type, so it is used only when that is this
        // one. On an object holding Image, Button, Button, the second Button is written as
        // position 2, since its name would read back as the first.
        if (!name.empty() && owner->GetComponent(name) == comp)
            out.push_back({{"path", *path}, {"component", std::string(name)}});
        else
            out.push_back({{"path", *path}, {"component", owner->IndexOf(comp)}});
    }
    return out;
}

}  // namespace

void UIObject::Register() {
    engine::RegisterComponent<UIObject>("UIObject")
        .Field("NameSpace", &UIObject::NameSpace)
        .Custom({"Nodes", ReadNodes, WriteNodes});
}

}  // namespace MorvaneUI
