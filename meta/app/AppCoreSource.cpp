/*
 * Registers the core resource asset and ties its content field names to members. The asset group
 * types go first, since three of the fields hold them.
 */
#include "meta/app/AppCoreSource.h"

#include "engine/assets/DataAssetRegistry.h"

namespace Brivo {

void AppCoreSource::RegisterType() {
    MorvaneAssetsGroup::RegisterAssetsGroupTypes();
    engine::RegisterDataAsset<AppCoreSource>("AppCoreSource")
        .Field("Manifest", &AppCoreSource::Manifest)
        .Field("LocalCoversManifestTextAsset", &AppCoreSource::LocalCoversManifestTextAsset)
        .Field("CoreModule", &AppCoreSource::CoreModule)
        .Field("MainIcons", &AppCoreSource::MainIcons)
        .Field("CommonIcons", &AppCoreSource::CommonIcons)
        .Field("Sounds", &AppCoreSource::Sounds);
}

}  // namespace Brivo
