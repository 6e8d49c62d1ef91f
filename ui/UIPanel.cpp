/*
 * Runs a panel's open and close sequences and shows or hides its root through the canvas group,
 * leaving the scene object's active state alone.
 */
#include "ui/UIPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIManger.h"

namespace MorvaneUI {

void UIPanel::Attach(UIObject* view) {
    engine::SceneObject* root = view->gameObject();
    engine::CanvasGroup* group = root->GetComponent<engine::CanvasGroup>();
    rootView_ = group ? group : root->AddComponent<engine::CanvasGroup>();
    UIComponent::Attach(view);
}

void UIPanel::Open(std::any data) {
    if (IsVisible) return;
    DataOpen = std::move(data);
    // Set before the hooks, so a hook that calls Open again returns at once, while one that calls
    // Close runs the whole closing sequence before the remaining show hooks.
    IsVisible = true;
    BeforeShow();
    UpdateStaticLocalizeInfo();
    OnShowing();
    AfterShow();
    OnShowDone();
}

void UIPanel::Close(std::any data) {
    if (!IsVisible) return;
    DataClose = std::move(data);
    IsVisible = false;
    BeforeHide();
    OnHiding();
    AfterHide();
    OnHideDone();
}

void UIPanel::UpdateStaticLocalizeInfo() {
    if (!TriggerLanguage) return;
    LoadStaticLocalizeInfo();
    // Cleared last: if loading throws, the texts stay marked for the next update.
    TriggerLanguage = false;
}

void UIPanel::Destroy() { UIManger::DestroyPanel(PanelScript); }

void UIPanel::OnBtnClick(engine::Button*) {}

void UIPanel::OnShowing() {
    if (engine::CanvasGroup* group = RootView()) {
        group->setAlpha(1.0f);
        group->setBlocksRaycasts(true);
    }
}

void UIPanel::OnHiding() { detail::HidePanelRoot(RootView()); }

}  // namespace MorvaneUI
