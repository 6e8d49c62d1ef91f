#pragma once
// The game's sprites are whole PNG images. The engine loads an image as a texture; the sprite over
// it is made here, one per texture while anyone holds it, named as the texture.
#include <memory>

#include "engine/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace Varnel {

// A sprite as it is, a texture as a whole-texture sprite; null for anything else.
std::shared_ptr<engine::Sprite> SpriteFromImage(const std::shared_ptr<engine::Asset>& image);

}  // namespace Varnel
