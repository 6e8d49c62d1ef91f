#include "core/resources/SpriteFromImage.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Varnel {

std::shared_ptr<engine::Sprite> SpriteFromImage(const std::shared_ptr<engine::Asset>& image) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(image)) return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(image);
    if (!texture) return nullptr;
    // Keyed by the texture's address; a dead entry's texture may have been replaced by a new one
    // at the same address, which the texture check below tells apart.
    static std::map<const engine::Texture2D*, std::weak_ptr<engine::Sprite>> made;
    auto& slot = made[texture.get()];
    if (auto sprite = slot.lock(); sprite && sprite->texture() == texture) return sprite;
    for (auto it = made.begin(); it != made.end();) it = it->second.expired() && it->first != texture.get() ? made.erase(it) : std::next(it);
    auto sprite = engine::Sprite::Create(texture);
    if (sprite) sprite->setName(texture->name());
    slot = sprite;
    return sprite;
}

}  // namespace Varnel
