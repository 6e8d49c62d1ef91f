#pragma once
// The bent world and its fog as the window's mesh shader draws them, read from the shader globals
// the game writes each frame. Geometry stays straight in the scene; only its drawn position moves.
//   - Each curve section (start z, length, strength) bends the track one way over its first half
//     and back over its second, so past its end the track runs straight again, shifted; the two
//     constants bend at a steady rate. Offsets grow with the square of the distance ahead of the
//     view point and are measured only ahead of it.
//   - Vertical section strengths are authored in ten-thousandths of the horizontal unit.
//   - Fog: nothing up to the fog offset, then 1 - exp(-density x distance beyond it).
//   - With the keyword EDITOR_EDIT_MODE on (menus, tools) nothing bends; the fog still applies.
// Apply and FogAmount are the shader's arithmetic on the CPU, so tests can tell where a vertex lands.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

struct WorldBend {
    static constexpr float kVerticalSectionScale = 1e-4f;
    static constexpr const char* kEditModeKeyword = "EDITOR_EDIT_MODE";

    struct Section {
        float start = 0.0f;
        float length = 0.0f;
        float strength = 0.0f;
    };

    bool bend = false;
    glm::vec3 viewPoint{0.0f};
    float constantH = 0.0f;
    float constantV = 0.0f;
    std::array<Section, 2> horizontal{};
    std::array<Section, 2> vertical{};
    float fogOffset = 0.0f;
    float fogDensity = 0.0f;
    Color fogColor{1.0f};

    // The globals as they stand now; unset ones read 0 (and a white fog).
    static WorldBend FromGlobals();

    // Where a world point is drawn.
    glm::vec3 Apply(glm::vec3 world) const;
    // 0 (clear) .. 1 (all fog) at a view distance.
    float FogAmount(float distance) const;
    // The offset one section gives at `z`, with `from` the view point's z.
    static float SectionOffset(const Section& section, float from, float z);
};

}  // namespace engine
