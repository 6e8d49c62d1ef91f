#include "engine/scene/Frame.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

void Frame_RunInvokes();

namespace {
struct FrameState {
    std::vector<Component*> list{nullptr};  // index 0 unused: listIndex_ 0 means unregistered
    std::size_t holes = 0;
    std::uint64_t nextOrder = 1;
    std::vector<Ref<Object>> pendingDestroy;
};
FrameState& F() {
    static FrameState f;
    return f;
}

// enabledState_ follows OnEnable/OnDisable, so it already means "enabled on an active object".
bool Runnable(const Component* c) { return !c->isDestroying(); }
}  // namespace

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
    c->listIndex_ = f.list.size();
    f.list.push_back(c);
}

void Frame::Unregister(Component* c) {
    FrameState& f = F();
    if (c->listIndex_ < f.list.size() && f.list[c->listIndex_] == c) {
        f.list[c->listIndex_] = nullptr;
        ++f.holes;
    }
    c->listIndex_ = 0;
}

std::size_t Frame::LiveComponents() { return F().list.size() - 1 - F().holes; }

void Frame::RunFixedUpdate() {
    auto& list = F().list;
    const std::size_t n = list.size();
    for (std::size_t i = 1; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledState_ && Runnable(c)) Guard(c, &Component::FixedUpdate);
    }
}

void Frame::RunStartAndUpdate() {
    auto& list = F().list;
    const std::size_t n = list.size();
    for (std::size_t i = 1; i < n; ++i) {
        Component* c = list[i];
        if (c && !c->started_ && c->enabledState_ && Runnable(c) && c->startFrame_ <= Time::frameCount()) {
            c->started_ = true;
            Guard(c, &Component::Start);
        }
    }
    for (std::size_t i = 1; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledState_ && Runnable(c)) Guard(c, &Component::Update);
    }
    Frame_RunInvokes();
}

void Frame::RunLateUpdate() {
    auto& list = F().list;
    const std::size_t n = list.size();
    for (std::size_t i = 1; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledState_ && Runnable(c)) Guard(c, &Component::LateUpdate);
    }
}

void Frame::Broadcast(const std::function<void(Component&)>& fn) {
    auto& list = F().list;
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

void Frame::DelayStart(Component* c) { c->startFrame_ = Time::frameCount() + 1; }

bool Frame::HasPendingDestroy() { return !F().pendingDestroy.empty(); }

void Frame::FlushDestroyed() {
    FrameState& f = F();
    // Destroy hooks may queue more destruction; keep flushing until the queue is empty.
    while (!f.pendingDestroy.empty()) {
        auto batch = std::move(f.pendingDestroy);
        f.pendingDestroy.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) SceneObject::DestroyImmediate(o);
    }
    if (f.holes > 64 && f.holes * 2 > f.list.size()) {
        std::vector<Component*> compact{nullptr};
        compact.reserve(f.list.size() - f.holes);
        for (std::size_t i = 1; i < f.list.size(); ++i)
            if (Component* c = f.list[i]) {
                c->listIndex_ = compact.size();
                compact.push_back(c);
            }
        f.list = std::move(compact);
        f.holes = 0;
    }
}

}  // namespace engine
