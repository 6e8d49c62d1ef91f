#pragma once
// The legacy UI's event table: one handler per input id. Events from the user (listener clicks, the
// back key) are queued and run at the end of the frame, at most maxUserInputsPerFrame of them; the
// rest of that frame's queue is dropped, never kept for the next frame. User events are refused while
// inputPressDelay is above 0 (the first 0.75 s of the table's life, or whenever the game raises it)
// and while any input blocker is held. Events that code raises itself go to DefaultBehaviour and run
// at once. Every event run marks the frame's input as used in the input handler.
//
// The game's table fills `handlers` on its first frame and then calls SetHandlersBase.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/enums/InputID.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Varnel::Input {

class EventHandlerBase : public engine::Component {
public:
    using DBehaviour = std::function<void(ID id, const std::string& arg, engine::Transform* instance)>;

    struct CachedEvent {
        ID id = ID::None;
        std::string arg;
        engine::Ref<engine::Transform> instance;
    };

    static constexpr std::int32_t kHandlerCount = static_cast<std::int32_t>(ID::LAST);

    EventHandlerBase();

    static inline engine::Ref<EventHandlerBase> _instance;
    // Index = id; an empty entry has no handler. Ids without a member are valid indexes too.
    std::vector<DBehaviour> handlers;
    std::vector<std::int32_t> inputblockers;
    std::vector<CachedEvent> cachedEventsList;
    std::uint8_t maxUserInputsPerFrame = 1;
    float inputPressDelay = 0.75f;
    // Saturates at 255, which BlockFrameEvents uses to drop the frame's queue.
    std::uint8_t eventHandledThisFrame = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The entry of user events: queued for the end of the frame unless refused.
    void EventReceivedTarget(ID id, const std::string& arg, engine::Transform* target);
    void eventReceived(ID id, const std::string& arg) { EventReceivedTarget(id, arg, nullptr); }
    void eventReceivedTarget(ID id, const std::string& arg, engine::Transform* target) {
        EventReceivedTarget(id, arg, target);
    }
    // Why a user event is refused now; none when it is accepted.
    std::optional<std::string> CheckForBlockInput(ID id, const std::string& arg, engine::Transform* target) const;
    // Runs one event now.
    void DefaultBehaviour(ID id, const std::string& arg, engine::Transform* instance);
    bool HaveHandler(ID id) const;
    // No queued event runs at the end of this frame.
    void BlockFrameEvents() { eventHandledThisFrame = 255; }
    // The handlers of None and Button_Back, installed after the game's table.
    void SetHandlersBase();

    bool IsInputBlocked() const { return false; }
    void blockInput(const std::string& /*caller*/) {}
    void UnblockInput(const std::string& /*caller*/) {}
    bool CheckWaitAction(ID /*id*/, const std::string& /*arg*/, bool /*eatEvent*/) const { return false; }
    bool CheckForNewTriggers(ID /*id*/, const std::string& /*arg*/) const { return false; }

    // Ends every queued event of this frame: runs what the limit allows and drops the rest.
    void RunQueuedEvents();
};

}  // namespace Varnel::Input
