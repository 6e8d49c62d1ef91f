#include "app/root/RootRunHost.h"

#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/legacyui/UIController.h"

namespace Brivo {

namespace {

class RootHost final : public RunHost {
public:
    void UpdatePowerCountText(std::int32_t count) override {
        if (UIController* hud = UIController::Instance()) hud->UpdatePowerCountText(count);
    }
    void PlayPowerDecreaseAnim() override {
        if (UIController* hud = UIController::Instance()) hud->PlayPowerDecreaseAnim();
    }
    bool RunMissionEvent(std::int32_t id, engine::Transform* sender) override { return EventHandler::RunMissionEvent(id, sender); }
};

}  // namespace

RunHost& RootRunHost() {
    static RootHost host;
    return host;
}

void InstallRootRunHost() {
    RunContext context = RunContext::Current();
    context.host = &RootRunHost();
    RunContext::Install(context);
}

}  // namespace Brivo
