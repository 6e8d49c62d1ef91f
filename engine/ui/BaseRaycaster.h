#pragma once
// Something that finds UI hits at a screen point. Enabled raycasters on active objects take part in
// every EventSystem::RaycastAll.
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasCamera;

class BaseRaycaster : public UIBehaviour {
public:
    // Appends the hits at the pointer's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera the hits were seen through; nullptr for screen overlays.
    virtual const CanvasCamera* eventCamera() const = 0;

    static std::vector<BaseRaycaster*> ActiveRaycasters();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
