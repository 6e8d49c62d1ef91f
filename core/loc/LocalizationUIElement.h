#pragma once
// Shows one translated text on its object's label and re-reads it when the loaded language changes
// (on its first frame, whenever it is enabled, and when the settings change the language).
// The canvas label (engine::Text, which understands rich-text markup) is the one text component the
// engine has; it is the component written here.
#include <string>

#include "core/loc/Loc.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/core/Rect.h"

namespace engine {
class Text;
}

namespace Varnel {

class LocalizationUIElement : public engine::Component {
public:
    Loc::ID id = Loc::ID::loc_none;
    int currentLang = 0;  // the language shown last
    bool isANumber = false;
    std::string textString;

    static void Register();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Re-reads the text when the loaded language differs from the one shown, or always when forced.
    // Id loc_none keeps the label's own text.
    virtual void refresh(bool force);
    void refresh() { refresh(false); }

    // The label's text; empty without a label.
    std::string text() const;
    // Stores the value (digit-grouped when isANumber) and writes it to the label when it differs.
    void setText(const std::string& value);
    void SetText(const std::string& value) { setText(value); }

    int fontSize() const;
    void setFontSize(int size);
    engine::TextAnchor alignment() const;
    void setAlignment(engine::TextAnchor value);

private:
    engine::Text* Label() const;

    engine::Ref<engine::Text> label_;
};

}  // namespace Varnel
