/*
 * Measures how far one touch has moved and offers its later phases to a click handler. The
 * constructor gives all three positions and all three times the same start, so movement and age
 * begin at zero.
 */
#include "app/input/TouchInfoBase.h"

#include "app/input/TouchInfo.h"
#include "engine/ui/EventData.h"

namespace Varnel::Input {

TouchInfoBase::TouchInfoBase(engine::Transform* target_, std::int32_t touchId_, float timeBegin, glm::vec3 lastPos_)
    : touchId(touchId_),
      target(target_),
      timeBegan(timeBegin),
      timeCurrent(timeBegin),
      timeLast(timeBegin),
      currentPos(lastPos_),
      lastPos(lastPos_),
      startPos(lastPos_) {}

void TouchInfoBase::Reset() {
    target.Reset();
    targetUp.Reset();
    clickHandler = nullptr;
    pointerEventData.reset();
    touchId = -1;
    currentPhase = engine::TouchPhase::Canceled;
    CustomFlags = 0;
}

// Screen x and y only: from (10, 20, 0) to (13, 24, 0) is (3, 4).
glm::vec2 TouchInfoBase::MovedPixelsTotal() const { return glm::vec2(currentPos) - glm::vec2(startPos); }

glm::vec2 TouchInfoBase::MovedPixelsLast() const { return glm::vec2(currentPos) - glm::vec2(lastPos); }

bool TouchInfoBase::CallClickHandler(engine::TouchPhase phase) {
    // The handler takes a TouchInfo, so a record of another derived type also returns false.
    auto* self = dynamic_cast<TouchInfo*>(this);
    if (!clickHandler || !self) return false;
    // The handler may replace itself (a change of game state swallows the touch): call a copy.
    DClickHandler handler = clickHandler;
    handler(*self, phase);
    return true;
}

void TouchInfo::Reset() {
    TouchInfoBase::Reset();
    TimeCooldown = 0;
    AccumulatedMovement = glm::vec2(0.0f);
}

}  // namespace Varnel::Input
