#pragma once
// Base of every piece of the game's UI that sits on an instantiated template: reusable items, list
// cells, sub-views (and, through UIPanel, whole screens). Attach stores the template's node list,
// subscribes the component's event proxies as one group and runs OnInitialize, where the subclass
// builds its view. The group lives until the component is destroyed (or ReleaseEventOperation);
// disabled proxies stay subscribed and are skipped when their message is published.
#include <any>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventOperation.h"
#include "framework/event/IEventOperation.h"
#include "ui/IScrollCell.h"
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
}

namespace MorvaneUI {

class UIComponent : public engine::Component, public IScrollCell, public MorvaneEvent::IEventOperation {
public:
    UIObject* ViewObject() const { return viewObject_.Get(); }

    virtual void Attach(UIObject* view);

    // The scroll-cell face.
    void UpdateContent(int index, const std::any& data) override;
    // Whether the component's scene object is active itself.
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    engine::Transform* Root() override { return transform(); }
    void OnCellInitialize() override {}
    void OnUpdatePosition(float scrollPosition, glm::vec3 localPosition, UIScrollView* scrollView) override;

    // The event-owner face: the group handle and the proxies the subclass declares (none here).
    MorvaneEvent::EventOperation EventOperation() const override { return eventOperation_; }
    void SetEventOperation(MorvaneEvent::EventOperation operation) override { eventOperation_ = operation; }
    MorvaneEvent::ProxyArray EventProxies() override { return {}; }

    // Subscribes EventProxies as the component's group, as Attach does, without touching the view.
    void InitializeEventOperation();
    void ReleaseEventOperation();
    void EnableAllEvent();
    void DisableAllEvent();
    template <class T>
    void EnableEvent() {
        eventOperation_.Enable<T>();
    }
    template <class T>
    void DisableEvent() {
        eventOperation_.Disable<T>();
    }

    // A T on the view's object, attached to that view.
    template <class T>
    T* CreateSubComponent(UIObject* view) {
        static_assert(std::is_base_of_v<UIComponent, T>);
        T* component = view->gameObject()->AddComponent<T>();
        component->Attach(view);
        return component;
    }
    // A hidden panel on the view's object, attached to it; its owner opens and closes it, the UI
    // manager does not know it.
    template <class T>
    T* CreateSubPanel(UIObject* view);

    void OnDestroy() override;

protected:
    // The subclass builds its view and wires its controls here; runs once per Attach.
    virtual void OnInitialize() = 0;

private:
    engine::Ref<UIObject> viewObject_;
    MorvaneEvent::EventOperation eventOperation_;
};

namespace detail {
void HidePanelRoot(engine::CanvasGroup* group);
}

template <class T>
T* UIComponent::CreateSubPanel(UIObject* view) {
    T* panel = view->gameObject()->AddComponent<T>();
    panel->Attach(view);
    detail::HidePanelRoot(panel->RootView());
    return panel;
}

}  // namespace MorvaneUI
