/*
 * Builds the dot's view once and then switches its marks and level number whenever the main panel
 * redraws its progress.
 */
#include "meta/panels/LevelProgressItemMediator.h"

#include <exception>
#include <string>

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "meta/views/LevelProgressItem.h"

namespace Brivo {

// Defined here because the header only forward-declares the view, and unique_ptr needs the
// complete type to delete it.
LevelProgressItemMediator::LevelProgressItemMediator() = default;
LevelProgressItemMediator::~LevelProgressItemMediator() = default;

void LevelProgressItemMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("LevelProgressItem: no node list on the dot's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LevelProgressItem: ") + e.what());
        // Dropping the view makes UpdateUI do nothing from here on, so a faulty template costs one
        // dot and not the panel.
        _ui.reset();
    }
}

void LevelProgressItemMediator::UpdateUI(bool isCurrentLevel, bool isFinishLevel, int currentLevel) {
    if (!_ui) return;
    CanvasGroupExtension::SetValid(_ui->ImgUnlockCanvasGroup.Get(), isCurrentLevel);
    CanvasGroupExtension::SetValid(_ui->ImgCompleteCanvasGroup.Get(), isFinishLevel);
    // The number gives way to the completed mark, so the two never show together.
    CanvasGroupExtension::SetValid(_ui->TxtLvCanvasGroup.Get(), !isFinishLevel);
    if (engine::Text* text = _ui->TxtLvRichText.Get()) text->setText(std::to_string(currentLevel));
}

}  // namespace Brivo
