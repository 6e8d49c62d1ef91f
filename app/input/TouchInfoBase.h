#pragma once
// One tracked touch: where and when it began, where it is now and where it was last frame, what it
// pressed, and who takes its later phases. Records are created once and reused slot by slot.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Transform.h"

namespace engine {
class PointerEventData;
}

namespace Varnel::Input {

class TouchInfo;

// Takes the later phases of a touch in place of the gesture layer.
using DClickHandler = std::function<void(TouchInfo& info, engine::TouchPhase phase)>;

class TouchInfoBase {
public:
    static constexpr std::int32_t Flag_HandledThisFrame = 2;
    static constexpr std::int32_t Flag_PressingGraphicsComponentBegan = 4;
    static constexpr std::int32_t Flag_PressingGraphicsComponentEnd = 8;
    static constexpr std::int32_t Flag_UsedOnGesture = 16;

    TouchInfoBase() = default;
    TouchInfoBase(engine::Transform* target, std::int32_t touchId, float timeBegin, glm::vec3 lastPos);
    virtual ~TouchInfoBase() = default;

    std::int32_t touchId = -1;
    engine::TouchPhase currentPhase = engine::TouchPhase::Began;
    std::int32_t CustomFlags = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetUp;
    float timeBegan = 0;
    float timeCurrent = 0;
    float timeLast = 0;
    glm::vec3 currentPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 startPos{0.0f};
    glm::vec3 currentWorldPos{0.0f};
    glm::vec3 lastWorldPos{0.0f};
    glm::vec3 startWorldPos{0.0f};
    std::shared_ptr<engine::PointerEventData> pointerEventData;
    DClickHandler clickHandler;

    // Frees the record for the next touch; times and positions are overwritten when it is taken.
    virtual void Reset();

    glm::vec2 MovedPixelsTotal() const;
    glm::vec2 MovedPixelsLast() const;
    float TimeSinceBegan() const { return timeCurrent - timeBegan; }
    // False when no handler is set.
    bool CallClickHandler(engine::TouchPhase phase);

    void SetFlag(std::int32_t flag) { CustomFlags |= flag; }
    void SetFlag(std::int32_t flag, bool enable) { enable ? SetFlag(flag) : ClearFlag(flag); }
    void ClearFlag(std::int32_t flag) { CustomFlags &= ~flag; }
    bool CheckFlag(std::int32_t flag) const { return (CustomFlags & flag) == flag; }
};

}  // namespace Varnel::Input
