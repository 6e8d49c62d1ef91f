/*
 * Puts every scene-wide setting back to its start value; the numbers repeat the header's
 * initialisers, so change both together.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    sun.Reset();
}

}  // namespace engine
