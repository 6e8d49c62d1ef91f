/*
 * Binds a text id to the label on the same object and rewrites the label when the loaded language
 * differs from the one shown last. Enabling and starting the component both lead to refresh, which
 * reads the shared Loc table. The accessors pass through to the label and tolerate its absence.
 */
#include "app/LocalizationUIElement.h"

#include "app/Tools.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Varnel {

void LocalizationUIElement::Register() {
    engine::RegisterComponent<LocalizationUIElement>("LocalizationUIElement")
        .Field("id", &LocalizationUIElement::id)
        .Field("isANumber", &LocalizationUIElement::isANumber);
}

void LocalizationUIElement::Awake() { label_ = gameObject()->GetComponent<engine::Text>(); }

// Forced, because the label must be written even when the language number has not changed since
// the last refresh.
void LocalizationUIElement::OnEnable() { refresh(true); }

// Not forced: it does work only if the language differs from the one shown, for instance when no
// table existed yet at OnEnable.
void LocalizationUIElement::Start() { refresh(false); }

engine::Text* LocalizationUIElement::Label() const {
    if (engine::Text* cached = label_.Get()) return cached;
    // A label added after creation is found all the same.
    return gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
}

void LocalizationUIElement::refresh(bool force) {
    const Loc* table = Loc::instance.get();
    if (!table) return;
    if (!force && table->loadedLang == currentLang) return;
    // Recorded even when no label is found, so a label added later is filled by a forced refresh
    // or a language change.
    currentLang = table->loadedLang;
    // With loc_none there is no translation to fetch, so the label gets its own current text back.
    const std::string value = id == Loc::ID::loc_none ? text() : Loc::getString(id);
    if (engine::Text* label = Label()) label->setText(value);
}

std::string LocalizationUIElement::text() const {
    const engine::Text* label = Label();
    return label ? label->text() : std::string{};
}

void LocalizationUIElement::setText(const std::string& value) {
    textString = isANumber ? Tools::addNumberSpacing(value) : value;
    engine::Text* label = Label();
    // An equal text is not set again; textString holds the value after number spacing, so the
    // comparison is with what is really shown.
    if (label && label->text() != textString) label->setText(textString);
}

int LocalizationUIElement::fontSize() const {
    const engine::Text* label = Label();
    return label ? label->fontSize() : 0;
}

void LocalizationUIElement::setFontSize(int size) {
    if (engine::Text* label = Label()) label->setFontSize(size);
}

engine::TextAnchor LocalizationUIElement::alignment() const {
    const engine::Text* label = Label();
    return label ? label->alignment() : engine::TextAnchor::MiddleLeft;
}

void LocalizationUIElement::setAlignment(engine::TextAnchor value) {
    if (engine::Text* label = Label()) label->setAlignment(value);
}

}  // namespace Varnel
