/*
 * Keeps a text component in step with the current language: Awake stores the authored caption,
 * OnEnable subscribes and refreshes, OnDisable unsubscribes. Refresh falls back to the stored
 * caption, so Awake has to read it before the first Refresh overwrites the text.
 */
#include "meta/ui/LocalizedLabel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localize.h"
#include "framework/timer/TimerCallback.h"

namespace Brivo {

void LocalizedLabel::Awake() {
    if (engine::Text* text = GetComponent<engine::Text>()) authored_ = text->text();
}

void LocalizedLabel::OnEnable() {
    MorvaneLocalize::Localize::OnLanguageChanged.Add(MorvaneUtils::TimerCallback(this, &LocalizedLabel::Refresh));
    // The language may have changed while the label was disabled and got no notice.
    Refresh();
}

void LocalizedLabel::OnDisable() {
    // This is a newly built callback, so it has to name the same object and method as the one
    // added in OnEnable.
    MorvaneLocalize::Localize::OnLanguageChanged.Remove(MorvaneUtils::TimerCallback(this, &LocalizedLabel::Refresh));
}

void LocalizedLabel::Refresh() {
    engine::Text* text = GetComponent<engine::Text>();
    // With an empty Key the text stays as it is and nothing is logged.
    if (!text || Key.empty()) return;
    std::string localized;
    std::string problem;
    try {
        localized = MorvaneLocalize::Localize::Get(Key);
        if (localized == MorvaneLocalize::LocalizeImpl::kUnknown) problem = "no such key";
        else if (localized.empty()) problem = "empty text";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        text->setText(std::move(localized));
        return;
    }
    // The authored caption stays readable, also after a language that had the text.
    text->setText(authored_);
    // The flag is not reset, so a label that fails again later, even for another reason, stays
    // quiet.
    if (reported_) return;
    reported_ = true;
    engine::Log::Warning("LocalizedLabel \"" + Key + "\" on " + gameObject()->name() + ": " + problem +
                         ", keeping the caption");
}

void LocalizedLabel::Register() { engine::RegisterComponent<LocalizedLabel>("LocalizedLabel").Field("Key", &LocalizedLabel::Key); }

}  // namespace Brivo
