#include "runmodes/ItemAsset.h"

#include "engine/assets/DataAssetRegistry.h"

namespace Brivo {

void RegisterItemAsset() { engine::RegisterDataAsset<ItemAsset>("ItemAsset").Field("globalType", &ItemAsset::globalType); }

}  // namespace Brivo
