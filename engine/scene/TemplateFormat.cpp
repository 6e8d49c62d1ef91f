/*
 * Turns JSON trees into scene objects and back, and copies live trees. Building checks the shape
 * and the component types of the whole input before it makes an object, keeps the roots switched
 * off, and runs deferred references once all objects exist; activation is a separate last step.
 * Live copies go field by field through TreeCopy, which falls back to the JSON way for a field
 * without a copy function and gathers its references in one list of fixes. Checking and building
 * throw ContentError, while the Instantiate functions log the error and return nullptr.
 */
#include "engine/scene/TemplateFormat.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

using json = nlohmann::json;

// The fallback for contexts that cannot carry outside references. TreeContext ends up here too
// when it is not copying or the value is not an "outside" object.
Object* FieldContext::ReadOutside(const json& j) const {
    throw std::runtime_error(std::string("expected an object path (text) or null, found ") + j.type_name());
}

namespace detail {

// The registered name is preferred because it is the one used in templates. Otherwise the
// demangled C++ name is given, or the raw one when demangling fails.
std::string TypeDisplayName(const std::type_info& type) {
    if (const ComponentTypeEntry* e = ComponentRegistry::Find(std::type_index(type))) return e->name;
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {
// For values read without a tree around them: no path resolves, no object has a path, and a
// deferred step runs at once because there is no build to wait for.
class DetachedContext final : public FieldContext {
public:
    SceneObject* Resolve(const std::string&) const override { return nullptr; }
    std::optional<std::string> PathOf(const SceneObject*) const override { return std::nullopt; }
    void Defer(std::function<void()> fn) const override { fn(); }
};
}  // namespace

const FieldContext& DetachedFieldContext() {
    static const DetachedContext context;
    return context;
}

// Needs exactly `count` numbers. Elements are stored as they are read, so `out` may be partly
// filled when a later one throws; callers should read into a local and pass it on afterwards, as
// ReadTransform does.
void ReadFloats(const json& j, float* out, int count) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count))
        throw std::runtime_error("expected an array of " + std::to_string(count) + " numbers, found " +
                                 (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(j.type_name())));
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) throw std::runtime_error(std::string("expected numbers, found ") + j[i].type_name());
        out[i] = j[i].get<float>();
    }
}

json WriteFloats(const float* in, int count) {
    // The shortest text that reads back as the same float, so files stay readable ("0.1", not
    // "0.10000000149011612") and copies stay exact.
    json out = json::array();
    for (int i = 0; i < count; ++i) {
        // The shortest form of a float takes about 14 characters at most (-1.1754944e-38), so the
        // buffer has room and the plain cast below is only a fallback.
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, in[i]);
        out.push_back(ec == std::errc() ? std::strtod(std::string(buf, end).c_str(), nullptr) : static_cast<double>(in[i]));
    }
    return out;
}

}  // namespace detail

namespace {

// Bounds the recursion over a tree, both when JSON is checked and when a live tree is copied. The
// root is depth 0, so an object at depth 64 passes and one at 65 fails.
constexpr int kMaxDepth = 64;

// Also called on nodes not checked yet, to build the path for an error, so a value that is no
// object or a name that is no text must give the default instead of throwing.
std::string NodeName(const json& node) {
    if (node.is_object())
        if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
    return "GameObject";
}

// Being noreturn, it lets the checks below go on as if the tested condition held, with no else or
// return after a failure.
[[noreturn]] void Fail(const std::string& source, const std::string& path, const std::string& what) {
    throw ContentError(source + ": object \"" + path + "\": " + what);
}

// Accepts `a` or `b` elements; equal values mean one allowed size. The elements are looked at only
// when the size fits, so one message covers both kinds of mistake.
void CheckFloatArray(const json& j, std::size_t a, std::size_t b, const std::string& what, const std::string& source,
                     const std::string& path) {
    const bool sizeOk = j.is_array() && (j.size() == a || j.size() == b);
    bool numbers = sizeOk;
    if (sizeOk)
        for (const json& v : j) numbers = numbers && v.is_number();
    if (!numbers)
        Fail(source, path, "\"" + what + "\" must be an array of " + std::to_string(a) +
                               (a == b ? "" : " or " + std::to_string(b)) + " numbers");
}

// Members may be missing, in which case the object keeps the value it was created with. Unknown
// ones are refused, so a misspelt "postion" is reported and not silently ignored.
void CheckTransform(const json& t, const std::string& source, const std::string& path) {
    if (!t.is_object()) Fail(source, path, "\"transform\" must be an object");
    for (auto& [k, v] : t.items()) {
        // A rotation has 3 numbers for Euler angles or 4 for a quaternion; ReadTransform tells
        // them apart by that count.
        if (k == "position" || k == "scale")
            CheckFloatArray(v, 3, 3, "transform." + k, source, path);
        else if (k == "rotation")
            CheckFloatArray(v, 3, 4, "transform.rotation", source, path);
        else
            Fail(source, path, "unknown member \"transform." + k + "\"");
    }
}

// Tests the shape alone. Whether the type is registered and has the named fields is left to
// CheckTypesAt, which relies on "type" being text and "fields" being an object.
void CheckComponent(const json& c, std::size_t index, const std::string& source, const std::string& path) {
    const std::string which = "component " + std::to_string(index);
    if (!c.is_object()) Fail(source, path, which + " must be an object");
    if (!c.contains("type") || !c.at("type").is_string()) Fail(source, path, which + " needs \"type\" (text)");
    for (auto& [k, v] : c.items()) {
        if (k == "type") continue;
        if (k == "enabled") {
            if (!v.is_boolean()) Fail(source, path, which + ": \"enabled\" must be true or false");
        } else if (k == "fields") {
            if (!v.is_object()) Fail(source, path, which + ": \"fields\" must be an object");
        } else {
            Fail(source, path, which + ": unknown member \"" + k + "\"");
        }
    }
}

// Walks the whole tree without consulting the component registry. `path` grows by one name per
// level, so an error names the object it was found in.
void CheckNodeAt(const json& node, const std::string& source, const std::string& path, int depth) {
    if (!node.is_object()) Fail(source, path, std::string("expected an object, found ") + node.type_name());
    // Tested before the members are visited, so the recursion stops at the limit however deep the
    // input goes.
    if (depth > kMaxDepth) Fail(source, path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    for (auto& [k, v] : node.items()) {
        if (k == "name" || k == "tag") {
            if (!v.is_string()) Fail(source, path, "\"" + k + "\" must be text");
        } else if (k == "active") {
            if (!v.is_boolean()) Fail(source, path, "\"active\" must be true or false");
        } else if (k == "layer") {
            // The integer test comes first, so get is never tried on text. The range matters
            // because setLayer masks with 31: a layer of 32 would otherwise quietly become 0.
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
                Fail(source, path, "\"layer\" must be a whole number from 0 to 31");
        } else if (k == "transform") {
            CheckTransform(v, source, path);
        } else if (k == "components") {
            if (!v.is_array()) Fail(source, path, "\"components\" must be an array");
            for (std::size_t i = 0; i < v.size(); ++i) CheckComponent(v[i], i, source, path);
        } else if (k == "children") {
            if (!v.is_array()) Fail(source, path, "\"children\" must be an array");
            for (const json& child : v) CheckNodeAt(child, source, path + "/" + NodeName(child), depth + 1);
        } else {
            Fail(source, path, "unknown member \"" + k + "\"");
        }
    }
}

// Expects a node that has passed CheckNodeAt, since it reads "type" and "fields" without testing
// them and has no depth limit of its own. It compares field names only; a value of the wrong kind
// shows up when BuildNode reads it.
void CheckTypesAt(const json& node, const std::string& source, const std::string& path) {
    if (auto comps = node.find("components"); comps != node.end()) {
        for (const json& c : *comps) {
            const std::string type = c.at("type").get<std::string>();
            const ComponentTypeEntry* entry = ComponentRegistry::Find(type);
            if (!entry)
                Fail(source, path,
                     "unknown component type \"" + type + "\"" +
                         (type == "Transform" ? " (the transform is the object's \"transform\" member)" : ""));
            if (auto fields = c.find("fields"); fields != c.end()) {
                for (auto& [name, v] : fields->items()) {
                    bool known = false;
                    for (const ComponentField& f : entry->fields) known = known || f.name == name;
                    if (!known) Fail(source, path, "component \"" + type + "\": unknown field \"" + name + "\"");
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end())
        for (const json& child : *children) CheckTypesAt(child, source, path + "/" + NodeName(child));
}

// True for "#" followed by digits alone, such as "#12". A bare "#" or "#a" counts as an ordinary
// name.
bool IsIndexStep(std::string_view step) {
    if (step.size() < 2 || step[0] != '#') return false;
    for (char ch : step.substr(1))
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Makes a new list on each call, in sibling order, so that MatchStep and StepOf can treat children
// and roots alike.
std::vector<SceneObject*> ChildrenOf(const SceneObject* o) {
    std::vector<SceneObject*> out;
    for (Transform* t : o->transform()->children()) out.push_back(t->gameObject());
    return out;
}

// An index step is never tried as a name. Among equal names the first one wins, which is why
// StepOf falls back to an index for the later ones.
SceneObject* MatchStep(const std::vector<SceneObject*>& list, std::string_view step) {
    if (IsIndexStep(step)) {
        std::size_t index = 0;
        auto [p, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
        // On overflow from_chars leaves `index` at 0, so without the error test a huge number
        // would pick the first object.
        return ec == std::errc() && p == step.data() + step.size() && index < list.size() ? list[index] : nullptr;
    }
    for (SceneObject* o : list)
        if (o->name() == step) return o;
    return nullptr;
}

// A name when it finds this object again (the first sibling of that name), else "#index".
std::string StepOf(const SceneObject* o, const std::vector<SceneObject*>& siblings) {
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != o) ++index;
    const std::string& name = o->name();
    // A name cannot serve when it is empty, contains the separator, looks like an index, or
    // belongs to an earlier sibling as well. Siblings Door, Door and Lamp get the steps "Door",
    // "#1" and "Lamp".
    if (!name.empty() && name.find('/') == std::string::npos && !IsIndexStep(name) && MatchStep(siblings, name) == o)
        return name;
    std::string step = "#";  // appended, not "#" + ...: GCC 12 warns falsely (-Wrestrict) on that form
    step += std::to_string(index);
    return step;
}

// The tree being read or written: resolves paths, collects references for after the build.
class TreeContext final : public FieldContext {
public:
    TreeContext(PathBase base, bool copy) : base_(base), copy_(copy) {}

    // Grows while BuildTrees runs, so a path resolved before the end can miss objects not made
    // yet; references therefore go through Defer.
    std::vector<SceneObject*> roots;
    std::string where;  // object, component and field being read, for errors of deferred references
    // Mutable because fields are read through a const context whose Defer must still add to the
    // list.
    mutable std::vector<std::function<void()>> deferred;

    // With PathBase::Root the empty path is the root itself and the first step is looked up among
    // its children. With the other base the first step picks one of the roots, and an empty path
    // finds nothing.
    SceneObject* Resolve(const std::string& path) const override {
        if (roots.empty()) return nullptr;
        std::string_view rest = path;
        SceneObject* cur = nullptr;
        if (base_ == PathBase::Root) {
            cur = roots.front();
            if (rest.empty()) return cur;
        } else if (rest.empty()) {
            return nullptr;
        }
        while (true) {
            // Without a further slash, substr takes all the rest and this is the last step.
            // "Body/#1" goes to Body, then to its second child. An empty step, as in "a//b" or
            // "a/", finds nothing.
            const auto slash = rest.find('/');
            const std::string_view step = rest.substr(0, slash);
            if (step.empty()) return nullptr;
            cur = cur ? MatchStep(ChildrenOf(cur), step) : MatchStep(roots, step);
            if (!cur || slash == std::string_view::npos) return cur;
            rest = rest.substr(slash + 1);
        }
    }

    // Climbs from the object to the top, then joins the steps in reverse. No value means the
    // object lies outside the tree, whereas an empty text is the root itself under PathBase::Root,
    // so the two must not be confused.
    std::optional<std::string> PathOf(const SceneObject* object) const override {
        if (!object || roots.empty()) return std::nullopt;
        std::vector<std::string> steps;
        const SceneObject* cur = object;
        if (base_ == PathBase::Root) {
            while (cur != roots.front()) {
                const Transform* parent = cur->transform()->parent();
                if (!parent) return std::nullopt;
                steps.push_back(StepOf(cur, ChildrenOf(parent->gameObject())));
                cur = parent->gameObject();
            }
        } else {
            while (const Transform* parent = cur->transform()->parent()) {
                steps.push_back(StepOf(cur, ChildrenOf(parent->gameObject())));
                cur = parent->gameObject();
            }
            bool inTree = false;
            // The climb ended at the topmost ancestor, which has to be one of the roots; otherwise
            // the object belongs to some other tree.
            for (const SceneObject* r : roots) inTree = inTree || r == cur;
            if (!inTree) return std::nullopt;
            steps.push_back(StepOf(cur, roots));
        }
        std::string out;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (!out.empty()) out += '/';
            out += *it;
        }
        return out;
    }

    void Defer(std::function<void()> fn) const override {
        // `where` is copied into the step because the member has moved on to other fields by the
        // time the step runs.
        deferred.push_back([fn = std::move(fn), where = where] {
            try {
                fn();
            } catch (const ContentError&) {
                // Already carries its place in the message; wrapping it again would name the place
                // twice.
                throw;
            } catch (const std::exception& e) {
                throw ContentError(where + ": " + e.what());
            }
        });
    }

    // Copies are made in-process from live objects, so they may carry handles; files never do.
    json WriteOutside(const Object* object) const override {
        // In a template written for a file, a reference to an object outside the tree becomes
        // null. A copy stores the slot and generation of its handle, in the order ReadOutside
        // takes them.
        if (!copy_) return nullptr;
        return {{"outside", {object->handleSlot(), object->handleGeneration()}}};
    }
    Object* ReadOutside(const json& j) const override {
        if (!copy_ || !j.is_object() || !j.contains("outside")) return FieldContext::ReadOutside(j);
        const json& h = j.at("outside");
        return detail::ResolveHandle(h.at(0).get<std::uint32_t>(), h.at(1).get<std::uint32_t>());
    }

private:
    PathBase base_;
    bool copy_;
};

// Sets just the members present. Each is read into a local first, so a bad value throws before the
// transform is touched by it.
void ReadTransform(Transform* t, const json& tj) {
    if (auto it = tj.find("position"); it != tj.end()) {
        glm::vec3 p;
        detail::ReadFloats(*it, &p[0], 3);
        t->setLocalPosition(p);
    }
    if (auto it = tj.find("rotation"); it != tj.end()) {
        if (it->size() == 3) {
            glm::vec3 e;
            detail::ReadFloats(*it, &e[0], 3);
            t->setLocalRotation(Transform::EulerToQuat(e));
        } else {
            glm::quat q;
            // The codec asks for a context, but a rotation refers to no object, so the detached
            // one will do.
            detail::FieldCodec<glm::quat>::Read(q, *it, detail::DetachedFieldContext());
            t->setLocalRotation(q);
        }
    }
    if (auto it = tj.find("scale"); it != tj.end()) {
        glm::vec3 s;
        detail::ReadFloats(*it, &s[0], 3);
        t->setLocalScale(s);
    }
}

// Fills an object its caller has already created and named, then recurses into the children.
// Relies on the checks made by BuildTrees, and on the tree's root being switched off for as long
// as this runs.
void BuildNode(const json& node, SceneObject* obj, TreeContext& ctx, const std::string& source, const std::string& path) {
    obj->setLayer(node.value("layer", 0));
    obj->setTag(node.value("tag", std::string("Untagged")));
    if (auto t = node.find("transform"); t != node.end()) {
        try {
            ReadTransform(obj->transform(), *t);
        } catch (const std::exception& e) {
            Fail(source, path, std::string("transform: ") + e.what());
        }
    }
    if (auto comps = node.find("components"); comps != node.end()) {
        for (const json& cj : *comps) {
            const std::string type = cj.at("type").get<std::string>();
            const ComponentTypeEntry* entry = ComponentRegistry::Find(type);
            if (!entry) Fail(source, path, "unknown component type \"" + type + "\"");
            Component* c = obj->AddComponent(type);  // the tree is off: no hook runs yet
            if (!c) Fail(source, path, "component \"" + type + "\" could not be created");
            if (!cj.value("enabled", true)) c->setEnabled(false);
            auto fields = cj.find("fields");
            if (fields == cj.end()) continue;
            // Declared order, whatever order the file has.
            for (const ComponentField& f : entry->fields) {
                // A field that is not in the JSON keeps the value the new component was
                // constructed with.
                auto v = fields->find(f.name);
                if (v == fields->end()) continue;
                // Set before the read, since a reference deferred by that read takes a copy of it
                // for its own error message.
                ctx.where = source + ": object \"" + path + "\": component \"" + type + "\": field \"" + f.name + "\"";
                try {
                    f.read(*c, *v, ctx);
                } catch (const ContentError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw ContentError(ctx.where + ": " + e.what());
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        for (const json& child : *children) {
            const std::string name = NodeName(child);
            SceneObject* ch = SceneObject::Create(name, obj->scene());
            // Create makes the child active and outside this tree. It has to go under the
            // switched-off parent before BuildNode adds components, or they would be attached to
            // an active object.
            ch->transform()->SetParent(obj->transform(), false);
            // A child can take its own flag right away because the root above is still off; only
            // the flag of a root has to wait for Activate.
            ch->SetActive(child.value("active", true));
            BuildNode(child, ch, ctx, source, path + "/" + name);
        }
    }
}

// Either all the trees are built or none is left behind. The roots come back switched off, with
// the flags they should get in a list parallel to them.
BuiltTrees BuildTrees(std::span<const json> nodes, Scene* scene, PathBase base, const std::string& source, bool copy) {
    // All nodes are checked before the first object is created, so an error in the last of them
    // still leaves the scene untouched.
    for (const json& node : nodes) {
        CheckNodeAt(node, source, NodeName(node), 0);
        CheckTypesAt(node, source, NodeName(node));
    }
    if (base == PathBase::Root && nodes.size() != 1)
        throw ContentError(source + ": a template holds exactly one root object");
    TreeContext ctx(base, copy);
    BuiltTrees out;
    try {
        for (const json& node : nodes) {
            const std::string name = NodeName(node);
            SceneObject* root = SceneObject::Create(name, scene);
            root->SetActive(false);
            // The root is recorded before it is filled, so a failure inside BuildNode finds the
            // half-built tree in the list and destroys it.
            ctx.roots.push_back(root);
            out.roots.emplace_back(root);
            out.active.push_back(node.value("active", true));
            BuildNode(node, root, ctx, source, name);
        }
        // Runs after the last root is finished, so a reference may point forward to a later
        // sibling or to another root.
        for (auto& fn : ctx.deferred) fn();
    } catch (const std::exception& e) {
        // Destroyed at once and not at the end of the frame, so no remains of the failed build
        // stay in the scene. Destroying a root takes its children along.
        for (auto& r : out.roots)
            if (r) SceneObject::DestroyImmediate(r.Get());
        // A ContentError is passed on as it is; other exceptions are given the source name first.
        if (dynamic_cast<const ContentError*>(&e)) throw;
        throw ContentError(source + ": " + e.what());
    }
    return out;
}

// For messages. The root has an empty path, and an object outside the tree has none; both are
// shown by their name alone.
std::string DisplayPath(const TreeContext& ctx, const SceneObject& o) {
    const std::string path = ctx.PathOf(&o).value_or("");
    return path.empty() ? o.name() : ctx.roots.front()->name() + "/" + path;
}

// Writes one object and, recursively, its children in the form BuildNode reads. "enabled" is
// written only when false, and empty lists are left out, matching what BuildNode assumes for
// missing members.
json WriteNode(const SceneObject& o, const TreeContext& ctx, bool exactRotation) {
    json node = json::object();
    node["name"] = o.name();
    node["active"] = o.activeSelf();
    node["layer"] = o.layer();
    node["tag"] = o.tag();
    const Transform* t = o.transform();
    const glm::vec3 p = t->localPosition(), s = t->localScale();
    json tj = json::object();
    tj["position"] = detail::WriteFloats(&p[0], 3);
    // A copy keeps the quaternion, sparing it the rounding of a trip through Euler angles; a
    // template gets the three angles, which are easier to read and edit.
    if (exactRotation) {
        tj["rotation"] = detail::FieldCodec<glm::quat>::Write(t->localRotation(), ctx);
    } else {
        const glm::vec3 e = t->localEulerAngles();
        tj["rotation"] = detail::WriteFloats(&e[0], 3);
    }
    tj["scale"] = detail::WriteFloats(&s[0], 3);
    node["transform"] = tj;
    json comps = json::array();
    for (const auto& c : o.components()) {
        // The transform has its own member and must not appear among the components, where
        // CheckTypesAt would refuse it.
        if (c.get() == t) continue;
        // typeid of the dereferenced pointer gives the component's actual class, not Component.
        const ComponentTypeEntry* entry = ComponentRegistry::Find(std::type_index(typeid(*c)));
        // Throws instead of leaving the component out, so a template or copy is never silently
        // missing a part.
        if (!entry)
            throw ContentError("object \"" + DisplayPath(ctx, o) + "\": a component of the unregistered type " +
                               detail::TypeDisplayName(typeid(*c)) + " cannot be written");
        json cj = {{"type", entry->name}};
        if (!c->enabled()) cj["enabled"] = false;
        json fj = json::object();
        for (const ComponentField& f : entry->fields) fj[f.name] = f.write(*c, ctx);
        if (!fj.empty()) cj["fields"] = std::move(fj);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    json children = json::array();
    for (const Transform* ch : t->children()) children.push_back(WriteNode(*ch->gameObject(), ctx, exactRotation));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// New objects are made in the scene of their future parent, or in the active scene when there is
// none.
Scene* SceneFor(Transform* parent) { return parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene(); }

}  // namespace

void TemplateFormat::CheckNode(const json& node, const std::string& source) {
    CheckNodeAt(node, source, NodeName(node), 0);
}

void TemplateFormat::CheckScene(const json& scene, const std::string& source) {
    if (!scene.is_object()) throw ContentError(source + ": a scene is an object with \"objects\"");
    for (auto& [k, v] : scene.items()) {
        if (k != "objects") throw ContentError(source + ": unknown member \"" + k + "\"");
        if (!v.is_array()) throw ContentError(source + ": \"objects\" must be an array");
        for (const json& node : v) CheckNodeAt(node, source, NodeName(node), 0);
    }
}

// Run CheckNode on the same node first; this check takes its shape for granted.
void TemplateFormat::CheckTypes(const json& node, const std::string& source) {
    CheckTypesAt(node, source, NodeName(node));
}

// The roots are returned switched off, so that the caller can place them before calling Activate.
// "outside" handles are not accepted here.
BuiltTrees TemplateFormat::Build(std::span<const json> nodes, Scene* scene, PathBase base, const std::string& source) {
    return BuildTrees(nodes, scene, base, source, false);
}

// Kept apart from Build because switching a root on lets hooks run, and they should find the tree
// in its final place. A root destroyed in the meantime is skipped.
void TemplateFormat::Activate(const BuiltTrees& trees) {
    for (std::size_t i = 0; i < trees.roots.size(); ++i)
        if (SceneObject* r = trees.roots[i].Get()) r->SetActive(trees.active[i]);
}

json TemplateFormat::Write(const SceneObject& root) {
    TreeContext ctx(PathBase::Root, false);
    // The cast only satisfies the element type of the list; writing reads the tree and does not
    // change it.
    ctx.roots.push_back(const_cast<SceneObject*>(&root));
    return WriteNode(root, ctx, false);
}

SceneObject* TemplateFormat::Instantiate(const json& node, const std::string& source, Transform* parent,
                                         bool worldPositionStays) {
    try {
        BuiltTrees t = BuildTrees(std::span(&node, 1), SceneFor(parent), PathBase::Root, source, false);
        // Parented before Activate, so hooks already see the new parent.
        if (parent) t.roots[0]->transform()->SetParent(parent, worldPositionStays);
        Activate(t);
        return t.roots[0].Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate: ") + e.what());
        return nullptr;
    }
}

SceneObject* TemplateFormat::Instantiate(const json& node, const std::string& source, glm::vec3 position,
                                         glm::quat rotation, Transform* parent) {
    try {
        BuiltTrees t = BuildTrees(std::span(&node, 1), SceneFor(parent), PathBase::Root, source, false);
        Transform* tr = t.roots[0]->transform();
        if (parent) tr->SetParent(parent, false);
        // The pose is set after parenting, so that it has the last word on where the object
        // stands, and before Activate, so that hooks find it there.
        tr->SetPositionAndRotation(position, rotation);
        Activate(t);
        return t.roots[0].Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate: ") + e.what());
        return nullptr;
    }
}

namespace {
// The copy the file form makes: the original written (with handles for outside references) and read.
BuiltTrees WriteAndRead(const SceneObject& original, Transform* parent) {
    // Writer and reader both run in copy mode: one stores outside references as handles, the other
    // accepts them. The JSON value is handed over in memory and never becomes text.
    TreeContext ctx(PathBase::Root, true);
    ctx.roots.push_back(const_cast<SceneObject*>(&original));
    const json node = WriteNode(original, ctx, true);
    return BuildTrees(std::span(&node, 1), SceneFor(parent), PathBase::Root, "copy of \"" + original.name() + "\"", true);
}

// A reference set once the whole copy exists, or a deferred step of a field copied the file's way.
struct CopyFix {
    // An entry is one of two kinds. When `later` is set, it alone is run; otherwise `fix` is
    // called with the slot, the copy of `original` and the index.
    FieldCopyContext::RefFix fix;
    // Held as a raw pointer until Make runs the fixes, so what it points at must stay in place
    // until then.
    void* slot;
    const SceneObject* original;
    std::size_t index;
    const SceneObject* owner;  // the original object, component and field it was copied from
    std::size_t component, field;
    std::function<void()> later;  // a deferred step of a field copied through the file form
};

// The lists of a copy, kept for the next one: blocks are copied many at a time.
struct CopyLists {
    // Original and copy in pairs, in the order of the walk at first, then sorted by the original's
    // address for CopyOf.
    std::vector<std::pair<const SceneObject*, SceneObject*>> copies;
    std::vector<CopyFix> fixes;
    bool inUse = false;
};
// One set per thread, so copies on different threads need no lock.
thread_local CopyLists copyLists;

// The copy's root, still switched off, and the original's own flag for it.
struct CopiedTree {
    Ref<SceneObject> root;
    bool active = true;
    // Does nothing if the root has been destroyed since the copy was made.
    void Activate() const {
        if (SceneObject* r = root.Get()) r->SetActive(active);
    }
};

// A live tree copied object by object and field by field, with the file form's result: the same
// objects, components, values and references (inside ones to the copies, outside ones kept), but
// nothing written out and parsed again. Fields without a copy function take the file form's way,
// one field at a time.
class TreeCopy final : public FieldCopyContext {
public:
    // The outermost copy on a thread takes the shared lists. One started while they are in use
    // keeps its own, so it cannot clear or mix up the entries of the other.
    explicit TreeCopy(const SceneObject& original) : original_(original) {
        if (!copyLists.inUse) {
            copyLists.inUse = true;
            lists_ = &copyLists;
        }
    }
    ~TreeCopy() override {
        // Clearing keeps the capacity, which is what the next copy gains from. It also happens
        // when Make throws, so no stale pointers are carried over.
        lists_->copies.clear();
        lists_->fixes.clear();
        if (lists_ == &copyLists) copyLists.inUse = false;
    }
    // lists_ may point at the object's own member, and the destructor releases the shared lists; a
    // second instance with the same pointer would break both.
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;

    // Copies all objects first and sets references afterwards, because a field may refer to an
    // object the walk has not reached yet. A failure destroys the partial copy and throws.
    CopiedTree Make(Scene* scene) {
        CopiedTree out;
        try {
            SceneObject* root = SceneObject::Create(original_.name(), scene);
            root->SetActive(false);
            root_ = root;
            out.root = root;
            out.active = original_.activeSelf();
            CopyNode(original_, root, 0);
            // CopyOf searches by halves, so it gives right answers only from here on.
            std::sort(lists_->copies.begin(), lists_->copies.end());
            for (std::size_t i = 0; i < lists_->fixes.size(); ++i) {
                const CopyFix& f = lists_->fixes[i];
                // These steps come wrapped by TreeContext::Defer and name their own place in an
                // error, so they stay outside the try below.
                if (f.later) {
                    f.later();
                    continue;
                }
                try {
                    f.fix(f.slot, CopyOf(f.original), f.index);
                } catch (const std::exception& e) {
                    throw ContentError(Where(*f.owner, f.component, f.field) + ": " + e.what());
                }
            }
        } catch (const std::exception& e) {
            if (SceneObject* r = out.root.Get()) SceneObject::DestroyImmediate(r);
            if (dynamic_cast<const ContentError*>(&e)) throw;
            throw ContentError(Source() + ": " + e.what());
        }
        return out;
    }

    // Tells whether a reference points into the tree being copied, the original's root included,
    // by climbing the parents. Expects a non-null object.
    bool Inside(const SceneObject* object) const override {
        for (const SceneObject* o = object;;) {
            if (o == &original_) return true;
            const Transform* parent = o->transform()->parent();
            if (!parent) return false;
            o = parent->gameObject();
        }
    }
    // Only notes the reference, along with the field being copied, so that an error found after
    // the walk can still name where it came from.
    void DeferRef(RefFix fix, void* slot, const SceneObject* original, std::size_t index) const override {
        lists_->fixes.push_back({fix, slot, original, index, current_.owner, current_.component, current_.field, {}});
    }

    // The file form's side, for fields without a copy function: paths written in the original's
    // tree, read in the copy's.
    SceneObject* Resolve(const std::string& path) const override { return To().Resolve(path); }
    // Paths come from the original's tree and are resolved in the copy's. Both give the same steps
    // when names and sibling order match, so a reference inside the original lands on the matching
    // copy.
    std::optional<std::string> PathOf(const SceneObject* object) const override { return From().PathOf(object); }
    void Defer(std::function<void()> fn) const override {
        TreeContext& to = To();
        to.where = Where(*current_.owner, current_.component, current_.field);
        // Holds nothing but the moved-out step of an earlier call. Clearing it means the new step
        // is the only entry, and it is moved straight into the fixes, so both kinds of fix run in
        // the order they were recorded.
        to.deferred.clear();
        to.Defer(std::move(fn));
        lists_->fixes.push_back({nullptr, nullptr, nullptr, 0, nullptr, 0, 0, std::move(to.deferred.back())});
    }
    json WriteOutside(const Object* object) const override { return From().WriteOutside(object); }
    Object* ReadOutside(const json& j) const override { return From().ReadOutside(j); }

private:
    // The field CopyNode is working on, set before each one and read by DeferRef and Defer.
    struct Current {
        const SceneObject* owner = nullptr;
        std::size_t component = 0, field = 0;
    };

    // The original's and the copy's trees as the file form sees them, made only for a field
    // copied that way or for a message.
    TreeContext& From() const {
        if (!from_) {
            from_.emplace(PathBase::Root, true);
            from_->roots.push_back(const_cast<SceneObject*>(&original_));
        }
        return *from_;
    }
    TreeContext& To() const {
        // Needs root_, so it can be used only after Make has created the copy's root.
        if (!to_) {
            to_.emplace(PathBase::Root, true);
            to_->roots.push_back(root_);
        }
        return *to_;
    }

    std::string Source() const { return "copy of \"" + original_.name() + "\""; }
    // Joins plain names, for messages. `o` must be the original or lie below it, since the climb
    // ends only there.
    std::string ObjectPath(const SceneObject& o) const {
        std::string path = o.name();
        for (const SceneObject* cur = &o; cur != &original_;) {
            cur = cur->transform()->parent()->gameObject();
            path = cur->name() + "/" + path;
        }
        return path;
    }
    // `component` indexes the full component list, transform included. The registry entry is used
    // untested because CopyNode has already found it before any field is copied.
    std::string Where(const SceneObject& o, std::size_t component, std::size_t field) const {
        const Component& c = *o.components()[component];
        const ComponentTypeEntry* entry = ComponentRegistry::Find(std::type_index(typeid(c)));
        return Source() + ": object \"" + ObjectPath(o) + "\": component \"" + entry->name + "\": field \"" +
               entry->fields[field].name + "\"";
    }

    SceneObject* CopyOf(const SceneObject* original) const {
        // The null in the search key sorts before any real copy, so lower_bound stops at the pair
        // for this original if there is one. An object outside the tree, or null, gives nullptr.
        auto it = std::lower_bound(lists_->copies.begin(), lists_->copies.end(), std::pair<const SceneObject*, SceneObject*>(original, nullptr));
        return it != lists_->copies.end() && it->first == original ? it->second : nullptr;
    }

    // The direct counterpart of WriteNode followed by BuildNode, and to be kept in step with them:
    // a rule changed there has to be changed here for both ways to give the same copy.
    void CopyNode(const SceneObject& from, SceneObject* to, int depth) {
        if (depth > kMaxDepth) Fail(Source(), ObjectPath(from), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        lists_->copies.emplace_back(&from, to);
        to->setLayer(from.layer());
        to->setTag(from.tag());
        const Transform* ft = from.transform();
        Transform* tt = to->transform();
        tt->setLocalPosition(ft->localPosition());
        const glm::quat q = ft->localRotation();
        // A rotation of zero length has no direction, and normalizing it would divide by zero.
        // Other lengths are brought to 1, so a quaternion of length 2 is halved.
        if (glm::length(q) < 1e-6f) Fail(Source(), ObjectPath(from), "transform: a rotation cannot be [0, 0, 0, 0]");
        tt->setLocalRotation(glm::normalize(q));
        tt->setLocalScale(ft->localScale());
        const auto& comps = from.components();
        // The count includes the transform, which the new object has as well, so the room is
        // exact.
        to->ReserveComponents(comps.size());
        tt->ReserveChildren(ft->children().size());
        for (std::size_t ci = 0; ci < comps.size(); ++ci) {
            const Component& c = *comps[ci];
            if (&c == ft) continue;
            const ComponentTypeEntry* entry = ComponentRegistry::Find(std::type_index(typeid(c)));
            if (!entry)
                throw ContentError("object \"" + DisplayPath(From(), from) + "\": a component of the unregistered type " +
                                   detail::TypeDisplayName(typeid(c)) + " cannot be written");
            Component* made = to->AddComponent(entry->name);  // the tree is off: no hook runs yet
            if (!made) Fail(Source(), ObjectPath(from), "component \"" + entry->name + "\" could not be created");
            if (!c.enabled()) made->setEnabled(false);
            for (std::size_t fi = 0; fi < entry->fields.size(); ++fi) {
                current_ = {&from, ci, fi};
                try {
                    // `copies` runs parallel to `fields` but may be shorter or have empty entries;
                    // such fields take the JSON way below.
                    if (fi < entry->copies.size() && entry->copies[fi]) {
                        entry->copies[fi](*made, c, *this);
                    } else {
                        const ComponentField& f = entry->fields[fi];
                        // This object is the context for both halves: the write asks it for paths
                        // in the original, and the read resolves them in the copy.
                        f.read(*made, f.write(c, *this), *this);
                    }
                } catch (const ContentError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw ContentError(Where(from, ci, fi) + ": " + e.what());
                }
            }
        }
        for (const Transform* child : ft->children()) {
            const SceneObject& fc = *child->gameObject();
            SceneObject* ch = SceneObject::Create(fc.name(), to->scene());
            // As in BuildNode, the child goes under the switched-off tree before it is given
            // components.
            ch->transform()->SetParent(tt, false);
            ch->SetActive(fc.activeSelf());
            CopyNode(fc, ch, depth + 1);
        }
    }

    const SceneObject& original_;
    SceneObject* root_ = nullptr;  // the copy's
    // Mutable because const methods create them on first use.
    mutable std::optional<TreeContext> from_, to_;
    CopyLists ownLists_;  // when a copy is made inside another one
    CopyLists* lists_ = &ownLists_;
    Current current_;
};

// The TreeCopy is gone when this returns, so the shared lists are free again before the caller
// activates the copy and a hook starts another one.
CopiedTree CopyTree(const SceneObject& original, Transform* parent) { return TreeCopy(original).Make(SceneFor(parent)); }
}  // namespace

SceneObject* TemplateFormat::CopyThroughFile(const SceneObject& original, Transform* parent) {
    try {
        BuiltTrees t = WriteAndRead(original, parent);
        Transform* tr = t.roots[0]->transform();
        if (parent) {
            tr->SetParent(parent, false);
        } else {
            // Without a parent, local values are world values, so the copy takes the original's
            // world position and rotation. Its scale stays the original's local one.
            tr->setLocalPosition(original.transform()->position());
            tr->setLocalRotation(original.transform()->rotation());
        }
        Activate(t);
        return t.roots[0].Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate: ") + e.what(), &original);
        return nullptr;
    }
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    try {
        const CopiedTree t = CopyTree(original, parent);
        Transform* tr = t.root->transform();
        const Transform* from = original.transform();
        // If the original has local x = 1 under a plain parent at x = 10, a copy without a parent
        // stands at 11. Under a new parent with worldPositionStays false, this is skipped and the
        // copy keeps its local 1.
        if (!parent || worldPositionStays) {
            tr->setLocalPosition(from->position());
            tr->setLocalRotation(from->rotation());
        }
        if (parent) {
            // Set while the copy is still a root, where local scale is world scale, so that
            // SetParent starts from the original's world size.
            if (worldPositionStays) tr->setLocalScale(from->lossyScale());
            tr->SetParent(parent, worldPositionStays);
        }
        // Last on purpose: by now references are set and the copy is in place, so hooks see a
        // finished object.
        t.Activate();
        return t.root.Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate: ") + e.what(), &original);
        return nullptr;
    }
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                      Transform* parent) {
    try {
        const CopiedTree t = CopyTree(original, parent);
        Transform* tr = t.root->transform();
        if (parent) tr->SetParent(parent, false);
        // Follows SetParent, so that the given pose is not altered by parenting, and comes before
        // Activate for the sake of the hooks.
        tr->SetPositionAndRotation(position, rotation);
        t.Activate();
        return t.root.Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate: ") + e.what(), &original);
        return nullptr;
    }
}

}  // namespace engine
