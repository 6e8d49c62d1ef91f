/*
 * Counts frames against the wall clock and draws the resulting rate as a label. Instance creates
 * the component and runs Init, which sizes the label through Rebuild; after that Update refreshes
 * the number and OnGUI draws whatever was counted last.
 */
#include "framework/utils/FPSRenderer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/input/Screen.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiStyle.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace MorvaneUtils {

FPSRenderer* FPSRenderer::Instance() {
    if (FPSRenderer* present = _instance.Get()) return present;
    std::lock_guard lock(_lock);
    if (FPSRenderer* present = _instance.Get()) return present;
    engine::SceneObject* object = engine::SceneObject::Create("FPSRenderer");
    FPSRenderer* created = object->AddComponent<FPSRenderer>();
    _instance = created;
    created->Init();
    return created;
}

void FPSRenderer::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    Rebuild();
}

// The label is sized from the screen only here, so a later change of resolution shows after
// another call. It also restarts the count, while FrameNum keeps the old rate until the next
// update.
void FPSRenderer::Rebuild() {
    _style = LabelStyle{{0.0f, 1.0f, 0.0f, 1.0f}, 0};
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A 1080 by 1920 portrait screen gives 1920 * 0.03 = 57.6, within the clamp, and a font size
    // of 58.
    float h = static_cast<float>(height) * (width < height ? 0.03f : 0.05f);
    h = std::clamp(h, static_cast<float>(FONT_MIN_SIZE), static_cast<float>(FONT_MAX_SIZE));
    _rect = ScreenRect{20.0f, 10.0f, static_cast<float>(width), h};
    _style.fontSize = static_cast<int>(std::ceil(h));
    LastFrameTime = engine::Time::UtcNowSeconds();
    FrameCounter = 0;
}

void FPSRenderer::Update() {
    ++FrameCounter;
    const double now = engine::Time::UtcNowSeconds();
    const double elapsed = now - LastFrameTime;
    if (elapsed > Delay) {
        LastFrameTime = now;
        // Divides by the time really passed, not by Delay: 61 frames in 1.01 s are 60.4, shown as
        // 61.
        FrameNum = static_cast<int>(std::ceil(FrameCounter / elapsed));
        FrameCounter = 0;
    }
}

void FPSRenderer::OnGUI() {
    engine::GuiStyle style;
    style.fontSize = _style.fontSize;
    style.normal.textColor = engine::Color{_style.color[0], _style.color[1], _style.color[2], _style.color[3]};
    engine::Gui::Label(engine::Rect{_rect.x, _rect.y, _rect.width, _rect.height}, LabelText(), style);
}

std::string FPSRenderer::LabelText() const { return fmt::format("FPS {0}", FrameNum); }

}  // namespace MorvaneUtils
