#pragma once
// The messages that stand on their own, outside the holder classes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Brivo {

struct PopUpToastMessage {
    explicit PopUpToastMessage(std::string content = {}) : Content(std::move(content)) {}
    std::string Content;
};

struct LevelLoadingProcess {
    float targetProcess = 0.0f;  // 0..1
    float duration = 0.0f;       // seconds
};

struct GameStartMessage {};

struct InitEnergyBattery {
    std::int32_t targetCount = 0;
};

struct RefreshEnergyBattery {
    std::int32_t currentBatteryCount = 0;
};

struct HideEnergyBattery {
    std::int32_t currentBatteryCount = 0;
};

struct CurrentGameCharSkinFragment {
    std::int32_t curnetFragmentCount = 0;
};

enum class FlightAnimationCurves : int { Random = 0, CollectableFlyStraight = 1, NearMissAppearAndFloat = 2, COUNT = 3 };

// Published through a shared pointer: the HUD that flies the object and the sender share it.
class CollectableObjFlyToTargetArgs {
public:
    engine::SceneObject* objectToFly = nullptr;
    engine::SceneObject* targetRect = nullptr;
    bool allowChangingParent = false;
    bool viewportPosition = false;
    glm::vec3 startPositionOffset{0.0f};
    float startPositionOffsetDuration = 0.0f;
    FlightAnimationCurves flightCurve = FlightAnimationCurves::Random;
    bool useDummyObject = false;
    bool destroyAtEnd = false;
    std::function<void()> CallbackEnd;
};
using CollectableObjFlyToTargetArgsRef = std::shared_ptr<CollectableObjFlyToTargetArgs>;

}  // namespace Brivo
