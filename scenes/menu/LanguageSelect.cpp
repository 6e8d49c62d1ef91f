/*
 * Fills the menu's language picker with one button per entry of the translation table and passes a
 * click on to the settings. Each button carries its list position as text, which comes back
 * through the registered click operation and is parsed there. List positions count from 0 and
 * loaded languages from 1, so both the click and the highlight add one. The highlight is worked
 * out from the loaded language, not from the last click.
 */
#include "scenes/menu/LanguageSelect.h"

#include <charconv>

#include "scenes/input/InputListener.h"
#include "scenes/input/InputListenerOperations.h"
#include "core/loc/Loc.h"
#include "core/logging/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFieldCodecs.h"
#include "playerdata/settings/SettingsBase.h"

namespace Brivo {

void LanguageSelect::Register() {
    engine::RegisterComponent<LanguageSelect>("LanguageSelect")
        .Field("SelectButtonsHolder", &LanguageSelect::SelectButtonsHolder)
        .Field("SelectButtonTempalte", &LanguageSelect::SelectButtonTempalte)
        .Custom(engine::uifields::Field<LanguageSelect>("SelectedImage", &LanguageSelect::SelectedImage))
        .Custom(engine::uifields::Field<LanguageSelect>("UnselectedImage", &LanguageSelect::UnselectedImage));
    using P = Varnel::Input::InputListenerOperations::ParamType;
    Varnel::Input::InputListenerOperations::Register(
        "LanguageSelect", "LanguageSelected", {P::String},
        [](engine::Component& component, const std::vector<Varnel::Input::InputListenerOperations::Argument>& args) {
            auto* picker = dynamic_cast<LanguageSelect*>(&component);
            if (!picker) return false;
            // A missing or non-string argument becomes an empty string, which LanguageSelected
            // rejects with a logged error.
            const std::string* arg = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            picker->LanguageSelected(arg ? *arg : std::string());
            return true;
        });
}

void LanguageSelect::Awake() {
    engine::Transform* holder = SelectButtonsHolder ? SelectButtonsHolder->transform() : nullptr;
    engine::RectTransform* templ = SelectButtonTempalte.Get();
    const Varnel::Loc* table = Varnel::Loc::instance.get();
    // Without the holder, the template or the table no buttons are made, but the highlight below
    // is still refreshed.
    if (holder && templ && table) {
        for (std::size_t i = 0; i < table->listLanguages.size(); ++i) {
            engine::SceneObject* button =
                engine::SceneObject::Instantiate(*templ->gameObject(), templ->transform()->position(), glm::quat(1, 0, 0, 0), holder);
            if (!button) continue;
            // The position travels as text because the operation is registered with a string
            // parameter; LanguageSelected turns it back into a number.
            if (auto* listener = button->GetComponent<Varnel::Input::InputListener>()) listener->SetArg1(std::to_string(i));
            engine::Transform* labelObject = button->transform()->GetChild(0);
            engine::Text* label = labelObject ? labelObject->gameObject()->GetComponent<engine::Text>() : nullptr;
            // If there are fewer native names than languages, the remaining buttons keep the
            // template's label.
            if (label && i < table->listLanguageNativeNames.size()) label->setText(table->listLanguageNativeNames[i]);
            button->SetActive(true);
        }
    }
    SetSelection();
}

void LanguageSelect::SetSelection() {
    engine::Transform* holder = SelectButtonsHolder ? SelectButtonsHolder->transform() : nullptr;
    if (!holder) return;
    // Without a table this is 0, which matches no child since they count from 1, so all buttons
    // show as unselected.
    const int loaded = Varnel::Loc::instance ? Varnel::Loc::instance->loadedLang : 0;
    // The highlight follows the child position, so the holder must hold nothing before the buttons.
    for (std::size_t p = 0; p < holder->childCount(); ++p) {
        engine::Image* image = holder->GetChild(p)->gameObject()->GetComponent<engine::Image>();
        if (image) image->setSprite(loaded == static_cast<int>(p) + 1 ? SelectedImage : UnselectedImage);
    }
}

void LanguageSelect::LanguageSelected(const std::string& arg) {
    int parsed = 0;
    const char* end = arg.data() + arg.size();
    const auto [rest, error] = std::from_chars(arg.data(), end, parsed);
    // The whole text must be a number: "3" gives language 4, while "3x" stops before the end and
    // is refused, as is a number too large for an int.
    if (arg.empty() || error != std::errc() || rest != end) {
        Varnel::Log::WriteError(this, "int.TryParse failed. Arg: " + arg);
        return;
    }
    const int index = parsed + 1;
    Varnel::Base::SettingsBase* settings = Varnel::Base::SettingsBase::_instance.Get();
    const int loaded = Varnel::Loc::instance ? Varnel::Loc::instance->loadedLang : 0;
    if (index != loaded) {
        if (settings)
            settings->langIndexChanged(index);
        else
            Varnel::Log::WriteError(this, "LanguageSelected without the settings: language " + std::to_string(index) + " not loaded");
    }
    // Reads the loaded language again, so when nothing was loaded the highlight stays on the old
    // button.
    SetSelection();
}

}  // namespace Brivo
