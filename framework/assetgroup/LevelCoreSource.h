/*
 * Declares two authoring data holders: an asset that refers to one group of object templates, and
 * a component that carries one animation curve.
 */
#pragma once
// Authoring-side records nothing in the game reads.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "framework/assetgroup/AssetsGroupings.h"

namespace Toravel {

class LevelCoreSource : public engine::DataAsset, public MorvaneAssetsGroup::IUpdateAssetsGroup {
public:
    std::shared_ptr<MorvaneAssetsGroup::SceneObjectGrouping> role;
    void UpdateAssetsGroup() {}
};

class CurveData : public engine::Component {
public:
    engine::AnimationCurve Curve;
};

}  // namespace Toravel
