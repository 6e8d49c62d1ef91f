#include "sdk/toast/ToastGUI.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Pellon {

const std::vector<int> ToastGUI::FontSizeOptions = {118, 102, 96, 80, 64, 48, 32, 24};

ToastGUI* ToastGUI::Instance() {
    if (auto* present = instance_.Get()) return present;
    std::lock_guard lock(lock_);
    if (auto* present = instance_.Get()) return present;
    auto* toast = engine::SceneObject::Create(kObjectName)->AddComponent<ToastGUI>();
    instance_ = toast;
    toast->Init();
    return toast;
}

void ToastGUI::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    engine::AssetStore::RegisterBuiltin(kBackgroundName, kBackgroundKey);
    std::string error;
    TextureBg = engine::AssetStore::LoadBuiltin<engine::Texture2D>(kBackgroundName, &error);
    if (!TextureBg) engine::Log::Error("[ToastGUI] no toast background (" + error + "); toasts show without one");
}

engine::GuiStyle& ToastGUI::LabelStyle() {
    if (!_labelStyle) {
        _labelStyle = std::make_unique<engine::GuiStyle>();
        engine::GuiStyle& s = *_labelStyle;
        s.richText = true;
        s.border = s.padding = s.margin = engine::RectOffset{2, 2, 2, 2};
        s.alignment = engine::TextAnchor::MiddleCenter;
        s.normal.textColor = engine::Colors::kWhite;
    }
    return *_labelStyle;
}

void ToastGUI::InitDrawRange(const std::string& text) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float w = 0.8f * screenWidth;
    const float bgWidth = w < 600.0f ? 600.0f : std::min(w, 1920.0f);

    glm::vec2 size{0.0f};
    for (int fontSize : FontSizeOptions) {
        LabelStyle().fontSize = fontSize;
        size = LabelStyle().CalcSize(text);
        if (size.x < 0.8f * bgWidth) break;
    }
    const float bgHeight = size.y + 44.0f;
    const float cx = screenWidth / 2.0f, cy = screenHeight / 2.0f;
    RectBg = {cx - bgWidth / 2.0f, cy - bgHeight / 2.0f, bgWidth, bgHeight};
    RectLabel = {cx - size.x / 2.0f, cy - size.y / 2.0f, size.x, size.y};
}

int ToastGUI::ShowToast(const std::string& content, float duration) {
    TxtContent = content;
    InitDrawRange(TxtContent);
    IsPlaying = true;
    PlayingTime = 0.0f;
    Duration = duration;
    PopUpID += 1;
    return PopUpID;
}

void ToastGUI::Update() {
    if (!IsPlaying) return;
    PlayingTime += engine::Time::unscaledDeltaTime();
    if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::OnGUI() {
    if (!IsPlaying) return;
    const int depth = engine::Gui::depth();
    engine::Gui::setDepth(kGuiDepth);
    if (TextureBg) engine::Gui::DrawTexture(RectBg, TextureBg);
    engine::Gui::Label(RectLabel, TxtContent, LabelStyle());
    engine::Gui::setDepth(depth);
}

}  // namespace Pellon
