/*
 * Runs actions after a delay in time or frames. The wait methods build an instance, which Schedule
 * invokes at once or puts in a queue. Update and FixedUpdate move their queues into active lists,
 * advance and invoke the instances, drop the completed ones and then raise their event; LateUpdate
 * only raises its event.
 */
#include "framework/timer/TimerManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace MorvaneUtils {
namespace {
using ActionHandle = TimerManager::ActionHandle;

ActionHandle Schedule(std::vector<ActionHandle>& queue, ActionHandle instance, bool due) {
    // A wait of zero or less runs the action inside the scheduling call, before the caller has the
    // handle, and does not enter a queue.
    if (due)
        instance->Invoke();
    else
        queue.push_back(instance);
    return instance;
}
}  // namespace

ActionHandle TimerManager::WaitUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_queueUpdate, std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::Update),
                    waitTime <= 0.0f);
}

ActionHandle TimerManager::WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_queueUnScaleUpdate,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleUpdate),
                    waitTime <= 0.0f);
}

ActionHandle TimerManager::WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_queueFixedUpdate,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::FixedUpdate),
                    waitTime <= 0.0f);
}

ActionHandle TimerManager::WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_queueUnScaleFixUpdate,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleFixedUpdate),
                    waitTime <= 0.0f);
}

ActionHandle TimerManager::WaitFrameToDo(int frame, std::function<void()> action) {
    return Schedule(_queueFrame, std::make_shared<WaitTimeActionInstance>(std::move(action), frame, WaitType::Frame),
                    frame <= 0);
}

void TimerManager::Init() {
    ComponentSingleton<TimerManager>::Init();
    engine::SceneObject::DontDestroyOnLoad(gameObject());
}

void TimerManager::Activate(List& queue, List& list) {
    for (auto& instance : queue) list.push_back(std::move(instance));
    // The moved-from handles left in the queue are empty, so they must be cleared before the next
    // activation.
    queue.clear();
}

void TimerManager::WalkTime(List& list, float seconds) {
    // Actions invoked here may schedule more waits; those go to a queue, so this list does not
    // grow under the loop.
    for (std::size_t i = 0; i < list.size(); ++i) {
        WaitTimeActionInstance& instance = *list[i];
        instance.AddWaitTime(seconds);
        if (instance.CanInvoke()) instance.Invoke();
    }
}

void TimerManager::WalkFrames(List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        WaitTimeActionInstance& instance = *list[i];
        // Counts one per Update whatever the frame's length, unlike the time walk.
        instance.AddFrame(1);
        if (instance.CanInvoke()) instance.Invoke();
    }
}

void TimerManager::RemoveCompleted(List& list) {
    // Going backwards, an erase shifts only entries already checked. With A and C complete in [A,
    // B, C], C goes first, then A, and B remains.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->IsComplete) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void TimerManager::Update() {
    const float dt = engine::Time::deltaTime();
    const float udt = engine::Time::unscaledDeltaTime();
    // All three queues are emptied before any walk. A wait queued earlier therefore gets this
    // frame's full step, while one scheduled by an action during the walks starts in the next
    // Update.
    Activate(_queueUpdate, _updateActionInstances);
    Activate(_queueUnScaleUpdate, _unScaleUpdateActionInstances);
    Activate(_queueFrame, _frameActionInstance);
    WalkTime(_updateActionInstances, dt);
    WalkTime(_unScaleUpdateActionInstances, udt);
    WalkFrames(_frameActionInstance);
    // Removal waits until the walks are over, so the indexes used there stay valid.
    RemoveCompleted(_updateActionInstances);
    RemoveCompleted(_unScaleUpdateActionInstances);
    RemoveCompleted(_frameActionInstance);
    // Subscribers run after the timed actions, so they see the effects of those actions in the
    // same frame.
    if (UpdateEvent.HasCallbacks()) UpdateEvent.Raise();
}

void TimerManager::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    const float udt = engine::Time::unscaledDeltaTime();
    Activate(_queueFixedUpdate, _fixedActionInstances);
    Activate(_queueUnScaleFixUpdate, _unScaleFixedActionInstances);
    WalkTime(_fixedActionInstances, dt);
    WalkTime(_unScaleFixedActionInstances, udt);
    RemoveCompleted(_fixedActionInstances);
    RemoveCompleted(_unScaleFixedActionInstances);
    // Raise returns at once when nothing was added, so no check is needed first.
    FixedUpdateEvent.Raise();
}

void TimerManager::LateUpdate() { LateUpdateEvent.Raise(); }

}  // namespace MorvaneUtils
