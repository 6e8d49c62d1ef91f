/*
 * Runs the loading screen's fade, pulsing overlay and stuck-load message, and gives the run an
 * adapter to reach the overlay. LerpScreenDarken only sets up a fade; Update then advances it
 * through StepDarken until the target is reached. Showing the overlay records the time and frame
 * that CheckLongLoading later measures from, and hiding it allows the next report. The stuck-load
 * message follows a counter that AsyncLoadStuck raises and StuckAsyncLoadFinished lowers.
 */
#include "app/loading/LoadingScreenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/context/RunLoadingScreen.h"

namespace Varnel {

engine::Ref<LoadingScreenBase> LoadingScreenBase::_instance;

// Without an image the fade's target is returned, so every gap in StepDarken is 0 and the fade
// ends on its first step instead of running on with nothing to show.
glm::vec4 LoadingScreenBase::ImageColor() const {
    const engine::Image* image = darkenLerpImage.Get();
    return image ? image->color() : darkenLerpColorTo;
}

void LoadingScreenBase::SetImageColor(glm::vec4 color) {
    if (engine::Image* image = darkenLerpImage.Get()) image->setColor(color);
}

void LoadingScreenBase::SetCanvasActive(bool active) {
    if (engine::SceneObject* canvas = LoadingCanvas.Get()) canvas->SetActive(active);
}

bool LoadingScreenBase::LoadingScreenVisible() const {
    const engine::SceneObject* canvas = LoadingCanvas.Get();
    return canvas && canvas->activeSelf();
}

void LoadingScreenBase::ShowScreenDarkenImmediate(bool show, glm::vec4 color) {
    SetImageColor(color);
    SetCanvasActive(show);
    // Stops a running fade, which would otherwise overwrite this colour on the next Update.
    darkenLerpEnabled = false;
}

void LoadingScreenBase::LerpScreenDarken(float seconds, bool hideWhenDone, glm::vec4 colorFrom, glm::vec4 colorTo) {
    engine::Log::Info(std::string("过渡----hideWhenDone  ") + (hideWhenDone ? "True" : "False"));
    // No time at all: the first step takes the target (a speed of 1/0 would be infinite or NaN).
    for (int c = 0; c < 4; ++c)
        darkenLerpValuePerSecond[c] =
            seconds > 0 ? std::fabs(colorTo[c] - colorFrom[c]) / seconds : std::numeric_limits<float>::infinity();
    darkenLerpColorFrom = colorFrom;
    darkenLerpColorTo = colorTo;
    darkenHideWhenDone = hideWhenDone;
    // The start colour is applied only when nothing is showing. A fade begun over a visible canvas
    // continues from the current colour at the new speed: black to transparent in 2 s moves alpha
    // by 0.5 per second, so from an alpha of 0.4 it takes only 0.8 s.
    if (!darkenLerpEnabled && !LoadingScreenVisible()) {
        SetImageColor(colorFrom);
        SetCanvasActive(true);
    }
    darkenLerpEnabled = true;
    // Stepping here rather than in the next Update puts the canvas in its final state before the
    // call returns.
    if (seconds <= 0) StepDarken(0);
}

void LoadingScreenBase::StepDarken(float dt) {
    if (!darkenLerpEnabled) return;
    glm::vec4 color = ImageColor();
    float distance = 0;
    for (int c = 0; c < 4; ++c) {
        const float gap = darkenLerpColorTo[c] - color[c];
        // With a speed of 0.5 per second and a dt of 0.1 the step is 0.05: a gap of 0.2 shrinks to
        // 0.15, while a gap of 0.04 is closed exactly, so a channel never overshoots.
        const float step = darkenLerpValuePerSecond[c] * dt;
        // An infinite speed with dt 0 gives NaN steps: the gap test below takes the target first.
        if (std::isinf(darkenLerpValuePerSecond[c]) || std::fabs(gap) <= step)
            color[c] = darkenLerpColorTo[c];
        else
            color[c] += gap > 0 ? step : -step;
        const float left = darkenLerpColorTo[c] - color[c];
        distance += left * left;
    }
    // This is a squared distance, so the fade also ends when a single channel is within about 0.03
    // of its target (0.03 * 0.03 = 0.0009); the exact target colour is then set.
    if (distance < 0.001f) {
        color = darkenLerpColorTo;
        darkenLerpEnabled = false;
        if (darkenHideWhenDone) SetCanvasActive(false);
    }
    SetImageColor(color);
}

// Showing restarts the clock and the frame count even if the overlay is already up. Only hiding
// clears longLoadingScreenDebugged, so there is at most one long-loading report until the overlay
// is next hidden.
void LoadingScreenBase::SetTransparentLoadingScreenVisible(bool visible, LoadingScreenReason reason) {
    if (visible) {
        loadingScreenReason = reason;
        transparentLoadingScreenTimeActivated = engine::Time::unscaledTime();
        transparentLoadingScreenTimeLastDebug = transparentLoadingScreenTimeActivated;
        transparentLoadingScreenFrameActivated = Log::FrameCount.load();
    } else {
        longLoadingScreenDebugged = 0;
        loadingScreenReason = reason;
    }
    // Kept apart from the overlay object, so the long-loading check in Update still runs when no
    // overlay is assigned.
    transparentLoadingScreenVisible = visible;
    if (engine::RectTransform* overlay = transparentLoadingScreen.Get()) overlay->gameObject()->SetActive(visible);
}

// A true result also restarts the one-second wait, so callers share the limit: if one gets true,
// another asking in the same frame gets false.
bool LoadingScreenBase::DebugLoadingScreen() {
    const float now = engine::Time::unscaledTime();
    if (now - transparentLoadingScreenTimeLastDebug < 1.0f) return false;
    transparentLoadingScreenTimeLastDebug = now;
    return true;
}

void LoadingScreenBase::GetLongTransparentLoadingScreenDebug(std::string& sb) {
    sb += "Long loading screen ";
    sb += ToString(loadingScreenReason);
}

void LoadingScreenBase::CheckLongLoading(float now, std::int32_t frame) {
    if (longLoadingScreenDebugged != 0) return;
    // Both limits must be passed: 6 s spent over only 150 frames is not reported yet, so a few
    // very long frames are not enough.
    if (frame - transparentLoadingScreenFrameActivated <= 200) return;
    if (now - transparentLoadingScreenTimeActivated <= 5.0f) return;
    longLoadingScreenDebugged = 1;
    // The buffer is shared through MainBase and has to be cleared before use. The virtual call
    // below lets a subclass append to the same text.
    std::string& sb = MainBase::StringBuilder;
    sb.clear();
    GetLongTransparentLoadingScreenDebug(sb);
    Log::WriteError(sb);
}

void LoadingScreenBase::Update() {
    if (transparentLoadingScreenVisible) {
        const float t = engine::Time::realtimeSinceStartup();
        if (engine::RectTransform* overlay = transparentLoadingScreen.Get()) {
            // The fmod keeps the sine's argument between 0 and pi, so the scale never falls below
            // 1. It pulses twice a second: at t = 0.25 the sine is 1 and the scale 1.15, at t =
            // 0.5 it is back to 1.
            const float s = 1.0f + 0.15f * std::sin(std::fmod(t * 2.0f * std::numbers::pi_v<float>, std::numbers::pi_v<float>));
            overlay->gameObject()->transform()->setLocalScale({s, s, 1.0f});
        }
        CheckLongLoading(t, Log::FrameCount.load());
    }
    // The frame time is capped at 1 s, so one very long frame advances the fade by no more than a
    // second's worth.
    if (darkenLerpEnabled) StepDarken(std::min(MainBase::unscaledDeltaTime, 1.0f));
}

void LoadingScreenBase::AsyncLoadStuck(const AsyncABLoader&) {
    // Only the step from 0 to 1 shows the message; further stuck loads just raise the count.
    if (asyncLoadsStuckCount <= 0) {
        asyncLoadsStuckCount = 0;
        if (engine::SceneObject* message = errorMessageHolder.Get(); message && !message->activeSelf())
            message->SetActive(true);
    }
    ++asyncLoadsStuckCount;
}

void LoadingScreenBase::StuckAsyncLoadFinished(const AsyncABLoader&) {
    const std::int32_t before = asyncLoadsStuckCount--;
    // The last stuck load hides the message. A finish without a matching report would take the
    // count to -1, so it is set back to 0.
    if (before <= 1) {
        asyncLoadsStuckCount = 0;
        if (engine::SceneObject* message = errorMessageHolder.Get(); message && message->activeSelf())
            message->SetActive(false);
    }
}

}  // namespace Varnel

namespace Varnel {

namespace {

// The loading screen as the run reaches it: every request goes to the screen in place when it is
// made, and is dropped without one. This library gives it to the run as it loads.
class ScreenRunLoadingScreen final : public Brivo::RunLoadingScreen {
public:
    bool HasLoadingScreen() const override { return LoadingScreenBase::_instance.Get() != nullptr; }
    bool TransparentLoadingScreenVisible() const override {
        const LoadingScreenBase* screen = LoadingScreenBase::_instance.Get();
        return screen && screen->transparentLoadingScreenVisible;
    }
    void SetTransparentLoadingScreenVisible(bool visible, LoadingScreenReason reason) override {
        if (LoadingScreenBase* screen = LoadingScreenBase::_instance.Get()) screen->SetTransparentLoadingScreenVisible(visible, reason);
    }
};

ScreenRunLoadingScreen gRunLoadingScreen;
// The initializer exists for its side effect: the comma expression hands over the adapter and
// yields true. It must stay below gRunLoadingScreen, because objects in one source file are
// initialized in order of definition.
[[maybe_unused]] const bool kRunLoadingScreenGiven = (Brivo::RunLoadingScreen::Give(&gRunLoadingScreen), true);

}  // namespace

}  // namespace Varnel
