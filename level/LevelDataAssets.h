#pragma once

namespace Brivo {

// Registers the level's data assets that the asset registry holds ("GlobalTypeInfoAsset",
// "GeneralConfigsAsset", "CharacterInfoAsset", "LaneObjectInfoAsset", "ThemeInfoAsset",
// "MissionsAsset", "MissionDetailsSO", "AudioDetailsSO", "SpritesLinkerAsset", "SiteTemplate",
// "BlockGroupSO") with their fields. The data-asset base must be registered first. Idempotent.
void RegisterLevelDataAssets();

}  // namespace Brivo
