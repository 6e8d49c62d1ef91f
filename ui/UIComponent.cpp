/*
 * Ties a component's view, visibility and event subscriptions to its scene object. The event group
 * starts in Attach and ends in OnDestroy at the latest.
 */
#include "ui/UIComponent.h"

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace MorvaneUI {

void UIComponent::Attach(UIObject* view) {
    // The view and the event group are in place before OnInitialize, so a subclass can already use
    // ViewObject and switch its events there.
    viewObject_ = view;
    eventOperation_.Register(*this);
    OnInitialize();
}

void UIComponent::UpdateContent(int, const std::any&) {}

bool UIComponent::IsVisible() const { return gameObject() && gameObject()->activeSelf(); }

void UIComponent::SetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

void UIComponent::OnUpdatePosition(float, glm::vec3 localPosition, UIScrollView*) {
    transform()->setLocalPosition(localPosition);
}

void UIComponent::InitializeEventOperation() { eventOperation_.Register(*this); }

void UIComponent::ReleaseEventOperation() { eventOperation_.Release(); }

void UIComponent::EnableAllEvent() { eventOperation_.EnableAll(); }

void UIComponent::DisableAllEvent() { eventOperation_.DisableAll(); }

void UIComponent::OnDestroy() { eventOperation_.Release(); }

// Makes the panel invisible and lets clicks through while its object stays active; a panel without
// a group is left as it is.
void detail::HidePanelRoot(engine::CanvasGroup* group) {
    if (!group) return;
    group->setAlpha(0.0f);
    group->setBlocksRaycasts(false);
}

}  // namespace MorvaneUI
