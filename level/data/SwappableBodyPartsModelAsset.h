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
#include "level/data/BODYPARTS.h"

namespace engine {
class Mesh;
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
};

}  // namespace Brivo
