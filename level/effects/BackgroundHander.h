#pragma once
// The run's backdrop: city silhouettes and clouds that the level manager keeps ahead of the player.
// It can also scroll its pieces sideways against the world's bend.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Brivo {

class BackgroundHander : public engine::Component {
public:
    // Serialised.
    engine::Ref<engine::Transform> cityBackgroundHolder;
    engine::Ref<engine::Transform> cloudsHolder;
    float cloudsMinHeight = 20.0f;
    float cloudsMaxHeight = 40.0f;
    // The level manager keeps the backdrop at (0, backgroundYPos, player z + backgroundZPos).
    float backgroundYPos = -10.0f;
    float backgroundZPos = 120.0f;
    std::vector<engine::Ref<engine::Transform>> cityBackgrounds;
    std::vector<engine::Ref<engine::Transform>> clouds;
    float citySpeedBase = 0.1f;
    float cloudSpeedBase = 0.3f;
    // Half-widths of one city piece and one cloud.
    float cityExtentsX = 0.0f;
    float cloudExtentsX = 0.0f;

    // Set up on every enable.
    engine::Ref<engine::Transform> myTransform;
    // Half-width of the backdrop's own mesh.
    float screenWidth = 0.0f;
    glm::vec3 citySpeed{0.0f};
    glm::vec3 cloudSpeed{0.0f};
    float prevDeviationX = -1.0f;

    static void Register();

    void OnEnable() override;
    void InitBackgrounds();
    // Scrolls the pieces one frame; a piece leaving on the +x side comes back on the -x side.
    void UpdateBackground();
    // Picks the scroll speeds from the bend at the player.
    void UpdateDeviation();
};

}  // namespace Brivo
