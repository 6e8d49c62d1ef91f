// The GL back end's share of the bent world: its part of the mesh program's Scene block.
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/WorldBend.h"

namespace engine {

void GLRenderBackend::WorldBendOf(SceneBlock& block) {
    const WorldBend w = WorldBend::FromGlobals();
    block.viewPoint = glm::vec4(w.viewPoint, w.bend ? 1.0f : 0.0f);
    block.constantBend = {w.constantH, w.constantV, 0.0f, 0.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        const WorldBend::Section& h = w.horizontal[i];
        const WorldBend::Section& v = w.vertical[i];
        block.sections[i] = {h.start, h.length, h.strength, 0.0f};
        block.sections[i + 2] = {v.start, v.length, v.strength * WorldBend::kVerticalSectionScale, 0.0f};
    }
    block.worldFogColor = w.fogColor;
    block.worldFog = {w.fogOffset, w.fogDensity, 0.0f, 0.0f};
}

}  // namespace engine
