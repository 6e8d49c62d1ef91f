#pragma once
// Base of the screens the UI manager opens and closes. A panel's scene object stays active for its
// whole life; whether it is open is IsVisible, shown by the alpha (1 or 0) and ray blocking (on or
// off) of RootView, the canvas group of its view root.
//
// Open(data), when not open:  BeforeShow, LoadStaticLocalizeInfo (first open and first open after a
//                             language change), OnShowing, AfterShow, OnShowDone
// Close(data), when open:     BeforeHide, OnHiding, AfterHide, OnHideDone
// Opening an open panel or closing a closed one runs no hook and keeps DataOpen / DataClose. Hooks
// run synchronously; one that starts an animation lets it finish after Open or Close returned.
#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIComponent.h"

namespace engine {
class Button;
}

namespace MorvaneUI {

class UIPanel : public UIComponent {
public:
    engine::CanvasGroup* RootView() const { return rootView_.Get(); }

    // The panel key, set by the UI manager when it creates the panel.
    std::string PanelScript;
    // Whether the panel is open: its own state. (UIComponent::IsVisible() still reports whether the
    // scene object is active, which a panel never changes.)
    bool IsVisible = false;
    // The arguments of the last Open and Close; the hooks read them.
    std::any DataOpen;
    std::any DataClose;
    // The fixed texts must be (re)loaded at the next open.
    bool TriggerLanguage = true;

    // Finds or adds the canvas group of the view root, then attaches as every component does.
    void Attach(UIObject* view) override;

    virtual void Open(std::any data);
    virtual void Close(std::any data);
    virtual void LoadStaticLocalizeInfo() {}
    // Only marks the texts for reloading: an open panel keeps its texts until it opens again.
    virtual void OnLanguageChanged() { TriggerLanguage = true; }
    // Reloads the fixed texts now.
    void UpdateStaticLocalizeInfo();
    // Asks the UI manager to destroy this panel.
    virtual void Destroy();
    // Where the view's button handlers send the pressed button.
    virtual void OnBtnClick(engine::Button* btn);

protected:
    virtual void BeforeShow() {}
    // Shows the root: alpha 1, blocking rays.
    virtual void OnShowing();
    virtual void AfterShow() {}
    virtual void OnShowDone() {}
    virtual void BeforeHide() {}
    // Hides the root: alpha 0, letting rays through.
    virtual void OnHiding();
    virtual void AfterHide() {}
    virtual void OnHideDone() {}

private:
    engine::Ref<engine::CanvasGroup> rootView_;
};

}  // namespace MorvaneUI
