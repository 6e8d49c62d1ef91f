#pragma once
// The sprite group. Sprites are authored as images, so an image entry reads as a sprite of the
// whole image (made once per key and kept with the group); a sprite entry reads as itself.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "framework/assetgroup/AssetsGroup.h"

namespace MorvaneAssetsGroup {

class SpriteGrouping : public AssetsGroup<engine::Sprite> {
public:
    // A missing key raises MorvaneUtils::KeyNotFoundError; an entry of another kind reads as none.
    std::shared_ptr<engine::Sprite> Get(std::string_view key) override { return AsSprite(key, GetObject(key)); }
    std::shared_ptr<engine::Sprite> GetOrDefault(std::string_view key) override {
        return AsSprite(key, GetObjectOrDefault(key));
    }

private:
    std::shared_ptr<engine::Sprite> AsSprite(std::string_view key, const std::shared_ptr<engine::Asset>& entry);

    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> fromImages_;
};

}  // namespace MorvaneAssetsGroup
