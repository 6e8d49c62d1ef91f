#pragma once
// Sprites held directly rather than loaded by key: entry i is the image of ResLoad::LoadedImages i.
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/render/Texture2D.h"

namespace Brivo {

class SpritesLinkerAsset : public engine::DataAsset {
public:
    // The images (PNG textures; the registry hands them out as sprites).
    std::vector<std::shared_ptr<engine::Texture2D>> LoadedImages;
};

}  // namespace Brivo
