#pragma once
// The GLSL 3.30 programs of the GL back end.
//   - mesh: model and view-projection matrices, colour times texture times vertex colour, lit by
//     one directional light and the ambient when asked, fogged linear, exponential or squared;
//     bent and fogged by the world's shader globals as WorldBend.h describes;
//   - canvas: screen-pixel positions, the batch's texture or (per vertex) the glyph atlas on unit 1;
//     a world-space canvas's vertex program takes its plane's positions through one matrix instead.
namespace engine {

struct GLShaderSources {
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    static const char* const kUiVertex;
    static const char* const kUiWorldVertex;
    static const char* const kUiFragment;
};

}  // namespace engine
