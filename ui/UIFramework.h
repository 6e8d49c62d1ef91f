#pragma once
// The UI framework (namespace MorvaneUI): panels and reusable components on instantiated UI
// templates, made, opened and closed by the UI manager (UIManger.h) on one canvas per layer; the
// binding registry that says where each class's template lives (AbstractBinding.h); UI packages of
// templates (UIPackage.h) and the core source the manager builds itself from (CoreSource.h); node
// lists that generated views read (UIObject.h); a queue of UI operations (UIOperationQueue.h).
// Opening a panel by its panel type, which loads its package on first use, is the game's
// UIManagerExtensions (UIManagerExtensions.h). Reusable widgets that templates carry (widgets/),
// rect layout tools (layout/) and mesh effects (effects/). Everything runs on the main thread.
//
// Content: the UI camera template carries the render module's Camera, so RenderModule::Install()
// must have run before the manager's set-up. The core source is the built-in resource "MORVANE_UI_CORE_SOURCE"
// ("UI/MORVANE_UI_CORE_SOURCE.asset"); every "UI/Packages/<Name>_UIPackage.asset" is the built-in
// resource "<Name>_UIPackage".

namespace MorvaneUI {

// Registers the canvas UI's and the framework's component types (UIObject, UICanvas, UICamera, the
// widgets and effects, the engine's clip player, the Scroller and the four list and grid views) and
// data assets (UIPackage, CoreSource) for content. Call once at start-up; again does no harm.
void RegisterUIFramework();

// Maps the core source and the packages found in the content folder to their built-in names.
// Call after the content folder is set.
void RegisterUIContent();

}  // namespace MorvaneUI
