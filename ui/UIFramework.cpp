#include "ui/UIFramework.h"

#include <string>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/RegisterUIComponents.h"
#include "ui/CoreSource.h"
#include "ui/UICamera.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"
#include "ui/UIPackage.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIGridViewLoop.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/scroll/UIScrollRectLoop.h"

namespace MorvaneUI {

namespace {
constexpr const char* kCoreSourceKey = "UI/MORVANE_UI_CORE_SOURCE.asset";
constexpr const char* kPackageFolder = "UI/Packages";
constexpr const char* kPackageFileEnd = "_UIPackage.asset";
}  // namespace

void RegisterUIFramework() {
    engine::RegisterUIComponents();
    UIObject::Register();
    UICanvas::Register();
    UICamera::Register();
    UIPackage::Register();
    CoreSource::Register();
    Scroller::Register();
    UIScrollRect::Register();
    UIScrollRectLoop::Register();
    UIGridView::Register();
    UIGridViewLoop::Register();
}

void RegisterUIContent() {
    engine::AssetStore::RegisterBuiltin(CoreSource::kBuiltinName, kCoreSourceKey);
    for (const std::string& key : engine::AssetStore::ListKeys(kPackageFolder))
        if (key.ends_with(kPackageFileEnd)) engine::AssetStore::RegisterBuiltin(engine::AssetKey::Stem(key), key);
}

}  // namespace MorvaneUI
