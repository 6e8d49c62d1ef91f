/*
 * Switches a pooled letter slot between its two canvas groups and writes the letter in either
 * state. The lit state is read back from the show group's alpha, while the letter itself is kept
 * in a member.
 */
#include "meta/hud/LetterItemMediator.h"

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void LetterItemMediator::UpdateUI(bool isShow, const std::string& letter) {
    CanvasGroupExtension::SetValid(imgLetterHideCanvasGroup.Get(), !isShow);
    CanvasGroupExtension::SetValid(imgGoldShowCanvasGroup.Get(), isShow);
    // Stored before the label is looked up, so Letter() answers even when there is no label to
    // write to.
    letter_ = letter;
    if (engine::Text* label = txtLetter.Get()) label->setText(letter);
}

bool LetterItemMediator::IsLit() const {
    const engine::CanvasGroup* shown = imgGoldShowCanvasGroup.Get();
    return shown && shown->alpha() >= 0.5f;
}

void LetterItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, imgLetterHideCanvasGroup, "ImgLetterHide");
    // Despite its name, this field takes the node ImgLetterShow, the lit half of the letter slot.
    hud::BindPart(*this, imgGoldShowCanvasGroup, "ImgLetterShow");
    hud::BindPart(*this, txtLetter, "TxtLetter");
}

void LetterItemMediator::Register() {
    engine::RegisterComponent<LetterItemMediator>("LetterItemMediator")
        .Field("imgLetterHideCanvasGroup", &LetterItemMediator::imgLetterHideCanvasGroup)
        .Field("imgGoldShowCanvasGroup", &LetterItemMediator::imgGoldShowCanvasGroup)
        .Field("txtLetter", &LetterItemMediator::txtLetter);
}

}  // namespace Brivo
