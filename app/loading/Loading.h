#pragma once
// The game's start-up loading component: the prelude of the first frame (frame rate, low-end flag,
// blackboard, localisation, event kit) and the meta game's start-up commands, then the runner
// framework's loading routine with the game's stage estimates, the save read and the menu music.
#include <memory>
#include <string>

#include "app/loading/LoadingBase.h"
#include "engine/core/Ref.h"

namespace MorvaneUtils {
class TaskCommandQueue;
}

namespace Brivo {

class Loading : public Varnel::LoadingBase {
public:
    static engine::Ref<Loading> instance;

    std::int32_t animationPauseFrame = 145;
    bool animationPaused = false;

    bool InitSceneAllDone() override;
    engine::Routine InitLoad_ConsentScreen() override;
    engine::Routine LoadingDone() override;
    engine::Routine ApplySettingsFromDatabase() override;
    void SetLoadInfoValues() override;

    // The start-up commands' completion and progress.
    void OnComplete();
    void OnProcessChanged(float) {}

    void Awake() override;
    void Start() override;
    void LateUpdate() override {}

private:
    void StartMenuMusic();
    std::shared_ptr<MorvaneUtils::TaskCommandQueue> queue_;
};

}  // namespace Brivo
