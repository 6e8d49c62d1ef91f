#pragma once
// The menu's home screen, as far as the scene flow opens and closes it and its play button starts a
// run; the rest of its content comes with the meta game's panels.
#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace Brivo {

class MainPanelMediator : public MorvaneUI::UIPanel {
public:
    // Where the play button sits in the panel's template.
    static constexpr const char* kPlayButtonPath = "BottomArea/BtnPlay";

    void OnBtnClick(engine::Button* btn) override;

protected:
    void OnInitialize() override;

private:
    // Starts a mission run through the legacy command table, as a press of play does.
    void Play();

    engine::Ref<engine::Button> btnPlay_;
};

}  // namespace Brivo
