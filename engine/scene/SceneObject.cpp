/*
 * Runs the life of scene objects and their components, from creation through activation changes to
 * destruction. Hooks go through Frame::Guard and may reshape the tree or destroy what is being
 * worked on, so activation and destruction first gather components into reused lists of refs, then
 * check each again before its hook. State flags are set before the matching hook, which keeps
 * nested calls from running it twice. Destroy marks and queues, while DestroyImmediate runs the
 * hooks, unlinks the tree and frees it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformWatch.h"

namespace engine {

namespace detail {
// Grows the table on demand and fills new entries with -1. On an empty table, have 2 and want 5
// make three rows, the last with six entries. The reference holds until a later call widens the
// same row.
signed char& ComponentTypeRelation(TypeId have, TypeId want) {
    static std::vector<std::vector<signed char>> known;  // [have][want]
    if (have >= known.size()) known.resize(have + 1);
    auto& row = known[have];
    if (want >= row.size()) row.resize(want + 1, -1);
    return row[want];
}
}  // namespace detail

namespace {
// Lists kept for reuse, one set per nesting level, since a hook may start the same work on another
// object: objects go in and out of pools, and are destroyed, every few frames.
template <class Lists>
class ListsLease {
public:
    // Takes the set at the current depth, so a lease opened inside another gets the next one. The
    // sets sit behind unique_ptr, so growing kept_ does not move lists an outer lease is using.
    ListsLease() {
        if (depth_ == kept_.size()) kept_.push_back(std::make_unique<Lists>());
        lists_ = kept_[depth_++].get();
    }
    // Clearing keeps the vectors' capacity for the next user. Leases must end in reverse order of
    // their start, which holding them as locals ensures.
    ~ListsLease() {
        lists_->Clear();
        --depth_;
    }
    ListsLease(const ListsLease&) = delete;
    ListsLease& operator=(const ListsLease&) = delete;
    Lists& operator*() const { return *lists_; }

private:
    static inline thread_local std::vector<std::unique_ptr<Lists>> kept_;
    static inline thread_local std::size_t depth_ = 0;
    Lists* lists_;
};

// The lists of an activity change.
struct ActiveStateLists {
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack;
    std::vector<Ref<Component>> comps;
    void Clear() {
        changed.clear();
        stack.clear();
        comps.clear();
    }
};
using ActiveStateListsLease = ListsLease<ActiveStateLists>;

// The lists of a destroy.
struct DestroyLists {
    std::vector<Ref<Component>> comps;
    std::vector<SceneObject*> stack, order, leaving, taken;
    void Clear() {
        comps.clear();
        stack.clear();
        order.clear();
        leaving.clear();
        taken.clear();
    }
};
}  // namespace

// The transform is put in by hand as the first component, not through Attach, so it is not
// registered with Frame. Marking it awoken keeps a later activation from calling Awake on it.
SceneObject::SceneObject(std::string_view name) : Object(name) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->typeId_ = TypeIdOf<Transform>();
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Components are popped from the back, so the transform, added first, goes last.
SceneObject::~SceneObject() {
    // Components go before the object; each unregisters itself from the frame list.
    ++structureStamp_;
    transformwatch::Forget(*transform_);
    while (!components_.empty()) components_.pop_back();
}

// The scene owns the new object; the returned pointer does not. A null scene means the active one.
SceneObject* SceneObject::Create(std::string_view name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    auto o = std::unique_ptr<SceneObject>(new SceneObject(name));
    SceneObject* raw = o.get();
    scene->Adopt(std::move(o));
    return raw;
}

// Walks up to the root on each call, so the cost grows with depth.
bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

namespace {
void CollectSubtree(SceneObject* o, std::vector<std::pair<SceneObject*, bool>>& out) {
    out.emplace_back(o, o->activeInHierarchy());
    for (Transform* c : o->transform()->children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips, because UpdateActiveState compares old with new. Under an
    // inactive parent both are false, so just the flag changes and no hook runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    UpdateActiveState(was);
}

void SceneObject::UpdateActiveState(bool wasActive) {
    if (wasActive == activeInHierarchy()) return;
    ++structureStamp_;
    transformwatch::Notify(*transform_);
    // Every descendant whose own flag is on changes with us; collect first, hooks may reshape the tree.
    const ActiveStateListsLease lease;
    std::vector<SceneObject*>& changed = (*lease).changed;
    std::vector<SceneObject*>& stack = (*lease).stack;
    stack.push_back(this);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An object switched off by its own flag was inactive before and stays so, and its whole
        // subtree with it.
        if (o != this && !o->activeSelf_) continue;
        changed.push_back(o);
        auto& ch = o->transform_->children();
        // Pushed in reverse so that they pop in child order: for children A and B, A's subtree is
        // collected before B, and parents come before children.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    const bool nowActive = !wasActive;
    std::vector<Ref<Component>>& comps = (*lease).comps;
    for (SceneObject* o : changed)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    if (nowActive) {
        // Every object collected is active now; until a hook changes the tree (the stamp moves),
        // that need not be asked again by walking each one's parents.
        const std::uint64_t collected = structureStamp_;
        const auto active = [collected](const Component* c) {
            return structureStamp_ == collected || c->owner_->activeInHierarchy();
        };
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->destroying_ || !active(c)) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                Frame::Guard(c, &Component::Awake);
            }
            // Asked again because Awake may have disabled, deactivated or destroyed the component,
            // or a nested activation may have enabled it already.
            if (c->enabled_ && !c->enabledState_ && !c->destroying_ && active(c)) {
                c->SetEnabledState(true);
                Frame::Guard(c, &Component::OnEnable);
            }
        }
    } else {
        // Counted for the whole set, disabled components included, before the first OnDisable
        // runs, so a hook finds the count already moved on later components too.
        for (auto& r : comps)
            if (Component* c = r.Get()) ++c->deactivations_;
        for (auto& r : comps) {
            Component* c = r.Get();
            if (c && c->enabledState_) {
                c->SetEnabledState(false);
                c->CancelInvoke();
                Frame::Guard(c, &Component::OnDisable);
            }
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> c, TypeId type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->typeId_ = type;
    components_.push_back(std::move(c));
    ++structureStamp_;
    ++componentsStamp_;
    Frame::Register(raw);
    // On an inactive object Awake is left to UpdateActiveState, which runs it at the first
    // activation.
    if (!activeInHierarchy() || destroying_) return;
    transformwatch::Notify(*transform_);
    Ref<Component> ref(raw);
    raw->awoken_ = true;
    Frame::Guard(raw, &Component::Awake);
    // Awake may have destroyed or disabled it.
    if (ref && raw->enabled_ && !raw->destroying_ && !raw->enabledState_ && activeInHierarchy()) {
        raw->SetEnabledState(true);
        Frame::Guard(raw, &Component::OnEnable);
    }
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const ComponentTypeEntry* e = ComponentRegistry::Find(typeName);
    if (!e) {
        Log::Error("AddComponent: unknown component type \"" + std::string(typeName) + "\"", this);
        return nullptr;
    }
    auto c = e->create();
    Component* raw = c.get();
    // Through a reference, typeid gives the run-time class of the created component rather than
    // Component.
    const Component& made = *raw;
    Attach(std::move(c), detail::TypeIdFor(typeid(made)));
    return raw;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

// Returns the component count when the component is not here.
std::size_t SceneObject::IndexOf(const Component* c) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return i;
    return components_.size();
}

bool SceneObject::SendMessage(const std::string& method, const std::string& text) {
    // Indexed, with the size read each time, because a handler may add components and so
    // reallocate the vector. The first component that handles the message ends the search, and a
    // throw counts as handled.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        try {
            if (c->CallMessage(method, text)) return true;
        } catch (...) {
            Log::Exception(std::current_exception(), c);
            return true;
        }
    }
    return false;
}

// Loaded scenes come before survivors, so Find prefers an object in a loaded scene to a survivor
// of the same name.
std::vector<SceneObject*> SceneObject::AllObjects() {
    std::vector<SceneObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& o : s->objects()) out.push_back(o.get());
    for (auto& o : SceneManager::SurvivorScene()->objects()) out.push_back(o.get());
    return out;
}

// Builds the full object list on each call, so the cost grows with all objects, not with the
// matches. Inactive objects are not found.
SceneObject* SceneObject::Find(std::string_view name) {
    for (SceneObject* o : AllObjects())
        if (!o->destroying_ && o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    for (SceneObject* o : AllObjects())
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : AllObjects())
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// Flags the whole subtree at once, so the Find methods skip it while it still waits in the queue.
void SceneObject::MarkDestroying() {
    ++structureStamp_;
    destroying_ = true;
    for (auto& c : components_) c->SetDestroying();
    for (Transform* child : transform_->children()) child->gameObject()->MarkDestroying();
}

void SceneObject::Destroy(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->destroying_) return;
        o->MarkDestroying();
        Frame::QueueDestroy(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // The object keeps a raw pointer to its transform, so the transform cannot be destroyed
        // apart from it.
        if (c->destroying_ || dynamic_cast<Transform*>(c)) return;
        c->SetDestroying();
        Frame::QueueDestroy(c);
    } else {
        Frame::QueueDestroy(object);
    }
}

void SceneObject::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        SceneObject* owner = c->owner_;
        if (!owner || dynamic_cast<Transform*>(c) || c->destroyed_) return;
        Ref<Component> ref(c);
        c->SetDestroying();
        if (c->enabledState_) {
            c->SetEnabledState(false);
            Frame::Guard(c, &Component::OnDisable);
        }
        // OnDisable may itself have destroyed the component, in which case the ref reads as none.
        // Setting the flag before OnDestroy makes a nested DestroyImmediate on the same component
        // return early.
        if (ref && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            ++structureStamp_;
            ++owner->componentsStamp_;
            Frame::Guard(c, &Component::OnDestroy);
        }
        // OnDestroy may have taken the owner down, and this component with it.
        if (!ref) return;
        c->destroyed_ = true;
        ++structureStamp_;
        ++owner->componentsStamp_;
        c->CancelInvoke();
        auto& comps = owner->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                comps.erase(it);
                ++structureStamp_;
                break;
            }
        transformwatch::Notify(*owner->transform_);
        return;
    }
    auto* o = dynamic_cast<SceneObject*>(object);
    if (!o) {
        delete object;  // plain objects handed to Destroy are owned by whoever queued them
        return;
    }
    Ref<SceneObject> self(o);
    o->MarkDestroying();
    const ListsLease<DestroyLists> lease;
    auto& [comps, stack, order, leaving, taken] = *lease;
    // Hooks first, for the whole tree, then the objects go.
    stack.push_back(o);
    while (!stack.empty()) {
        SceneObject* cur = stack.back();
        stack.pop_back();
        for (auto& c : cur->components_) comps.emplace_back(c.get());
        for (Transform* ch : cur->transform_->children()) stack.push_back(ch->gameObject());
    }
    // OnDisable runs across the whole tree before the first OnDestroy, so a component being
    // disabled can still reach others not yet told of their destruction.
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->enabledState_) {
            c->SetEnabledState(false);
            Frame::Guard(c, &Component::OnDisable);
        }
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            ++structureStamp_;
            ++c->owner_->componentsStamp_;
            Frame::Guard(c, &Component::OnDestroy);
            c->CancelInvoke();
        }
    // A hook may have destroyed this same tree in a nested call, leaving nothing here to touch.
    if (!self) return;
    // Children before parents, so no child outlives the parent it points to.
    stack.assign(1, o);
    // Walked afresh because hooks may have moved, added or destroyed objects since the first walk.
    while (!stack.empty()) {
        SceneObject* cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        for (Transform* ch : cur->transform_->children()) stack.push_back(ch->gameObject());
    }
    if (Transform* p = o->transform_->parent()) {
        transformwatch::Notify(*p);
        std::erase(p->children_, o->transform_);
    }
    o->transform_->parent_ = nullptr;
    o->transform_->MarkWorldDirty();
    // Out of their scenes in one pass per scene (a tree seldom spans two) rather than a search of
    // the scene's whole list per object, then deleted children first.
    leaving.assign(order.begin(), order.end());
    // A sorted copy for the binary search; order keeps the parent-first sequence that the final
    // loop reverses.
    std::sort(leaving.begin(), leaving.end());
    taken.reserve(order.size());
    for (SceneObject* cur : order) {
        Scene* scene = cur->scene_;
        // One pass clears the scene of all leaving objects in it, so their later turns stop here.
        if (!scene) continue;
        auto& list = scene->objects_;
        // Closes the gaps in place and keeps creation order: from A, X, B with X leaving, A stays,
        // B moves to slot 1 and the list is cut to two.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (std::binary_search(leaving.begin(), leaving.end(), list[i].get())) {
                list[i]->scene_ = nullptr;
                // Ownership passes to the raw pointer here, until the final loop deletes it.
                taken.push_back(list[i].release());
            } else {
                if (kept != i) list[kept] = std::move(list[i]);
                ++kept;
            }
        }
        list.resize(kept);
    }
    std::sort(taken.begin(), taken.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* cur = *it;
        // The children came earlier in this reverse pass, so their pointers are dropped before the
        // destructor runs.
        cur->transform_->children_.clear();
        // One its scene did not hold stays as it was.
        if (std::binary_search(taken.begin(), taken.end(), cur)) delete cur;
    }
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Made a root first, since a parent left behind in a loaded scene would take it along when
    // destroyed.
    if (object->transform_->parent()) object->transform_->SetParent(nullptr, true);
    object->SetSceneRecursive(SceneManager::SurvivorScene());
}

// The object must be in a scene already. Parents are adopted before their children, and children
// are visited even when this object needs no move.
void SceneObject::SetSceneRecursive(Scene* scene) {
    if (scene_ != scene) {
        auto owned = scene_->Release(this);
        scene->Adopt(std::move(owned));
    }
    for (Transform* c : transform_->children()) c->gameObject()->SetSceneRecursive(scene);
}

}  // namespace engine
