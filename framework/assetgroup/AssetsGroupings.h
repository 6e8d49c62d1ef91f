#pragma once
// The concrete asset groups, one per asset kind the engine loads, and their registration as
// data-asset classes (the sprite group, which has behaviour of its own, is in SpriteGrouping.h).
#include "engine/animation/AnimationClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/assetgroup/AssetsGroup.h"
#include "framework/assetgroup/SpriteGrouping.h"

namespace MorvaneAssetsGroup {

// Object templates (a template's root).
class SceneObjectGrouping : public AssetsGroup<engine::TemplateAsset> {};
class DataAssetGrouping : public AssetsGroup<engine::DataAsset> {};
class TextAssetGrouping : public AssetsGroup<engine::TextAsset> {};
class AudioClipGrouping : public AssetsGroup<engine::AudioClip> {};
class AnimationClipGrouping : public AssetsGroup<engine::AnimationClip> {};
class MaterialGrouping : public AssetsGroup<engine::Material> {};
class MeshGrouping : public AssetsGroup<engine::Mesh> {};
class Texture2DGrouping : public AssetsGroup<engine::Texture2D> {};
// Any texture: images and render textures alike.
class TextureGrouping : public AssetsGroup<engine::Texture> {};

// Registers the group classes by name ("SceneObjectGrouping", ...) so content files can name them
// in "$type", and the authoring-side CurveData component. Idempotent.
void RegisterAssetsGroupTypes();

}  // namespace MorvaneAssetsGroup
