/*
 * Makes the UI classes and assets known to the engine. RegisterUIFramework announces the types
 * that content may name, and RegisterUIContent maps asset files to the built-in names they are
 * loaded by. Both just fill registries; no template is instantiated here.
 */
#include "ui/UIFramework.h"

#include <string>

#include "engine/assets/AssetKey.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/RegisterUIComponents.h"
#include "ui/CoreSource.h"
#include "ui/UICamera.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"
#include "ui/UIPackage.h"
#include "ui/effects/UIGradient.h"
#include "ui/effects/UIGradientThreeColor.h"
#include "ui/effects/UIRayCast.h"
#include "ui/layout/RectTransformLayoutSelector.h"
#include "ui/widgets/ButtonScale.h"
#include "ui/widgets/LoopRichText.h"
#include "ui/widgets/MultiImageButton.h"
#include "ui/widgets/MultiImageToggle.h"
#include "ui/widgets/PointerHandleEvent.h"
#include "ui/widgets/PolyImageButton.h"
#include "ui/widgets/PolygonButtonImage.h"
#include "ui/widgets/RhombusProgress.h"
#include "ui/widgets/SequenceCanvasGroups.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIGridViewLoop.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/scroll/UIScrollRectLoop.h"

namespace MorvaneUI {

namespace {
constexpr const char* kCoreSourceKey = "UI/MORVANE_UI_CORE_SOURCE.asset";
constexpr const char* kPackageFolder = "UI/Packages";
// Has to stay in step with UIManagerExtensions::kPackageSuffix: that suffix plus ".asset" gives
// this ending, and a package file named otherwise is not found when a panel type is opened.
constexpr const char* kPackageFileEnd = "_UIPackage.asset";

// A new widget class that templates carry needs its line here before such a template is loaded.
void RegisterWidgets() {
    ButtonScale::Register();
    PointerHandleEvent::Register();
    MultiImageToggle::Register();
    MultiImageButton::Register();
    PolyImageButton::Register();
    PolygonButtonImage::Register();
    SequenceCanvasGroups::Register();
    LoopRichText::Register();
    RhombusProgress::Register();
    RectTransformLayoutSelector::Register();
    UIGradientThreeColor::Register();
    UIGradient::Register();
    UIRayCast::Register();
}

}  // namespace

void RegisterUIFramework() {
    engine::RegisterUIComponents();
    // Templates play clips on their nodes (a toast's bar slides in).
    engine::RegisterAnimationComponents();
    UIObject::Register();
    UICanvas::Register();
    UICamera::Register();
    UIPackage::Register();
    CoreSource::Register();
    RegisterWidgets();
    Scroller::Register();
    UIScrollRect::Register();
    UIScrollRectLoop::Register();
    UIGridView::Register();
    UIGridViewLoop::Register();
}

void RegisterUIContent() {
    engine::AssetStore::RegisterBuiltin(CoreSource::kBuiltinName, kCoreSourceKey);
    // The stem of the key becomes the built-in name: "UI/Packages/Shop_UIPackage.asset" is
    // registered as "Shop_UIPackage". Other files in the folder are skipped.
    for (const std::string& key : engine::AssetStore::ListKeys(kPackageFolder))
        if (key.ends_with(kPackageFileEnd)) engine::AssetStore::RegisterBuiltin(engine::AssetKey::Stem(key), key);
}

}  // namespace MorvaneUI
