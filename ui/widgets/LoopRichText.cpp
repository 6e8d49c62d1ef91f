#include "ui/widgets/LoopRichText.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace MorvaneUI {

void LoopRichText::Awake() {
    if (!Target) Target = GetComponent<engine::Text>();
}

void LoopRichText::Show(std::size_t index) {
    if (engine::Text* t = Target.Get()) t->setText(Texts[index]);
}

void LoopRichText::Play() {
    PlayingTime = 0.0f;
    LastIndex = 0;
    IsPlaying = true;
    if (!Texts.empty()) Show(0);
}

void LoopRichText::Play(const std::vector<std::string>& texts, float delay) {
    Texts = texts;
    Delay = delay;
    Play();
}

void LoopRichText::BindTexts(const std::vector<std::string>& texts) { Texts = texts; }

void LoopRichText::Update() {
    if (!IsPlaying || Texts.empty()) return;
    PlayingTime += engine::Time::deltaTime();
    // A delay of 0 or less would change every frame and leave a NaN remainder: hold the text.
    if (!(Delay > 0.0f) || PlayingTime <= Delay) return;
    ++LastIndex;
    PlayingTime = std::fmod(PlayingTime, Delay);
    Show(static_cast<std::size_t>(LastIndex) % Texts.size());
}

void LoopRichText::Register() {
    engine::RegisterComponent<LoopRichText>("LoopRichText")
        .Field("Target", &LoopRichText::Target)
        .Field("Texts", &LoopRichText::Texts)
        .Field("IsPlaying", &LoopRichText::IsPlaying)
        .Field("Delay", &LoopRichText::Delay);
}

}  // namespace MorvaneUI
