#pragma once

namespace Brivo {

// Makes the asset registry's types known to content: the data-asset base and settings assets, the
// data assets the registry holds and loads, the ResLoad and LudraMatrixVSetter components, and the
// ".ludra" scene files. Call after AssetStore::Reset too (it drops the scene loader). Idempotent.
void RegisterAssetRegistryTypes();

}  // namespace Brivo
