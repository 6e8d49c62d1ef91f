#pragma once
// A light component. Only directional lights light anything for now: they shine along their
// object's forward axis. RenderSettings::sun is the one the back end uses; without one set, the
// brightest enabled directional light.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Component {
public:
    // Serialised.
    LightType type = LightType::Directional;
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    // The way the light travels (world space).
    glm::vec3 direction() const;

    // Enabled lights on active objects, in creation order.
    static std::vector<Light*> enabledLights();
    // RenderSettings::sun when it is live, else the brightest enabled directional light; nullptr.
    static Light* mainDirectional();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
