/*
 * Hands out named sprites from groups that are loaded once per family and kept in static slots. A
 * request by family picks its slot and address, then goes through the general GetSprite, which
 * answers at once from a filled slot or loads the group first. Both paths end in Lookup, which
 * turns the group's entry into a sprite or logs the failure. RegisterGroupAddresses supplies the
 * address-to-file mapping that the loads go by, so it has to run before the first request.
 */
#include "core/resources/SpriteRuntimeLoadHandler.h"

#include "core/logging/Log.h"
#include "core/resources/SpriteFromImage.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace Brivo {

std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconCountSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconLevelSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconRoleSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconShopSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconSkillSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::MapBannerSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconSignInSpriteGrouping;
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping> SpriteRuntimeLoadHandler::IconOnlineRewardSpriteGrouping;

// Ties a family to its static slot; null means the value is no family. A new family needs a case
// here and its address in kGroupKeys at the index of its enum value, because callers use both
// together.
std::shared_ptr<SpriteRuntimeLoadHandler::SpriteGrouping>* SpriteRuntimeLoadHandler::Slot(SpriteGroupEnum family) {
    switch (family) {
        case SpriteGroupEnum::IconCount: return &IconCountSpriteGrouping;
        case SpriteGroupEnum::IconLevel: return &IconLevelSpriteGrouping;
        case SpriteGroupEnum::IconRole: return &IconRoleSpriteGrouping;
        case SpriteGroupEnum::IconShop: return &IconShopSpriteGrouping;
        case SpriteGroupEnum::IconSkill: return &IconSkillSpriteGrouping;
        case SpriteGroupEnum::Map_Banner: return &MapBannerSpriteGrouping;
        case SpriteGroupEnum::IconSignIn: return &IconSignInSpriteGrouping;
        case SpriteGroupEnum::IconOnlineReward: return &IconOnlineRewardSpriteGrouping;
        default: return nullptr;
    }
}

SpriteRuntimeLoadHandler::SpriteTask SpriteRuntimeLoadHandler::GetSprite(const std::string& spriteName,
                                                                         SpriteGroupEnum spriteGroupEnum) {
    std::shared_ptr<SpriteGrouping>* slot = Slot(spriteGroupEnum);
    // Leaving here also keeps a value without a family from indexing kGroupKeys below.
    if (!slot) return SpriteTask::FromResult(nullptr);
    return GetSprite(spriteName, *slot, kGroupKeys[static_cast<std::size_t>(spriteGroupEnum)]);
}

void SpriteRuntimeLoadHandler::Prefetch(SpriteGroupEnum spriteGroupEnum) {
    const std::shared_ptr<SpriteGrouping>* slot = Slot(spriteGroupEnum);
    // A filled slot means the group is already in memory, so reading ahead would gain nothing.
    if (!slot || *slot) return;
    // Prefetch takes the full key, so the built-in prefix is added here; LoadBuiltinAsync is given
    // the bare address.
    engine::AssetStore::Prefetch<SpriteGrouping>(std::string(engine::AssetStore::kBuiltinKeyPrefix) +
                                                 kGroupKeys[static_cast<std::size_t>(spriteGroupEnum)]);
}

SpriteRuntimeLoadHandler::SpriteTask SpriteRuntimeLoadHandler::GetSprite(const std::string& spriteName,
                                                                         std::shared_ptr<SpriteGrouping>& spriteGrouping,
                                                                         const std::string& groupPath) {
    if (spriteGrouping) return SpriteTask::FromResult(Lookup(spriteName, *spriteGrouping, groupPath));
    engine::TaskSource<std::shared_ptr<engine::Sprite>> source;
    // The slot stays empty until the load completes, so further requests for the same family in
    // the meantime also come through here and each wait on their own handle.
    engine::AssetHandle load = engine::AssetStore::LoadBuiltinAsync<SpriteGrouping>(groupPath);
    // The slot is a static of this class (or the caller's own, which must outlive the load).
    load.OnCompleted([source, &spriteGrouping, spriteName, groupPath](const engine::AssetHandle& handle) mutable {
        auto group = handle.Result<SpriteGrouping>();
        // The task is completed with null even on failure, so a waiting requester is not left
        // hanging. The slot stays empty, which lets the next request try the load again.
        if (!group) {
            engine::Log::Error("sprite group " + groupPath + " could not be loaded: " + handle.error());
            source.SetResult(nullptr);
            return;
        }
        // Stored before the result is set, so code that resumes on the result and asks for another
        // sprite finds the slot filled.
        spriteGrouping = group;
        source.SetResult(Lookup(spriteName, *group, groupPath));
    });
    return source.task();
}

std::shared_ptr<engine::Sprite> SpriteRuntimeLoadHandler::Lookup(const std::string& spriteName, SpriteGrouping& group,
                                                                 const std::string& groupPath) {
    // An absent name and an entry that cannot become a sprite both fall through to the same error
    // line.
    if (group.Has(spriteName))
        if (auto sprite = Varnel::SpriteFromImage(group.GetObjectOrDefault(spriteName))) return sprite;
    const engine::DataAssetType* type = group.dataType();
    // The data type may be null, so a fixed type name stands in for it in the message.
    Varnel::Log::WriteError("加载的图标不存在-----" + spriteName + "   " + group.name() + " (" +
                            (type ? type->name : std::string("AssetsGroupProto")) + ")   " + groupPath);
    return nullptr;
}

void SpriteRuntimeLoadHandler::RegisterGroupAddresses() {
    // Index 0 belongs to no family, so counting starts at 1.
    for (std::size_t i = 1; i < kGroupKeys.size(); ++i)
        engine::AssetStore::RegisterBuiltin(kGroupKeys[i], std::string(kGroupFolder) + kGroupKeys[i] + ".asset");
}

void SpriteRuntimeLoadHandler::ResetForTests() {
    // Slot's answer is dereferenced unchecked, so each index from 1 on must have a case there.
    // Sprites already handed out are shared pointers and outlive the reset.
    for (std::size_t i = 1; i < kGroupKeys.size(); ++i) Slot(static_cast<SpriteGroupEnum>(i))->reset();
}

}  // namespace Brivo
