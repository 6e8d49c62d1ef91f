/*
 * Measures the frame rate and the render time side by side. Update counts frames and turns them
 * into a rate about once a second, while two camera callbacks time each render and average the
 * accepted samples over 60 of them. OnEnable hooks the callbacks to the camera on the same object,
 * and OnDisable unhooks them. Both paths wait for startDelay, which Update counts down, and both
 * close their windows only while autoReset is set.
 */
#include "core/logging/RenderTimeCollector.h"

#include <numeric>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Varnel {

engine::Ref<RenderTimeCollector> RenderTimeCollector::instance;

namespace {
constexpr int kRenderTimeWindow = 60;
}

RenderTimeCollector::RenderTimeCollector() {
    listFps.reserve(60);
    listRenderTime.reserve(60);
}

void RenderTimeCollector::Awake() {
    timeStartFrame = engine::Time::realtimeSinceStartup();
    instance = this;
    tryFilterBadResults = true;
    snapshotsToCapture = 60;
}

void RenderTimeCollector::OnEnable() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera_ = camera;
    preCullId_ = camera->onPreCull.Add([this](engine::Camera&) { OnPreCull(); });
    postRenderId_ = camera->onPostRender.Add([this](engine::Camera&) { EndOfFrame(); });
}

void RenderTimeCollector::OnDisable() {
    // The callbacks capture this, so they must be gone before the component is; the reference is
    // tested because the camera may not have been found.
    if (engine::Camera* camera = camera_.Get()) {
        camera->onPreCull.Remove(preCullId_);
        camera->onPostRender.Remove(postRenderId_);
    }
    camera_.Reset();
}

void RenderTimeCollector::reset(bool minTimeToo, bool clearLists) {
    framesRenderTime = 0;
    totalRenderTime = 0;
    if (minTimeToo) {
        // Starting values that the first sample replaces; a render of 200 ms or more leaves the
        // low at 200.
        renderTimeLowest = 200;
        renderTimeHigh = 0;
    }
    if (clearLists) {
        listFps.clear();
        listRenderTime.clear();
    }
}

void RenderTimeCollector::resetFPS() {
    framesFPS = 0;
    secondsFPS = 0;
}

void RenderTimeCollector::forceFPSCalc() { fps = static_cast<float>(framesFPS) / secondsFPS; }

float RenderTimeCollector::calculateAvg(const std::vector<float>& list) {
    // -1 means that there are no snapshots yet, and keeps the division below from a zero count.
    if (list.empty()) return -1;
    return std::accumulate(list.begin(), list.end(), 0.0f) / static_cast<float>(list.size());
}

void RenderTimeCollector::Update() {
    startDelay -= engine::Time::deltaTime();
    if (startDelay > 0) return;
    framesFPS += 1;
    secondsFPS += engine::Time::unscaledDeltaTime();
    if (secondsFPS >= 1 && autoReset) {
        // Divides by the time really elapsed, not by one second: 61 frames in 1.02 s give about
        // 59.8.
        fps = static_cast<float>(framesFPS) / secondsFPS;
        if (static_cast<std::int32_t>(listFps.size()) < snapshotsToCapture) {
            listFps.push_back(fps);
            // Kept as the game has always done it: the snapshot list never grows past one entry.
            if (listFps.size() > 1) listFps.clear();
        }
        framesFPS = 0;
        secondsFPS = 0;
    }
}

void RenderTimeCollector::OnPreCull() {
    FrameStartFlag = true;
    timeStartFrame = engine::Time::realtimeSinceStartup();
}

void RenderTimeCollector::EndOfFrame() {
    // Each start is used at most once: a post-render without a pre-cull since the last one gives
    // no sample.
    if (!FrameStartFlag) return;
    FrameStartFlag = false;
    if (startDelay > 0) return;
    const float r = (engine::Time::realtimeSinceStartup() - timeStartFrame) * 1000.0f;
    if (tryFilterBadResults && r < 1) return;
    if (r < renderTimeLowest) renderTimeLowest = r;
    if (r > renderTimeHigh) renderTimeHigh = r;
    framesRenderTime += 1;
    totalRenderTime += r;
    avgRenderTime = totalRenderTime / framesRenderTime;
    if (framesRenderTime >= kRenderTimeWindow && autoReset) {
        if (static_cast<std::int32_t>(listRenderTime.size()) < snapshotsToCapture) listRenderTime.push_back(avgRenderTime);
        framesRenderTime = 0;
        totalRenderTime = 0;
        renderTimeLowest = 200;
        renderTimeHigh = 0;
    }
}

}  // namespace Varnel
