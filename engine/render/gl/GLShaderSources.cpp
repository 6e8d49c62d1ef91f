/*
 * Holds the GLSL text of the mesh and canvas programs. Joined builds each mesh stage from a head,
 * the shared Scene block and a body, so the block reads the same in both; the canvas stages are
 * plain literals. A mesh vertex is placed by its matrix, bent in world space and projected, and
 * its clip w becomes the depth both fogs use.
 */
#include "engine/render/gl/GLShaderSources.h"

#include <deque>
#include <string>

namespace engine {

namespace {

// The mesh program's uniform block (GLRenderBackend::SceneBlock has its layout).
constexpr const char* kSceneBlock = R"(// What a camera's draws share, sent once for them all.
layout(std140) uniform Scene {
    vec4 uLightDir;
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogParams;      // density, start, end, mode: 0 none, 1 linear, 2 exp, 3 exp2
    vec4 uWorldFogColor;
    vec4 uWorldFog;       // offset, density
    // The bent world (WorldBend.h does the same sums on the CPU).
    vec4 uViewPoint;      // w: 1 bends
    vec4 uConstantBend;   // sideways, upwards
    vec4 uSections[4];    // start, length, strength: two sideways, then two upwards
};
)";

// Joined puts the head first because #version must come before any other code. Locations 4 to 6
// must match the ones DrawInstanced sets up.
constexpr const char* kMeshVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Instanced draws: each instance's model matrix, its top three rows.
layout(location = 4) in vec4 aInstanceRow0;
layout(location = 5) in vec4 aInstanceRow1;
layout(location = 6) in vec4 aInstanceRow2;
uniform mat4 uModel;
uniform int uInstanced;
uniform mat4 uViewProjection;
)";

// Bending comes after the model matrix, so single, instanced and batched vertices bend alike.
// Instance rows go in as columns, hence the transpose. Sections 2 and 3 arrive already scaled by
// WorldBendOf; scaling here as well would apply it twice. Normals are not bent.
constexpr const char* kMeshVertexBody = R"(out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
float Bent(float k, float a, float b, float from, float z) {
    float lo = max(a, from);
    float hi = min(b, z);
    if (hi <= lo) return 0.0;
    return k * ((z - lo) * (z - lo) - (z - hi) * (z - hi)) * 0.5;
}
float SectionOffset(vec4 s, float from, float z) {
    float middle = s.x + s.y * 0.5;
    return Bent(s.z, s.x, middle, from, z) - Bent(s.z, middle, s.x + s.y, from, z);
}
vec3 BendWorld(vec3 w) {
    if (uViewPoint.w == 0.0) return w;
    float from = uViewPoint.z;
    float ahead = max(w.z - from, 0.0);
    float steady = ahead * ahead * 0.5;
    float x = uConstantBend.x * steady + SectionOffset(uSections[0], from, w.z) + SectionOffset(uSections[1], from, w.z);
    float y = uConstantBend.y * steady + SectionOffset(uSections[2], from, w.z) + SectionOffset(uSections[3], from, w.z);
    return w + vec3(x, y, 0.0);
}
void main() {
    mat4 model = uInstanced != 0 ? transpose(mat4(aInstanceRow0, aInstanceRow1, aInstanceRow2, vec4(0.0, 0.0, 0.0, 1.0))) : uModel;
    vec4 world = model * vec4(aPosition, 1.0);
    world.xyz = BendWorld(world.xyz);
    gl_Position = uViewProjection * world;
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vDepth = gl_Position.w;
}
)";

constexpr const char* kMeshFragmentHead = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
)";

// The world fog goes over the scene fog, and both leave alpha alone. f is the share of colour
// kept: linear fog from 10 to 50 at depth 20 gives (50 - 20) / 40 = 0.75. The 1e-4 avoids dividing
// by zero when start equals end.
constexpr const char* kMeshFragmentBody = R"(out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir.xyz), 0.0);
        c.rgb *= uAmbient.rgb + uLightColor.rgb * diffuse;
    }
    int fogMode = int(uFogParams.w);
    if (fogMode != 0) {
        float f = 1.0;
        if (fogMode == 1) f = clamp((uFogParams.z - vDepth) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (fogMode == 2) f = exp(-uFogParams.x * vDepth);
        else { float d = uFogParams.x * vDepth; f = exp(-d * d); }
        c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    float worldFog = 1.0 - exp(-uWorldFog.y * max(vDepth - uWorldFog.x, 0.0));
    c.rgb = mix(c.rgb, uWorldFogColor.rgb, worldFog);
    fragColor = c;
}
)";

const char* Joined(const char* head, const char* body) {
    // Held for the process: the sources are read whenever a context makes its programs.
    static std::deque<std::string> held;
    // A deque's emplace_back leaves earlier strings in place, so the first stage's pointer stays
    // good when the second is added; a vector could move them.
    return held.emplace_back(std::string(head) + kSceneBlock + body).c_str();
}

}  // namespace

// Filled in by a call at start-up, unlike the canvas literals, so another source file's static
// initialiser may still find null here.
const char* const GLShaderSources::kMeshVertex = Joined(kMeshVertexHead, kMeshVertexBody);
const char* const GLShaderSources::kMeshFragment = Joined(kMeshFragmentHead, kMeshFragmentBody);

// Pixels count up from the bottom: on an 800 by 600 screen, (400, 150) lands at (0, -0.5).
const char* const GLShaderSources::kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
}
)";

// A world-space canvas: positions in its plane, taken to the clip by its matrix and the camera's.
const char* const GLShaderSources::kUiWorldVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
    gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
}
)";

// The discard tests the texture's alpha before the vertex colour, so a transparent tint still
// writes its shape. 0.004 is just above 1/255, so 8-bit alphas 0 and 1 both go.
const char* const GLShaderSources::kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uTexture;
uniform sampler2D uAtlas;  // white, coverage in alpha
out vec4 fragColor;
void main() {
    vec4 t = vGlyph > 0.5 ? texture(uAtlas, vUv) : texture(uTexture, vUv);
    // Nothing to blend, and a mask's shape is where its texture is not clear.
    if (t.a < 0.004) discard;
    fragColor = t * vColor;
}
)";

}  // namespace engine
