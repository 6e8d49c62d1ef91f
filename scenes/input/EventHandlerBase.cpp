/*
 * Holds the input handlers by id and runs events through them. User events pass CheckForBlockInput
 * into cachedEventsList, and LateUpdate runs them through DefaultBehaviour; code may also call
 * DefaultBehaviour directly. Both ways share eventHandledThisFrame, which RunQueuedEvents compares
 * with the limit and then resets. Awake empties the table, so handlers have to be installed after
 * it.
 */
#include "scenes/input/EventHandlerBase.h"

#include <limits>
#include <string>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Varnel::Input {

namespace {

bool InTable(std::int32_t index) { return index >= 0 && index < EventHandlerBase::kHandlerCount; }

}  // namespace

EventHandlerBase::EventHandlerBase() = default;

void EventHandlerBase::Awake() {
    _instance = this;
    handlers.assign(static_cast<std::size_t>(kHandlerCount), DBehaviour{});
    inputblockers.clear();
    inputblockers.reserve(5);
    cachedEventsList.clear();
    cachedEventsList.reserve(2);
}

// Unscaled time lets the delay run out even while game time is slowed or stopped. The value goes
// on below 0, which the check treats as no delay.
void EventHandlerBase::Update() { inputPressDelay -= Brivo::RunContext::Current().Host().UnscaledDeltaTime(); }

void EventHandlerBase::LateUpdate() { RunQueuedEvents(); }

void EventHandlerBase::EventReceivedTarget(ID id, const std::string& arg, engine::Transform* target) {
    // The reason for the refusal is dropped here: a refused event leaves no message.
    if (CheckForBlockInput(id, arg, target)) return;
    cachedEventsList.push_back({id, arg, target});
}

std::optional<std::string> EventHandlerBase::CheckForBlockInput(ID, const std::string&, engine::Transform*) const {
    if (inputPressDelay > 0) return std::string("inputPressDelay > 0");
    if (!inputblockers.empty()) return std::string("inputBlockers");
    return std::nullopt;
}

// An id outside the table returns early, while a missing handler is logged and still marks the
// frame's input as used.
void EventHandlerBase::DefaultBehaviour(ID id, const std::string& arg, engine::Transform* instance) {
    const auto index = static_cast<std::int32_t>(id);
    if (!InTable(index)) {
        Log::WriteError(this, "Ombrix.Input.ID oob " + std::to_string(index));
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (slot < handlers.size() && handlers[slot]) {
        // Stopping at 255 keeps the counter from wrapping to 0, which would undo BlockFrameEvents.
        // Events run directly count too, so with a limit of 1 a direct event earlier in the frame
        // leaves no room for a queued one.
        if (eventHandledThisFrame != 255) ++eventHandledThisFrame;
        // A handler may install or replace handlers: call a copy.
        DBehaviour handler = handlers[slot];
        handler(id, arg, instance);
    } else {
        Log::WriteError(this, "handler is null " + Brivo::Enums::ToString(id));
    }
    Brivo::RunHost& root = Brivo::RunContext::Current().Host();
    if (root.InputUsedForFrame() <= 0) root.SetInputUsedForFrame(1);
}

bool EventHandlerBase::HaveHandler(ID id) const {
    const auto index = static_cast<std::int32_t>(id);
    if (!InTable(index)) {
        Log::WriteError(this, "Varnel.Input.ID oob " + std::to_string(index));
        return false;
    }
    const auto slot = static_cast<std::size_t>(index);
    return slot < handlers.size() && static_cast<bool>(handlers[slot]);
}

void EventHandlerBase::SetHandlersBase() {
    if (handlers.size() < static_cast<std::size_t>(kHandlerCount)) handlers.resize(static_cast<std::size_t>(kHandlerCount));
    DBehaviour& none = handlers[static_cast<std::size_t>(ID::None)];
    // An earlier handler is reported and then replaced all the same.
    if (none) Log::WriteError(this, "Varnel.Input.ID.None handler set from project");
    none = [this](ID, const std::string& arg, engine::Transform* instance) {
        const std::string argText = "'" + arg + "'";
        Log::WriteError(this, "Input.ID.None. arg " + argText + " instance " + Tools::getFullPath(instance));
    };
    DBehaviour& back = handlers[static_cast<std::size_t>(ID::Button_Back)];
    if (back) Log::WriteError(this, "Varnel.Input.ID.Button_Back handler set from project");
    back = [](ID, const std::string&, engine::Transform*) {
        Brivo::RunContext::Current().Host().HandleEscapeButton();
    };
}

void EventHandlerBase::RunQueuedEvents() {
    // Index, not iterator: a handler may queue further events, which may still run in this pass.
    for (std::size_t i = 0; i < cachedEventsList.size() && eventHandledThisFrame < maxUserInputsPerFrame; ++i) {
        // A copy, because a handler that queues another event may make the vector reallocate. With
        // a limit of 1 and two queued events, the first handled one ends the loop and the other is
        // cleared below.
        const CachedEvent event = cachedEventsList[i];
        DefaultBehaviour(event.id, event.arg, event.instance.Get());
    }
    cachedEventsList.clear();
    eventHandledThisFrame = 0;
}

}  // namespace Varnel::Input
