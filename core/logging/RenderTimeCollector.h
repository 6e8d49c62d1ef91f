#pragma once
// Frame-rate and render-time counters of the rendering camera. The frame rate feeds the error-report
// metadata; the level manager resets the collector and holds measuring back (startDelay) while a run
// is set up. The render time is the real time between the camera's culling and the end of its
// rendering, so it needs a camera on the same object.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CameraNotice.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Varnel {

class RenderTimeCollector : public engine::Component {
public:
    float timeStartFrame = 0;
    float framesRenderTime = 0;
    float totalRenderTime = 0;  // ms
    std::int32_t framesFPS = 0;
    float secondsFPS = 0;
    static engine::Ref<RenderTimeCollector> instance;
    float avgRenderTime = 0;  // ms
    float renderTimeLowest = 200;
    float renderTimeHigh = 0;
    float fps = 0;
    bool autoReset = true;
    bool tryFilterBadResults = true;
    bool FrameStartFlag = false;
    std::int32_t snapshotsToCapture = 60;
    std::vector<float> listFps;
    std::vector<float> listRenderTime;
    float startDelay = 1;

    RenderTimeCollector();

    void reset(bool minTimeToo, bool clearLists);
    void resetFPS();
    void forceFPSCalc();
    void forceRendertimeCalc() {}
    float getAvgFps() const { return calculateAvg(listFps); }
    float getAvgRenderTime() const { return calculateAvg(listRenderTime); }
    static float calculateAvg(const std::vector<float>& list);

    // The camera's moments: before it culls, and after it has rendered.
    void OnPreCull();
    void EndOfFrame();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::CameraNotice::Id preCullId_ = 0;
    engine::CameraNotice::Id postRenderId_ = 0;
};

}  // namespace Varnel
