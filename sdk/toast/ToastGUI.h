#pragma once
// The toast overlay: a short message over everything else, for channels that draw none of their
// own. One toast at a time; a new one replaces the one showing and restarts the time. Time runs on
// unscaled frame time, so pause and slow motion do not stretch a toast. Drawing happens in the
// frame's Draw phase through the installed IToastPainter (ToastPainter.h).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Component.h"
#include "sdk/toast/ToastPainter.h"

namespace Pellon {

class ToastGUI : public engine::Component {
public:
    static constexpr const char* kObjectName = "PELLON_TOAST_GUI";
    static constexpr const char* kBackgroundName = "PellonLudraTool/PELLON_LUDRA_TOAST_BACKGROUND";
    static constexpr int kGuiDepth = 30000;
    static const std::vector<int> FontSizeOptions;

    static ToastGUI* Instance();
    static void SetPainter(std::shared_ptr<IToastPainter> painter);
    static IToastPainter* painter();

    void Init();
    void Build() {}
    // Shows content for duration seconds; answers the toast's id (1 for the first).
    int ShowToast(const std::string& content, float duration);

    void Update() override;
    void OnDestroy() override;
    // The immediate-mode GUI pass.
    void OnGUI();

    int PopUpID = 0;
    engine::ScreenRect RectBg;
    engine::ScreenRect RectLabel;
    std::string TextureBg;
    bool IsPlaying = false;
    float PlayingTime = 0.0f;
    float Duration = 0.0f;
    std::string TxtContent;

    ToastLabelStyle& LabelStyle();

private:
    void InitDrawRange(const std::string& text);
    glm::vec2 Measure(const std::string& text);

    std::unique_ptr<ToastLabelStyle> _labelStyle;
    engine::Loop::HandlerId drawHandler_ = 0;

    static inline std::mutex lock_;
    static inline engine::Ref<ToastGUI> instance_;
};

}  // namespace Pellon
