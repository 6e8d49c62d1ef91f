/*
 * Makes the group classes known to the engine's data-asset registry, along with LevelCoreSource
 * and the CurveData component. AssetsGroupProto goes first with its fields; the concrete groups
 * then name it as their base and list no fields of their own.
 */
#include "framework/assetgroup/AssetsGroupings.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/assetgroup/LevelCoreSource.h"

namespace MorvaneAssetsGroup {

namespace {

template <class T>
void RegisterGroup(const char* name) {
    // The result's type depends on T, so "template" is required here; without it the "<" after
    // Base would parse as less-than.
    engine::RegisterDataAsset<T>(name).template Base<AssetsGroupProto>();
}

}  // namespace

void RegisterAssetsGroupTypes() {
    engine::RegisterDataAsset<AssetsGroupProto>("AssetsGroupProto")
        .Field("m_Folders", &AssetsGroupProto::m_Folders)
        .Field("m_Objects", &AssetsGroupProto::m_Objects)
        .Field("m_Paths", &AssetsGroupProto::m_Paths)
        .Field("OnlyTopDirectory", &AssetsGroupProto::OnlyTopDirectory)
        .Field("KeyUseFullPath", &AssetsGroupProto::KeyUseFullPath)
        .Field("ErrorInfo", &AssetsGroupProto::ErrorInfo);
    RegisterGroup<SceneObjectGrouping>("SceneObjectGrouping");
    RegisterGroup<DataAssetGrouping>("DataAssetGrouping");
    RegisterGroup<TextAssetGrouping>("TextAssetGrouping");
    RegisterGroup<AudioClipGrouping>("AudioClipGrouping");
    RegisterGroup<AnimationClipGrouping>("AnimationClipGrouping");
    RegisterGroup<MaterialGrouping>("MaterialGrouping");
    RegisterGroup<MeshGrouping>("MeshGrouping");
    RegisterGroup<SpriteGrouping>("SpriteGrouping");
    RegisterGroup<Texture2DGrouping>("Texture2DGrouping");
    RegisterGroup<TextureGrouping>("TextureGrouping");
    // Not a group: it derives from DataAsset directly, so RegisterGroup, which declares
    // AssetsGroupProto as the base, does not fit it.
    engine::RegisterDataAsset<Toravel::LevelCoreSource>("LevelCoreSource").Field("role", &Toravel::LevelCoreSource::role);
    // Registers the component only while the name is free, so a repeated call leaves the existing
    // entry as it is.
    if (!engine::ComponentRegistry::Find("CurveData"))
        engine::RegisterComponent<Toravel::CurveData>("CurveData").Field("Curve", &Toravel::CurveData::Curve);
}

}  // namespace MorvaneAssetsGroup
