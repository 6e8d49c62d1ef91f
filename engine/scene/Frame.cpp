#include "engine/scene/Frame.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

void Frame_RunInvokes();

namespace {
// The lists: a component's slot in the list of all is Component::frameSlot_, its slots in the
// others are kept in Places, beside that list.
enum ListIndex : std::size_t { kAll, kStarts, kFixed, kUpdate, kLate, kListCount };

// Per slot of the list of all components.
struct Places {
    std::uint32_t slots[kListCount - 1] = {};  // in kStarts.., by list - 1
    std::int64_t startFrame = 0;               // Start waits until this frame (objects of a scene just loaded)
};

struct List {
    std::vector<Component*> items{nullptr};  // index 0 unused: a slot of 0 means "not in it"
    // Per item: 1 while it is started, enabled and not being destroyed (0 for holes); in the list
    // of those waiting for Start, 1 while it waits enabled. Walks read this, not the component,
    // which stays out of the cache unless its hook runs: pooled objects that were never enabled
    // cost a byte each.
    std::vector<unsigned char> runs{0};
    std::size_t holes = 0;
};

bool Runs(const Component* c, bool started, bool enabledState);

struct FrameState {
    List lists[kListCount];
    std::vector<Places> places{Places{}};  // as lists[kAll]; slot 0 stays empty for components not in it
    // Per type id: bit (1 << Hook) set once the type is known not to define that hook.
    std::vector<unsigned char> lacks;
    std::uint64_t nextOrder = 1;
    int walking = 0;  // lists are compacted only when no walk is under way
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Ref<Object>> destroyBatch;  // the storage of the batch flushed last, kept for the next
    std::unordered_set<const Component*> held;
};
FrameState& F() {
    static FrameState f;
    return f;
}

bool Runs(const Component* c, bool started, bool enabledState) {
    return started && enabledState && !c->isDestroying() && !Frame::UpdatesHeld(c);
}

bool WaitsToStart(const Component* c, bool started, bool enabledState) {
    return !started && enabledState && !c->isDestroying();
}

unsigned char Bit(Frame::Hook hook) { return static_cast<unsigned char>(1u << static_cast<unsigned>(hook)); }

bool Lacks(const FrameState& f, TypeId type, Frame::Hook hook) {
    return type < f.lacks.size() && (f.lacks[type] & Bit(hook)) != 0;
}

std::size_t ListOf(Frame::Hook hook) {
    switch (hook) {
        case Frame::Hook::Start: return kStarts;
        case Frame::Hook::FixedUpdate: return kFixed;
        case Frame::Hook::Update: return kUpdate;
        case Frame::Hook::LateUpdate: return kLate;
    }
    return kAll;
}

struct WalkScope {
    WalkScope() { ++F().walking; }
    ~WalkScope() { --F().walking; }
};
}  // namespace

std::uint32_t& Frame::SlotIn(Component* c, std::size_t list) {
    return list == kAll ? c->frameSlot_ : F().places[c->frameSlot_].slots[list - 1];
}

void Frame::Add(Component* c, std::size_t list) {
    FrameState& f = F();
    List& l = f.lists[list];
    if (list == kAll) f.places.emplace_back();
    SlotIn(c, list) = static_cast<std::uint32_t>(l.items.size());
    l.items.push_back(c);
    const bool runs = list == kStarts ? WaitsToStart(c, c->started_, c->enabledState_) : Runs(c, c->started_, c->enabledState_);
    l.runs.push_back(runs ? 1 : 0);
}

void Frame::Remove(Component* c, std::size_t list) {
    FrameState& f = F();
    List& l = f.lists[list];
    std::uint32_t& slot = SlotIn(c, list);
    if (slot != 0 && slot < l.items.size() && l.items[slot] == c) {
        l.items[slot] = nullptr;
        l.runs[slot] = 0;
        ++l.holes;
        if (list == kAll) f.places[slot] = Places{};
    }
    slot = 0;
}

void Frame::Compact(std::size_t list) {
    FrameState& f = F();
    List& l = f.lists[list];
    if (l.holes <= 64 || l.holes * 2 <= l.items.size()) return;
    std::size_t to = 1;
    for (std::size_t i = 1; i < l.items.size(); ++i)
        if (Component* c = l.items[i]) {
            if (list == kAll) f.places[to] = f.places[i];
            SlotIn(c, list) = static_cast<std::uint32_t>(to);
            l.runs[to] = l.runs[i];
            l.items[to++] = c;
        }
    l.items.resize(to);
    l.runs.resize(to);
    if (list == kAll) f.places.resize(to);
    l.holes = 0;
}

// One try block for the whole walk: a throw is logged with its component and the walk goes on
// with the next one, without the cost of a guarded call per component.
template <class Call>
void Frame::Walk(std::size_t list, Call call) {
    WalkScope scope;
    List& l = F().lists[list];  // may grow during the walk: read by index
    const std::size_t n = l.items.size();
    std::size_t i = 1;
    while (i < n) {
        Component* current = nullptr;
        try {
            for (; i < n; ++i) {
                if (!l.runs[i]) continue;
                Component* c = l.items[i];
                current = c;
                call(*c);
            }
        } catch (...) {
            Log::Exception(std::current_exception(), current);
            ++i;
        }
    }
}

void Frame::Guard(Component* c, void (Component::*hook)()) {
    try {
        (c->*hook)();
    } catch (...) {
        Log::Exception(std::current_exception(), c);
    }
}

void Frame::Register(Component* c) {
    FrameState& f = F();
    c->order_ = f.nextOrder++;
    Add(c, kAll);
    Add(c, kStarts);  // every component starts, whether or not its type has a Start
    if (!Lacks(f, c->typeId_, Hook::FixedUpdate)) Add(c, kFixed);
    if (!Lacks(f, c->typeId_, Hook::Update)) Add(c, kUpdate);
    if (!Lacks(f, c->typeId_, Hook::LateUpdate)) Add(c, kLate);
}

void Frame::Unregister(Component* c) {
    for (std::size_t list = kListCount; list-- > 0;) Remove(c, list);  // the list of all last: it holds the others' slots
    F().held.erase(c);
}

bool Frame::UpdatesHeld(const Component* c) {
    const auto& held = F().held;
    return !held.empty() && held.count(c) != 0;
}

void Frame::HoldUpdates(SceneObject& root, bool held) {
    for (const auto& c : root.components()) {
        if (held ? !F().held.insert(c.get()).second : F().held.erase(c.get()) == 0) continue;
        RunStateChanged(c.get());
    }
    for (Transform* child : root.transform()->children()) HoldUpdates(*child->gameObject(), held);
}

void Frame::RunStateChanged(Component* c) {
    const unsigned char runs = Runs(c, c->started_, c->enabledState_) ? 1 : 0;
    const Places& at = F().places[c->frameSlot_];
    for (std::size_t list : {kFixed, kUpdate, kLate}) {
        const std::size_t slot = at.slots[list - 1];
        if (slot != 0) F().lists[list].runs[slot] = runs;
    }
    if (const std::size_t slot = at.slots[kStarts - 1]; slot != 0)
        F().lists[kStarts].runs[slot] = WaitsToStart(c, c->started_, c->enabledState_) ? 1 : 0;
}

void Frame::LacksHook(Component* c, Hook hook) {
    FrameState& f = F();
    const TypeId type = c->typeId_;
    if (type == 0) return;
    if (type >= f.lacks.size()) f.lacks.resize(type + 1, 0);
    f.lacks[type] |= Bit(hook);
    // Only this component is taken off now; others of its type go as their own base hook runs.
    if (hook != Hook::Start) Remove(c, ListOf(hook));
}

std::size_t Frame::LiveComponents() {
    const List& all = F().lists[kAll];
    return all.items.size() - 1 - all.holes;
}

void Frame::RunFixedUpdate() {
    Walk(kFixed, [](Component& c) { c.FixedUpdate(); });
}

void Frame::RunStartAndUpdate() {
    FrameState& f = F();
    {
        WalkScope scope;
        const std::int64_t frame = Time::frameCount();
        std::vector<Component*>& starts = f.lists[kStarts].items;
        const std::vector<unsigned char>& waiting = f.lists[kStarts].runs;
        const std::size_t n = starts.size();
        for (std::size_t i = 1; i < n; ++i) {
            if (!waiting[i]) continue;
            Component* c = starts[i];
            if (!c || c->started_ || !c->enabledState_ || c->destroying_ || f.places[c->frameSlot_].startFrame > frame) continue;
            c->started_ = true;
            RunStateChanged(c);
            Remove(c, kStarts);
            if (!Lacks(f, c->typeId_, Hook::Start)) Guard(c, &Component::Start);
        }
    }
    Walk(kUpdate, [](Component& c) { c.Update(); });
    Frame_RunInvokes();
}

void Frame::RunLateUpdate() {
    Walk(kLate, [](Component& c) { c.LateUpdate(); });
}

void Frame::Broadcast(const std::function<void(Component&)>& fn) {
    WalkScope scope;
    auto& list = F().lists[kAll].items;
    const std::size_t n = list.size();
    for (std::size_t i = 1; i < n; ++i) {
        Component* c = list[i];
        // Components that never woke (template copies, scenes waiting for activation) hear nothing.
        if (!c || c->isDestroying() || !c->awoken_) continue;
        try {
            fn(*c);
        } catch (...) {
            Log::Exception(std::current_exception(), c);
        }
    }
}

void Frame::QueueDestroy(Object* o) { F().pendingDestroy.emplace_back(o); }

void Frame::DelayStart(Component* c) {
    if (c->frameSlot_ != 0) F().places[c->frameSlot_].startFrame = Time::frameCount() + 1;
}

bool Frame::HasPendingDestroy() { return !F().pendingDestroy.empty(); }

void Frame::FlushDestroyed() {
    FrameState& f = F();
    // Destroy hooks may queue more destruction; keep flushing until the queue is empty. The batch
    // swaps storage with the queue, and the two buffers are kept from flush to flush, so destruction
    // allocates nothing once both have grown.
    std::vector<Ref<Object>> batch;
    batch.swap(f.destroyBatch);
    while (!f.pendingDestroy.empty()) {
        batch.clear();
        batch.swap(f.pendingDestroy);
        for (auto& ref : batch)
            if (Object* o = ref.Get()) SceneObject::DestroyImmediate(o);
    }
    batch.clear();
    if (batch.capacity() > f.destroyBatch.capacity()) f.destroyBatch.swap(batch);
    if (f.walking > 0) return;
    for (std::size_t list = 0; list < kListCount; ++list) Compact(list);
}

}  // namespace engine
