#pragma once
// The menu's language picker: one button per language of the translation table, made from a
// template when the picker is created (not rebuilt on a language change). A button's click listener
// calls LanguageSelected with its list index; the settings then load the language, store it as the
// device setting and refresh every shown text.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/SpriteInfo.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Brivo {

class LanguageSelect : public engine::Component {
public:
    // Serialised (authored in the scene).
    engine::Ref<engine::RectTransform> SelectButtonsHolder;
    // Carries a click listener and, as its first child, the label.
    engine::Ref<engine::RectTransform> SelectButtonTempalte;
    engine::SpriteInfo SelectedImage;
    engine::SpriteInfo UnselectedImage;

    // Also makes "LanguageSelect"/"LanguageSelected" reachable from click listeners.
    static void Register();

    void Awake() override;

    // `arg` is the list index (from 0) as decimal text; the language index is one more.
    void LanguageSelected(const std::string& arg);
    // The holder's child at position p shows SelectedImage when language p + 1 is loaded.
    void SetSelection();
};

}  // namespace Brivo
