#pragma once
// An on-screen frame-rate counter: the scene object "FPSRenderer", made on first request (under a
// lock, checked again inside it) and kept across scene loads. The rate is counted once more than
// `Delay` seconds of wall-clock time have passed. It draws LabelText in _rect with _style in the
// engine's immediate-mode GUI pass.
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/GuiDrawer.h"
#include "engine/scene/Component.h"

namespace MorvaneUtils {

class FPSRenderer : public engine::Component, public engine::GuiDrawer {
public:
    static constexpr int FONT_MIN_SIZE = 24;
    static constexpr int FONT_MAX_SIZE = 160;

    struct LabelStyle {
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        int fontSize = 0;
    };
    struct ScreenRect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    static FPSRenderer* Instance();
    void Init();
    void Rebuild();
    void Build() {}
    void Update() override;
    void OnGUI() override;
    // "FPS " + the rate last counted.
    std::string LabelText() const;

    double LastFrameTime = 0.0;  // wall-clock seconds of the last rate update
    int FrameCounter = 0;
    float Delay = 1.0f;
    int FrameNum = 0;
    LabelStyle _style;
    ScreenRect _rect;

private:
    static inline engine::Ref<FPSRenderer> _instance;
    static inline std::mutex _lock;
};

}  // namespace MorvaneUtils
