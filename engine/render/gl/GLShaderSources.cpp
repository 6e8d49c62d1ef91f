#include "engine/render/gl/GLShaderSources.h"

namespace engine {

const char* const GLShaderSources::kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vDepth = gl_Position.w;
}
)";

const char* const GLShaderSources::kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform vec4 uFogColor;
uniform vec3 uFogParams; // density, start, end
uniform int uFogMode;    // 0 none, 1 linear, 2 exp, 3 exp2
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFogMode != 0) {
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.z - vDepth) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * vDepth);
        else { float d = uFogParams.x * vDepth; f = exp(-d * d); }
        c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    fragColor = c;
}
)";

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
