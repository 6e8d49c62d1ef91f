/*
 * Reads the bend and fog settings from the shader globals into a plain value, and works out from
 * it where a world point is drawn and how fogged it is. Apply and FogAmount use only that
 * snapshot, so later changes to the globals need a new FromGlobals. The bend sums mirror the mesh
 * vertex shader's, and the two must change together.
 */
#include "engine/render/gl/WorldBend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Shader.h"

namespace engine {
namespace {

struct Ids {
    int constantH = Shader::PropertyToID("_ConstantHCurveStrength");
    int constantV = Shader::PropertyToID("_ConstantVCurveStrength");
    // Rows 0 and 1 are horizontal, 2 and 3 vertical: FromGlobals splits them by this order.
    std::array<std::array<int, 3>, 4> sections{{
        {Shader::PropertyToID("_Curve1Start"), Shader::PropertyToID("_Curve1Length"), Shader::PropertyToID("_Curve1Strength")},
        {Shader::PropertyToID("_Curve2Start"), Shader::PropertyToID("_Curve2Length"), Shader::PropertyToID("_Curve2Strength")},
        {Shader::PropertyToID("_VCurve1Start"), Shader::PropertyToID("_VCurve1Length"), Shader::PropertyToID("_VCurve1Strength")},
        {Shader::PropertyToID("_VCurve2Start"), Shader::PropertyToID("_VCurve2Length"), Shader::PropertyToID("_VCurve2Strength")},
    }};
    int viewPoint = Shader::PropertyToID("_ViewPoint");
    int fogOffset = Shader::PropertyToID("_FogOffset");
    int fogDensity = Shader::PropertyToID("_FogDensity");
    int fogColor = Shader::PropertyToID("_FogColor");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// The offset of a constant curvature k over [a, b] (clipped to [from, z]) at z.
float Bent(float k, float a, float b, float from, float z) {
    const float lo = std::max(a, from);
    const float hi = std::min(b, z);
    if (hi <= lo) return 0.0f;
    // The integral of k * (z - t) for t from lo to hi. With k 0.01 over 0 to 10, seen from 0, z =
    // 20 gives 0.01 * (400 - 100) / 2 = 1.5.
    return k * ((z - lo) * (z - lo) - (z - hi) * (z - hi)) * 0.5f;
}

}  // namespace

WorldBend WorldBend::FromGlobals() {
    const Ids& ids = PropertyIds();
    const ShaderValues& globals = Shader::globals();
    auto f = [&](int id) { return globals.FindFloat(id).value_or(0.0f); };
    WorldBend w;
    w.bend = !Shader::IsKeywordEnabled(kEditModeKeyword);
    w.viewPoint = glm::vec3(globals.FindVector(ids.viewPoint).value_or(glm::vec4(0.0f)));
    w.constantH = f(ids.constantH);
    w.constantV = f(ids.constantV);
    for (std::size_t i = 0; i < 4; ++i) {
        Section& s = i < 2 ? w.horizontal[i] : w.vertical[i - 2];
        s = {f(ids.sections[i][0]), f(ids.sections[i][1]), f(ids.sections[i][2])};
    }
    w.fogOffset = f(ids.fogOffset);
    w.fogDensity = f(ids.fogDensity);
    w.fogColor = globals.FindVector(ids.fogColor).value_or(Color(1.0f));
    return w;
}

float WorldBend::SectionOffset(const Section& section, float from, float z) {
    const float middle = section.start + section.length * 0.5f;
    const float end = section.start + section.length;
    return Bent(section.strength, section.start, middle, from, z) - Bent(section.strength, middle, end, from, z);
}

glm::vec3 WorldBend::Apply(glm::vec3 world) const {
    if (!bend) return world;
    const float from = viewPoint.z;
    const float ahead = std::max(world.z - from, 0.0f);
    float x = constantH * ahead * ahead * 0.5f;
    float y = constantV * ahead * ahead * 0.5f;
    for (const Section& s : horizontal) x += SectionOffset(s, from, world.z);
    for (const Section& s : vertical) {
        // Strengths are kept as read, so the vertical ones are scaled here; SectionOffset applies
        // no scale.
        const Section scaled{s.start, s.length, s.strength * kVerticalSectionScale};
        y += SectionOffset(scaled, from, world.z);
    }
    return world + glm::vec3(x, y, 0.0f);
}

float WorldBend::FogAmount(float distance) const {
    const float beyond = std::max(distance - fogOffset, 0.0f);
    return 1.0f - std::exp(-fogDensity * beyond);
}

}  // namespace engine
