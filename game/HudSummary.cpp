/*
 * Finds the open game panel through the UI manager, reads the values its widgets show and prints
 * them as one line. Each step towards the panel may come up empty, and the summary then prints
 * nothing. The small readers take a widget reference each and answer a placeholder when the widget
 * is gone, so a single missing widget does not cost the whole line.
 */
#include "game/HudSummary.h"

#include <cstdio>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/views/GamePanel.h"
#include "ui/UIManagerImpl.h"
#include "ui/ScriptName.h"

namespace Brivo {

namespace {

std::string TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.Get();
    return t && !t->text().empty() ? t->text() : "-";
}

// -1 marks a missing image, which a reader can tell from an empty bar at 0.
float FillOf(const engine::Ref<engine::Image>& image) {
    const engine::Image* i = image.Get();
    return i ? i->fillAmount() : -1.0f;
}

int StarsLit(const engine::Ref<engine::RectTransform>& star) {
    const engine::RectTransform* row = star.Get();
    const engine::Transform* t = row ? row->transform() : nullptr;
    int lit = 0;
    for (std::size_t i = 0; t && i < t->childCount(); ++i)
        if (const engine::Transform* mark = t->GetChild(i)->GetChild(0))
            if (mark->gameObject()->activeSelf()) ++lit;
    return lit;
}

}  // namespace

void PrintHudSummary() {
    // Only a manager that exists, asked directly: the facade would set up again one whose set-up failed.
    const MorvaneUI::UIManagerImpl* manager = MorvaneUI::UIManagerImpl::Existing();
    if (!manager) return;
    // A dynamic_cast of null answers null, so a panel that is not there and one of another type
    // both leave hud null.
    const auto* hud =
        dynamic_cast<const Brivo::GamePanelMediator*>(manager->GetPanel(MorvaneUI::ScriptNameOf<Brivo::GamePanelMediator>()));
    const MorvaneUIExport::GamePanel* ui = hud ? hud->View() : nullptr;
    if (!ui) return;
    std::printf("brivo: hud coins %s fragments %s life %.3f chase %.4f stars %d\n", TextOf(ui->TxtCoinNumRichText).c_str(),
                TextOf(ui->TxtCharSkinFragmentNumRichText).c_str(), FillOf(ui->ImgHpItemShow), FillOf(ui->ImgChaseProgressImage),
                StarsLit(ui->Star));
}

}  // namespace Brivo
