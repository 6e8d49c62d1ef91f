#pragma once

namespace Brivo {

// Registers the level's data assets with their fields: the tuning and data assets of level/data
// (RegisterDataAssets), "SiteTemplate" and "BlockGroupSO", and the "RoadBlock" component of the
// level scene's empty block. The data-asset base must be registered
// first. Idempotent.
void RegisterLevelDataAssets();

}  // namespace Brivo
