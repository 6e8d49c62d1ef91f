#pragma once
// The slots of tracked touches: a fixed number of records, made once and reused. A slot is free
// while its touchId is badFingerId.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "app/input/TouchInfo.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Varnel::Input {

class ObjectDragListBase {
public:
    using DClickHandler = Varnel::Input::DClickHandler;

    static constexpr std::int32_t badFingerId = -1;
    static constexpr std::int32_t fingerIdMouse = -2;

    explicit ObjectDragListBase(std::int32_t maxTouchCount);
    virtual ~ObjectDragListBase() = default;

    std::int32_t maxTouchCount = 0;
    std::int32_t numTouches = 0;
    // Repeated presses of one UI element.
    engine::Ref<engine::SceneObject> LastSelectedObject;
    float TimeLastSelectObject = 0;
    std::int32_t ClickCountLastSelectedObject = 0;
    std::vector<TouchInfo> dragList;

    bool hasRoom() const { return numTouches < maxTouchCount; }
    // The free slot with the lowest index; none when all are taken.
    TouchInfo* SetNewTouch(engine::Transform* target, std::int32_t fingerId, glm::vec3 startPos, glm::vec3 worldPos,
                           float time);
    // Frees and resets every slot of that finger; whether any matched.
    bool RemoveTouch(std::int32_t fingerId);
    bool RemoveTouch(const TouchInfo& touchInfo);
    TouchInfo* FindWithId(std::int32_t fingerId);
    std::int32_t NumObjectsBeingDragged() const;
    std::int32_t NumTouchesTracked() const { return numTouches; }
};

}  // namespace Varnel::Input
