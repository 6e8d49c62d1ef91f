/*
 * Fills the component registry with the types that scenes and panels refer to by name. The public
 * function calls the engine's registrations first, then those of the game's own modules, and near
 * the end the local helper for the start-up components. That helper pairs each name with a C++
 * type and, where there are fields to fill, with pointers to the members that hold them.
 */
#include "game/RegisterGameTypes.h"

#include "app/root/RegisterAppRootComponents.h"
#include "app/resources/AssetRegistryTypes.h"
#include "app/input/RegisterInputComponents.h"
#include "app/loading/Loading.h"
#include "app/loading/LoadingScreen.h"
#include "core/utils/RegisterRunnerFrameworkComponents.h"
#include "engine/cameras/Cameras.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "level/effects/RegisterLevelEffectComponents.h"
#include "meta/app/GameStartIn.h"
#include "meta/app/MetaCoreTypes.h"
#include "meta/devscene/PirraSceneTest.h"
#include "meta/splash/SplashPanelController.h"
#include "meta/ui/UIBinding.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/settings/Settings.h"
#include "sdk/config/AppConfigAsset.h"
#include "sdk/core/PellonSdk.h"
#include "ui/UIFramework.h"

namespace Brivo {

namespace {

// Turns a pointer to a member of base B into one of the derived T. It is needed because
// &Loading::field has the type of the class that declares the field, here the base, while the cast
// yields a pointer typed on the registered class. T is named by the caller; M and B are deduced.
template <class T, class M, class B>
M T::*Own(M B::*member) {
    return static_cast<M T::*>(member);
}

void RegisterStartupComponents() {
    // The strings are separate literals: renaming a C++ member leaves the registered name as it
    // was, and changing a string changes the name that is looked up.
    engine::RegisterComponent<Loading>("Loading")
        .Field("splashPanelController", Own<Loading>(&Varnel::LoadingBase::splashPanelController))
        .Field("printLoadTimes", Own<Loading>(&Varnel::LoadingBase::printLoadTimes));
    engine::RegisterComponent<LoadingScreen>("LoadingScreen")
        .Field("LoadingCanvas", Own<LoadingScreen>(&Varnel::LoadingScreenBase::LoadingCanvas))
        .Field("darkenLerpImage", Own<LoadingScreen>(&Varnel::LoadingScreenBase::darkenLerpImage))
        .Field("transparentLoadingScreen", Own<LoadingScreen>(&Varnel::LoadingScreenBase::transparentLoadingScreen))
        .Field("errorMessageHolder", Own<LoadingScreen>(&Varnel::LoadingScreenBase::errorMessageHolder));
    RegisterSplashPanel();
    // These three are registered by name alone, with no fields listed.
    engine::RegisterComponent<GameStartIn>("GameStartIn");
    engine::RegisterComponent<Varnel::Settings>("Settings");
    engine::RegisterComponent<DataHandler>("DataHandler");
}

}  // namespace

void RegisterGameTypes() {
    engine::RegisterPhysicsComponents();
    engine::RegisterCameraTypes();
    engine::RegisterUIComponents();
    RegisterAssetRegistryTypes();
    RegisterLevelEffectComponents();
    Varnel::RegisterRunnerFrameworkComponents();
    RegisterAppRootComponents();
    MorvaneUI::RegisterUIFramework();
    MorvaneUI::RegisterUIContent();
    MorvaneUI::RegisterUIBinding();
    Pellon::AppConfigAsset::Register();
    Pellon::PellonSdk::RegisterSdkTypes();
    Varnel::Input::RegisterInputComponents();
    RegisterMetaCoreTypes();
    RegisterStartupComponents();
    PirraSceneTest::Register();
}

}  // namespace Brivo
