#include "framework/assetgroup/SpriteGrouping.h"

#include "engine/render/Texture2D.h"

namespace MorvaneAssetsGroup {

std::shared_ptr<engine::Sprite> SpriteGrouping::AsSprite(std::string_view key, const std::shared_ptr<engine::Asset>& entry) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(entry)) return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(entry);
    if (!texture) return nullptr;
    auto& made = fromImages_[std::string(key)];
    // The entry may have been replaced since (ClearAssetsMap after editing the lists).
    if (!made || made->texture() != texture) {
        made = engine::Sprite::Create(texture);
        if (made) made->setName(texture->name());
    }
    return made;
}

}  // namespace MorvaneAssetsGroup
