#pragma once
// An input module that reads no device: pointer steps are handed to it (by the touch tracker, by
// tests) and it sends the UI events a finger would cause.
//
//   Down  the object under the pointer is pressed: hover moves there, pointer-down goes up its
//         hierarchy (the object that took it, else the click receiver, becomes the press target), the
//         drag receiver gets initialize-potential-drag; a press elsewhere than the selection clears it.
//   Move  hover follows the pointer; once the pointer is `pixelDragThreshold` pixels from its press
//         the drag receiver gets begin-drag, and when that is not the press target, the press target
//         gets pointer-up and the press can no longer click; then drag on every move.
//   Up    pointer-up to the press target; click when the click receiver under the pointer is the press
//         target and the press is still eligible; else drop up the hierarchy under the pointer when
//         dragging; end-drag; exit to everything hovered, as a lifted finger leaves.
// Cancel is released like Up. Presses of one object within 0.3 s of unscaled time count up clickCount.
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/BaseInputModule.h"

namespace engine {

enum class PointerPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

class PointerInputModule : public BaseInputModule {
public:
    PointerEventData& ProcessPointer(int pointerId, glm::vec2 screenPosition, PointerPhase phase,
                                     InputButton button = InputButton::Left);
    // A wheel or two-finger scroll at a position: scroll goes to the scroll receiver under it.
    PointerEventData& ProcessScroll(int pointerId, glm::vec2 screenPosition, glm::vec2 scrollDelta);

    PointerEventData* GetLastPointerEventData(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId) const override;
    void RemovePointerData(int pointerId);
    // Every pointer leaves what it hovers and the selection is cleared.
    void ClearSelection();

    void OnDisable() override { ClearSelection(); }

protected:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);
    static bool ShouldStartDrag(glm::vec2 pressPosition, glm::vec2 currentPosition, float threshold,
                                bool useDragThreshold);

private:
    std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
};

}  // namespace engine
