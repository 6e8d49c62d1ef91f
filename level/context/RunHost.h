#pragma once
// The application root as the run sees it. The root implements it; the stand-in hosts nothing.
#include <cstdint>

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class RunHost {
public:
    virtual ~RunHost() = default;

    // The stand-in used while no root was handed to the run.
    static RunHost& None();

    // -- The legacy HUD and the legacy command table, held by the root's scenes.
    // The HUD's power count shows `count`, never below 0; nothing without a HUD.
    virtual void UpdatePowerCountText(std::int32_t count);
    // The HUD's power icon plays its decrease animation; nothing without a HUD.
    virtual void PlayPowerDecreaseAnim();
    // Runs the mission data's command `id` for `sender` as the level starts. False, and a logged
    // reason, when it did not run (no command table, or a command mission data may not name).
    virtual bool RunMissionEvent(std::int32_t id, engine::Transform* sender);
};

}  // namespace Brivo
