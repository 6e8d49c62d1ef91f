// The GL back end's share of the bent world: the mesh program's bend and fog uniforms.
#include <epoxy/gl.h>

#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/WorldBend.h"

namespace engine {

void GLRenderBackend::SetWorldBendUniforms() {
    const WorldBend w = WorldBend::FromGlobals();
    UseProgram(meshProgram_);
    glUniform1i(mu_.bend, w.bend ? 1 : 0);
    glUniform3fv(mu_.viewPoint, 1, &w.viewPoint[0]);
    glUniform2f(mu_.constantBend, w.constantH, w.constantV);
    glm::vec3 sections[4];
    for (std::size_t i = 0; i < 2; ++i) {
        const WorldBend::Section& h = w.horizontal[i];
        const WorldBend::Section& v = w.vertical[i];
        sections[i] = {h.start, h.length, h.strength};
        sections[i + 2] = {v.start, v.length, v.strength * WorldBend::kVerticalSectionScale};
    }
    glUniform3fv(mu_.sections, 4, &sections[0][0]);
    glUniform4fv(mu_.worldFogColor, 1, &w.fogColor[0]);
    glUniform2f(mu_.worldFog, w.fogOffset, w.fogDensity);
    stats_.uniformCalls += 7;
}

}  // namespace engine
