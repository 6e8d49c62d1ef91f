/*
 * Brings the registration of data assets, asset groups, components and the scene loader together
 * in one call, and binds ResLoad's fields to their registered names. Most of the work is delegated
 * to each type's own registration function; only ResLoad's field list and the scene loader are set
 * up directly here.
 */
#include "app/resources/AssetRegistryTypes.h"

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/config/GeneralAssetsSettings.h"
#include "app/resources/ResLoad.h"
#include "app/root/RegisterSceneFlowComponents.h"
#include "playerdata/tables/SerializedDataAsset.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "level/LevelDataAssets.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "level/data/AudioDetailsSO.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/data/SpritesLinkerAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "runmodes/ItemAsset.h"
#include "scenes/cameras/LudraMatrixVSetter.h"

namespace Brivo {
namespace {

// Fields declared by the base are registered as fields of the subclass.
template <class M, class B>
M ResLoad::*Own(M B::*member) {
    // Taking the address of an inherited member gives a pointer typed on the base class, even when
    // it is written through the subclass. The cast makes it a ResLoad member pointer, like those
    // of the fields ResLoad declares itself.
    return static_cast<M ResLoad::*>(member);
}

}  // namespace

void RegisterAssetRegistryTypes() {
    Varnel::RegisterSerializedDataAsset();
    Varnel::RegisterFeatureOnOffAssetBase();
    Varnel::RegisterGeneralAssetsSettings();
    RegisterLevelDataAssets();
    RegisterItemAsset();
    MorvaneAssetsGroup::RegisterAssetsGroupTypes();
    SpriteRuntimeLoadHandler::RegisterGroupAddresses();
    // The strings are the registered names and are independent of the C++ members. When a member
    // is renamed its string should stay, or content that uses the old name no longer finds the
    // field.
    engine::RegisterComponent<ResLoad>("ResLoad")
        .Field("globalTypeInfoAsset", Own(&Varnel::ResLoadBase::globalTypeInfoAsset))
        .Field("GeneralConfigs", Own(&Varnel::ResLoadBase::GeneralConfigs))
        .Field("spritesLinkerAsset", &ResLoad::spritesLinkerAsset)
        .Field("characterInfoAsset", &ResLoad::characterInfoAsset)
        .Field("laneObjectInfoAsset", &ResLoad::laneObjectInfoAsset)
        .Field("MissionFixesAsset", &ResLoad::MissionFixesAsset)
        .Field("themeInfoAsset", &ResLoad::themeInfoAsset)
        .Field("missionsAsset", &ResLoad::missionsAsset)
        .Field("missionDetailsSo", &ResLoad::missionDetailsSo)
        .Field("currenciesAsset", &ResLoad::currenciesAsset)
        .Field("accessoriesAsset", &ResLoad::accessoriesAsset)
        .Field("audioBase", &ResLoad::audioBase);
    LudraMatrixVSetter::Register();
    // Scene files are loaded by extension, and AssetStore::Reset drops this loader, so it has to
    // be registered again afterwards.
    engine::AssetStore::RegisterLoader(Varnel::ResLoadBase::kSceneExtension, engine::SceneAsset::Loader());
    RegisterSceneFlowComponents();
}

}  // namespace Brivo
