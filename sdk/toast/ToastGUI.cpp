/*
 * Lays out, times and draws a single toast. ShowToast stores the text, picks the font size and
 * both rectangles once, then starts the clock; Update stops it when the time is up, and OnGUI,
 * called from the Draw phase handler that Init registers, paints while IsPlaying holds. The
 * painter is shared and may be missing: measuring then falls back on the estimate and drawing is
 * skipped.
 */
#include "sdk/toast/ToastGUI.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Pellon {
namespace {
// A function-local static is built on the first call, so SetPainter works even during the start-up
// of other static objects.
std::shared_ptr<IToastPainter>& Painter() {
    static std::shared_ptr<IToastPainter> painter;
    return painter;
}

// Length of the UTF-8 sequence led by c (a stray byte counts as one).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

bool IsFullWidth(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}
}  // namespace

const std::vector<int> ToastGUI::FontSizeOptions = {118, 102, 96, 80, 64, 48, 32, 24};

glm::vec2 EstimateLabelSize(const std::string& text, const ToastLabelStyle& style) {
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Clipped to the bytes left, so text cut inside a character is not read past its end.
        const std::size_t n = std::min(SequenceLength(lead), text.size() - i);
        // The shift keeps only the lead byte's payload bits. For the bytes E4 B8 AD, n is 3: E4 &
        // 0F gives 4, then the loop adds six bits per byte, giving 138 and 4E2D in hex, a
        // full-width character.
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += static_cast<float>(style.fontSize) * (IsFullWidth(cp) ? 1.0f : 0.55f);
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, line);
    const float pad = static_cast<float>(2 * style.padding);
    return {widest + pad, static_cast<float>(lines) * 1.2f * static_cast<float>(style.fontSize) + pad};
}

ToastGUI* ToastGUI::Instance() {
    if (auto* present = instance_.Get()) return present;
    std::lock_guard lock(lock_);
    if (auto* present = instance_.Get()) return present;
    auto* toast = engine::SceneObject::Create(kObjectName)->AddComponent<ToastGUI>();
    instance_ = toast;
    toast->Init();
    return toast;
}

void ToastGUI::SetPainter(std::shared_ptr<IToastPainter> painter) { Painter() = std::move(painter); }
IToastPainter* ToastGUI::painter() { return Painter().get(); }

void ToastGUI::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    // The texture is named here and resolved by the painter that draws it.
    TextureBg = kBackgroundName;
    // Instance already calls Init; the guard keeps a second call from drawing the toast twice per
    // frame.
    if (!drawHandler_) {
        engine::Ref<ToastGUI> self = this;
        drawHandler_ = engine::Loop::AddPhaseHandler(engine::FramePhase::Draw, [self] {
            if (ToastGUI* toast = self.Get(); toast && toast->isActiveAndEnabled()) toast->OnGUI();
        });
    }
}

void ToastGUI::OnDestroy() {
    if (drawHandler_) engine::Loop::RemovePhaseHandler(drawHandler_);
    drawHandler_ = 0;
}

ToastLabelStyle& ToastGUI::LabelStyle() {
    if (!_labelStyle) _labelStyle = std::make_unique<ToastLabelStyle>();
    return *_labelStyle;
}

glm::vec2 ToastGUI::Measure(const std::string& text) {
    if (IToastPainter* p = painter()) return p->CalcSize(text, LabelStyle());
    return EstimateLabelSize(text, LabelStyle());
}

void ToastGUI::InitDrawRange(const std::string& text) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float w = 0.8f * screenWidth;
    const float bgWidth = w < 600.0f ? 600.0f : std::min(w, 1920.0f);

    glm::vec2 size{0.0f};
    for (int fontSize : FontSizeOptions) {
        LabelStyle().fontSize = fontSize;
        size = Measure(text);
        // Sizes run from large to small, so the first fit is the largest. With the estimate, ten
        // full-width characters on a screen 1280 pixels wide must stay under 819.2: 96 gives 964,
        // 80 gives 804 and is taken. If none fits, the last size, 24, remains.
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
    IToastPainter* p = painter();
    if (!IsPlaying || !p) return;
    // The painter's depth is put back afterwards, so whatever it draws next is not raised to the
    // toast's level.
    const int depth = p->depth();
    p->setDepth(kGuiDepth);
    p->DrawTexture(RectBg, TextureBg);
    p->Label(RectLabel, TxtContent, LabelStyle());
    p->setDepth(depth);
}

}  // namespace Pellon
