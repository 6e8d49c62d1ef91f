#pragma once
// The core resources of the meta game as one data asset: manifests, the core-module template, the
// icon groups and the sound-effect clips. Loaded by LoadCoreSourceCommand into the blackboard.
#include <memory>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "framework/assetgroup/AssetsGroupProto.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/assetgroup/IUpdateAssetsGroup.h"

namespace Brivo {

class AppCoreSource : public engine::DataAsset, public MorvaneAssetsGroup::IUpdateAssetsGroup {
public:
    static constexpr const char* kAssetKey = "Assets/GameData/AASources/AppCoreSource.asset";

    std::shared_ptr<engine::TextAsset> Manifest;
    std::shared_ptr<engine::TextAsset> LocalCoversManifestTextAsset;
    std::shared_ptr<engine::TemplateAsset> CoreModule;
    std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> MainIcons;
    std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> CommonIcons;
    std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping> Sounds;

    void UpdateAssetsGroup() {}

    // Content name "AppCoreSource"; registers the asset groups too. Idempotent.
    static void RegisterType();
};

}  // namespace Brivo
