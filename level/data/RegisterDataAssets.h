#pragma once

namespace Brivo {

// Registers the tuning and data assets of level/data with their fields ("GeneralConfigsAsset",
// "CharacterInfoAsset", "CharacterModelAsset", "SwappableBodyPartsModelAsset", "AccessoriesAsset", "CurrenciesAsset", "ThemeInfoAsset", "MissionsAsset",
// "MissionDetailsSO", "MissionFixesAsset", "TutorialAsset", "GlobalTypeInfoAsset",
// "LaneObjectInfoAsset", "AudioDetailsSO", "PadBundleGroupSort", "SpritesLinkerAsset",
// "RoleAttributeIllustrateFrameScaleDetail"). The data-asset base must be registered first.
void RegisterDataAssets();

}  // namespace Brivo
