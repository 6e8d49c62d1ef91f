#pragma once
// The legacy UI's event table, as far as the application root needs it: the entry of user events,
// which queues them for the end of the frame. Handlers, blocking and the queue's run come with the
// table's own step.
#include <string>
#include <vector>

#include "app/InputID.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Varnel::Input {

class EventHandlerBase : public engine::Component {
public:
    struct CachedEvent {
        ID id = ID::None;
        std::string arg;
        engine::Ref<engine::Transform> instance;
    };

    static inline engine::Ref<EventHandlerBase> _instance;
    std::vector<CachedEvent> cachedEventsList;

    void Awake() override { _instance = this; }

    void EventReceivedTarget(ID id, const std::string& arg, engine::Transform* target) {
        cachedEventsList.push_back({id, arg, target});
    }
};

}  // namespace Varnel::Input
