#pragma once
// Cycles a label through a list of texts, one every Delay seconds of scaled time ("Loading.",
// "Loading..", ...). At most one change per frame, however long the frame.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace MorvaneUI {

class LoopRichText : public engine::Component {
public:
    engine::Ref<engine::Text> Target;
    std::vector<std::string> Texts;
    bool IsPlaying = false;
    float Delay = 0.5f;
    float PlayingTime = 0.0f;
    int LastIndex = 0;

    void Play();
    void Play(const std::vector<std::string>& texts, float delay);
    void BindTexts(const std::vector<std::string>& texts);
    void Stop() { IsPlaying = false; }

    void Awake() override;
    void Update() override;

    static void Register();

private:
    void Show(std::size_t index);
};

}  // namespace MorvaneUI
