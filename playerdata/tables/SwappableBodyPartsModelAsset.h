#pragma once
// A character model made of swappable body parts: the meshes to choose from per body part, and the
// lighting look-up curves with their baked values, colours and texture.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/tween/AnimationCurve.h"
#include "playerdata/tables/BODYPARTS.h"

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
class Texture2D;
}  // namespace engine

namespace Brivo {

class SwappableBodyPartsModelAsset : public engine::DataAsset {
public:
    struct BodyPartCollection {
        std::vector<std::shared_ptr<engine::Mesh>> MeshesList;
    };
    struct NamedCurve {
        std::string Name;
        engine::AnimationCurve Curve;
    };

    std::vector<BodyPartCollection> BodyPartCollections;  // one per body part
    std::vector<NamedCurve> LightingLookupCurves;
    std::vector<float> LightingLookupValues;
    std::vector<std::array<std::uint8_t, 4>> LightingColors;  // r, g, b, a
    std::shared_ptr<engine::Texture2D> LightingTex;

    // One mesh from a random pick of each body part's meshes, made the renderer's mesh. The
    // engine's meshes carry no skin weights, so the combined mesh has none either.
    void instantiateRandom(engine::SkinnedMeshRenderer* targetRenderer) const;
    // Bakes the first three look-up curves into rows of a 256 x 8 texture (red the whole part of
    // the value, green its fraction) and publishes it as "_LightingTex" when the values changed.
    void SetLightingLookupValues();
};

}  // namespace Brivo
