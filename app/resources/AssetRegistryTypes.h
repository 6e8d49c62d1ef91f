#pragma once

namespace Brivo {

// Makes the asset registry's types known to content: the data-asset base and settings assets, the
// data assets the registry holds and loads, the asset groups, the ResLoad and LudraMatrixVSetter
// components, the ".ludra" scene files and the sprite groups' addresses. Call after
// AssetStore::Reset too (it drops loaders and built-in names). Idempotent.
void RegisterAssetRegistryTypes();

}  // namespace Brivo
