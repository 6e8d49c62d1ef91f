#pragma once
// The run's HUD, as far as the scene flow opens it and the run reports to it; its content comes with
// the meta game's panels.
#include <cstdint>
#include <string>

#include "ui/UIPanel.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Brivo {

class GamePanelMediator : public MorvaneUI::UIPanel {
public:
    // What the HUD is opened with.
    struct OpenData {
        std::int32_t MapId = 0;
        std::int32_t RoleId = 0;
    };

    // The life bar shows the remaining life; the largest value seen is the full bar.
    void UpdateCurrentLifeRemainCount(float remaining) {
        currentLifeRemain = remaining;
        if (remaining > fullLife) fullLife = remaining;
    }
    float currentLifeRemain = 0;
    float fullLife = 0;

    // The counters a collected object flies to; none until the HUD's widgets come.
    engine::SceneObject* GetTargetRectTransformOfCharSkinFragment() { return nullptr; }
    engine::SceneObject* GetTargetRectTransformOfEnergyBattery() { return nullptr; }
    engine::SceneObject* GetTargetRectTransformOfCup(std::int32_t index) {
        static_cast<void>(index);
        return nullptr;
    }
    engine::SceneObject* GetTargetRectTransformOfWord(const std::string& letter) {
        static_cast<void>(letter);
        return nullptr;
    }

protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
