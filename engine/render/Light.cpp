/*
 * Keeps a process-wide list of enabled lights and picks the main directional one. OnEnable inserts
 * a light, while OnDisable and the destructor both erase it, so no raw pointer outlives its light.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::vector<Light*>& Enabled() {
    // Left alive at exit: components leave it from their destructors, also during shut-down.
    static auto* list = new std::vector<Light*>();
    return *list;
}
}  // namespace

Light::~Light() { std::erase(Enabled(), this); }

void Light::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // Inserting before the first light created later keeps the list sorted: order 5 goes between 2
    // and 7.
    auto at = std::find_if(list.begin(), list.end(), [this](Light* l) { return l->creationOrder() > creationOrder(); });
    list.insert(at, this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

glm::vec3 Light::direction() const { return transform()->forward(); }

std::vector<Light*> Light::enabledLights() {
    std::vector<Light*> out;
    for (Light* l : Enabled())
        if (!l->isDestroying()) out.push_back(l);
    return out;
}

Light* Light::mainDirectional() {
    if (Light* sun = RenderSettings::sun.Get(); sun && sun->isActiveAndEnabled() && sun->type == LightType::Directional)
        return sun;
    Light* best = nullptr;
    // The strict comparison lets the earliest created light win when intensities are equal.
    for (Light* l : enabledLights())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

}  // namespace engine
