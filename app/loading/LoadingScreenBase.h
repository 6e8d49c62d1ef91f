#pragma once
// The loading screen, reached through `_instance`, with three independent overlays:
// - the darkening canvas, a full-screen image whose colour fades between two colours at a
//   per-channel speed (the application root's fades around menu loads);
// - the transparent overlay, an input-blocking pulsing marker while a run waits for track blocks, a
//   site change or a teleport, reported once as an error when it stays up more than 5 s and 200 frames;
// - the stuck-load message, shown while at least one asynchronous asset load is reported stuck.
// A fade of zero seconds or less completes at once instead of dividing by zero.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "core/enums/LoadingScreenReason.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Varnel {

class AsyncABLoader;

class LoadingScreenBase : public engine::Component {
public:
    static engine::Ref<LoadingScreenBase> _instance;

    // Authored.
    engine::Ref<engine::SceneObject> LoadingCanvas;
    engine::Ref<engine::Image> darkenLerpImage;
    engine::Ref<engine::RectTransform> transparentLoadingScreen;
    // The stuck-load message; may be absent.
    engine::Ref<engine::SceneObject> errorMessageHolder;

    bool transparentLoadingScreenVisible = false;
    float transparentLoadingScreenTimeActivated = 0;
    float transparentLoadingScreenTimeLastDebug = 0;
    std::int32_t transparentLoadingScreenFrameActivated = 0;
    std::int32_t longLoadingScreenDebugged = 0;
    LoadingScreenReason loadingScreenReason = LoadingScreenReason::None;
    bool darkenLerpEnabled = false;
    bool darkenHideWhenDone = false;
    glm::vec4 darkenLerpColorFrom{0.0f};
    glm::vec4 darkenLerpColorTo{0.0f};
    glm::vec4 darkenLerpValuePerSecond{0.0f};
    std::int32_t asyncLoadsStuckCount = 0;

    void Awake() override { _instance = this; }
    void Update() override;

    // Appends the long-loading report.
    virtual void GetLongTransparentLoadingScreenDebug(std::string& sb);

    void ShowScreenDarkenImmediate(bool show, glm::vec4 color);
    void ShowScreenDarkenImmediate(bool show) { ShowScreenDarkenImmediate(show, {0, 0, 0, 1}); }
    bool LoadingScreenVisible() const;
    void LerpScreenDarken(float seconds, bool hideWhenDone, glm::vec4 colorFrom, glm::vec4 colorTo);
    void LerpScreenDarkenTransparentToBlack(float seconds, bool hideWhenDone) {
        LerpScreenDarken(seconds, hideWhenDone, {0, 0, 0, 0}, {0, 0, 0, 1});
    }
    void LerpScreenDarkenBlackToTransparent(float seconds, bool hideWhenDone) {
        LerpScreenDarken(seconds, hideWhenDone, {0, 0, 0, 1}, {0, 0, 0, 0});
    }
    void SetTransparentLoadingScreenVisible(bool visible, LoadingScreenReason reason);
    // True at most once per second of unscaled time.
    bool DebugLoadingScreen();

    void AsyncLoadStuck(const AsyncABLoader& loader);
    void StuckAsyncLoadFinished(const AsyncABLoader& loader);

    // One fade step of `dt` seconds (the per-frame step passes the root's unscaled frame time).
    void StepDarken(float dt);
    // The long-loading check at real time `now` and frame `frame`.
    void CheckLongLoading(float now, std::int32_t frame);

private:
    glm::vec4 ImageColor() const;
    void SetImageColor(glm::vec4 color);
    void SetCanvasActive(bool active);
};

}  // namespace Varnel
