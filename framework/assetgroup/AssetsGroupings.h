#pragma once
// The concrete asset groups, one per asset kind the engine loads so far, and their registration
// as data-asset classes. Groups of animation clips, materials, meshes, sprites and
// textures join when the engine loads those kinds.
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "framework/assetgroup/AssetsGroup.h"

namespace MorvaneAssetsGroup {

// Object templates (a template's root).
class SceneObjectGrouping : public AssetsGroup<engine::TemplateAsset> {};
class DataAssetGrouping : public AssetsGroup<engine::DataAsset> {};
class TextAssetGrouping : public AssetsGroup<engine::TextAsset> {};
class AudioClipGrouping : public AssetsGroup<engine::AudioClip> {};

// Registers the group classes by name ("SceneObjectGrouping", ...) so content files can name them
// in "$type". Idempotent.
void RegisterAssetsGroupTypes();

}  // namespace MorvaneAssetsGroup
