/*
 * Ties a text label to the translation table: content gives the element a text id, and refresh
 * writes the table's text for that id to the label on the same object. currentLang remembers the
 * language written last, so an unforced refresh can return early. OnEnable forces the write, while
 * Start writes only if the language has changed since. Without a label the setters leave the
 * display alone and the getters return defaults.
 */
#include "core/loc/LocalizationUIElement.h"

#include "core/tools/Tools.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/ui/Text.h"

namespace Varnel {

void LocalizationUIElement::Register() {
    // Content names the id ("txt_play") or gives its number.
    engine::ComponentField idField{
        "id",
        [](engine::Component& c, const nlohmann::json& j, const engine::FieldContext&) {
            auto& element = static_cast<LocalizationUIElement&>(c);
            if (j.is_number_integer()) {
                const auto value = j.get<std::int64_t>();
                if (value < 0 || value > static_cast<std::int64_t>(Loc::ID::LAST))
                    throw engine::ContentError("text id out of range: " + std::to_string(value));
                element.id = static_cast<Loc::ID>(value);
                return;
            }
            const std::string name = j.get<std::string>();
            const Loc::ID id = Loc::IdFromName(name);
            // IdFromName answers loc_none for unknown names too, so the literal name "loc_none" is
            // let through separately; without this check a misspelt id would pass as "no id".
            if (id == Loc::ID::loc_none && name != "loc_none") throw engine::ContentError("unknown text id \"" + name + "\"");
            element.id = id;
        },
        [](const engine::Component& c, const engine::FieldContext&) -> nlohmann::json {
            // Written as a name even if the content gave a number.
            return std::string(Loc::IdName(static_cast<const LocalizationUIElement&>(c).id));
        }};
    engine::RegisterComponent<LocalizationUIElement>("LocalizationUIElement")
        .Custom(std::move(idField))
        .Field("isANumber", &LocalizationUIElement::isANumber);
}

void LocalizationUIElement::Awake() { label_ = gameObject()->GetComponent<engine::Text>(); }

void LocalizationUIElement::OnEnable() { refresh(true); }

void LocalizationUIElement::Start() { refresh(false); }

engine::Text* LocalizationUIElement::Label() const {
    // label_ is filled in Awake. When it is empty the label is looked up anew on each call, and
    // the result is not stored, as this method is const.
    if (engine::Text* cached = label_.Get()) return cached;
    // A label added after creation is found all the same.
    return gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
}

void LocalizationUIElement::refresh(bool force) {
    const Loc* table = Loc::instance.get();
    // Leaves before currentLang is touched, so a later refresh, once a table with a loaded
    // language exists, still sees a difference and writes the text.
    if (!table) return;
    if (!force && table->loadedLang == currentLang) return;
    currentLang = table->loadedLang;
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
    // textString already holds the grouped form, so the comparison is with what the label would
    // show, and an unchanged value causes no write.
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
