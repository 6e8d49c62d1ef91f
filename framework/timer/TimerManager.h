#pragma once
// The framework's frame-driven timer service: runs an action once after a delay counted in scaled
// or unscaled frame time, scaled or unscaled physics-step time, or frames, and raises three
// events at the end of every frame step, physics step and late frame step. Created on first use
// as the scene object "TimerManager", kept across scene loads.
//
// New waits always enter the pending queue of their kind; a step first moves its queues to the
// active lists, so a wait scheduled before the service's step in a frame counts in that step,
// and one scheduled by an action inside a step counts from the next step of its kind. Within a
// step due actions run scaled-time waits first, then unscaled, then frames, each kind in
// scheduling order. A wait of 0 or less runs inside the scheduling call and is never queued.
// An action that throws ends its step: later instances wait for the next step, and that step's
// removal and event are skipped. Scheduling and steps are main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "framework/singleton/ComponentSingleton.h"
#include "framework/timer/TimerEvent.h"
#include "framework/timer/WaitTimeActionInstance.h"

namespace MorvaneUtils {

class TimerManager : public ComponentSingleton<TimerManager> {
public:
    using ActionHandle = std::shared_ptr<WaitTimeActionInstance>;

    ActionHandle WaitUpdateTimeToDo(float waitTime, std::function<void()> action);
    ActionHandle WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action);
    ActionHandle WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action);
    ActionHandle WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action);
    ActionHandle WaitFrameToDo(int frame, std::function<void()> action);

    TimerEvent UpdateEvent;
    TimerEvent FixedUpdateEvent;
    TimerEvent LateUpdateEvent;

    void Init() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    using List = std::vector<ActionHandle>;
    static void Activate(List& queue, List& list);
    static void WalkTime(List& list, float seconds);
    static void WalkFrames(List& list);
    static void RemoveCompleted(List& list);

    List _updateActionInstances;
    List _unScaleUpdateActionInstances;
    List _frameActionInstance;
    List _fixedActionInstances;
    List _unScaleFixedActionInstances;

    // Drained whole at the start of a step, so a plain vector keeps first-in first-out order
    // and its storage between steps.
    List _queueUpdate;
    List _queueUnScaleUpdate;
    List _queueFrame;
    List _queueFixedUpdate;
    List _queueUnScaleFixUpdate;
};

}  // namespace MorvaneUtils
