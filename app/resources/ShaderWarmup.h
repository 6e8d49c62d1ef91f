#pragma once
// Makes the graphics driver prepare every shader variant the game uses before the menu shows: one
// triangle per shader and per listed keyword into a tiny off-screen texture, in slices of about
// 5 ms per frame so that the splash screen keeps moving. A slice is timed with the engine's
// stopwatch (the frame's real-time value stands still within a frame), and ends only after a whole
// draw. The list is authored data of the resource registry.
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

namespace Varnel {

class ShaderWarmup {
public:
    struct ShaderInfo {
        std::shared_ptr<engine::Shader> Shader;
        std::vector<std::string> Keywords;  // may be empty
    };

    static constexpr double kSliceSeconds = 0.005;

    std::vector<ShaderInfo> ShaderInfos;

    // The caller starts it and waits until it ends. The list is read as the routine goes, so it
    // must stay in place meanwhile.
    engine::Routine WarmupShaders();
    // One draw with one material; `keyWord` only names the variant in messages.
    static void WarmupShader(const std::shared_ptr<engine::RenderTexture>& renderTex,
                             const std::shared_ptr<engine::Material>& mat, const std::string* keyWord);
};

}  // namespace Varnel
