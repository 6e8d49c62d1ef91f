#pragma once
// The toast overlay: a short message over everything else, for channels that draw none of their
// own, drawn in the engine's immediate-mode GUI pass. One toast at a time; a new one replaces the
// one showing and restarts the time. Time runs on unscaled frame time, so pause and slow motion do
// not stretch a toast. Measuring happens once per toast; each frame only adds time and draws.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/GuiStyle.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture2D;
}

namespace Pellon {

class ToastGUI : public engine::Component, public engine::GuiDrawer {
public:
    static constexpr const char* kObjectName = "PELLON_TOAST_GUI";
    static constexpr const char* kBackgroundName = "PellonLudraTool/PELLON_LUDRA_TOAST_BACKGROUND";
    static constexpr const char* kBackgroundKey = "PellonLudraTool/PELLON_LUDRA_TOAST_BACKGROUND.png";
    static constexpr int kGuiDepth = 30000;
    static const std::vector<int> FontSizeOptions;

    static ToastGUI* Instance();

    // Keeps the object across scene loads and loads the background (a toast without one is still
    // shown, with an error logged).
    void Init();
    void Build() {}
    // Shows content for duration seconds; answers the toast's id (1 for the first).
    int ShowToast(const std::string& content, float duration);

    void Update() override;
    void OnGUI() override;

    int PopUpID = 0;
    engine::Rect RectBg;
    engine::Rect RectLabel;
    std::shared_ptr<engine::Texture2D> TextureBg;
    bool IsPlaying = false;
    float PlayingTime = 0.0f;
    float Duration = 0.0f;
    std::string TxtContent;

    // Made on first use; the font size of the last toast stays on it.
    engine::GuiStyle& LabelStyle();

private:
    void InitDrawRange(const std::string& text);

    std::unique_ptr<engine::GuiStyle> _labelStyle;

    static inline std::mutex lock_;
    static inline engine::Ref<ToastGUI> instance_;
};

}  // namespace Pellon
