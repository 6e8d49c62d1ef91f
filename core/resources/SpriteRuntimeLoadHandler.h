#pragma once
// The small pictures of the meta panels, one sprite group per family, each group loaded by its
// address on the first request of its family and kept for the app's life. A request completes with
// the named sprite, or with none (a name the group lacks is one error line).
//
// The groups are authored as asset groups of images; an image entry is handed out as a sprite
// (SpriteFromImage). The addresses are built-in resource names that map to the group files.
#include <array>
#include <memory>
#include <string>

#include "core/enums/SpriteGroupEnum.h"
#include "engine/routines/Task.h"
#include "framework/assetgroup/AssetsGroupProto.h"

namespace engine {
class Sprite;
}

namespace Brivo {

class SpriteRuntimeLoadHandler {
public:
    using SpriteGrouping = MorvaneAssetsGroup::AssetsGroupProto;
    using SpriteTask = engine::Task<std::shared_ptr<engine::Sprite>>;

    // The address and content key of each family's group, by SpriteGroupEnum value.
    static constexpr std::array<const char*, 9> kGroupKeys{
        "",
        "IconCountSpriteGrouping",
        "IconLevelSpriteGrouping",
        "IconRoleSpriteGrouping",
        "IconShopSpriteGrouping",
        "IconSkillSpriteGrouping",
        "MapBannerSpriteGrouping",
        "IconSignInSpriteGrouping",
        "IconOnlineRewardSpriteGrouping",
    };
    static constexpr const char* kGroupFolder = "SpriteGroups/";

    // The family's slots: none until the first request of the family has loaded its group.
    static std::shared_ptr<SpriteGrouping> IconCountSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconLevelSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconRoleSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconShopSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconSkillSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> MapBannerSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconSignInSpriteGrouping;
    static std::shared_ptr<SpriteGrouping> IconOnlineRewardSpriteGrouping;

    // None, or a value outside the families: none at once, without a load.
    static SpriteTask GetSprite(const std::string& spriteName, SpriteGroupEnum spriteGroupEnum);
    // Has the group's file and pictures read ahead of its first GetSprite (see AssetStore::Prefetch).
    static void Prefetch(SpriteGroupEnum spriteGroupEnum);
    // With the group in `spriteGrouping` the result is there when the call returns; without it the
    // group is loaded by `groupPath` into that slot first.
    static SpriteTask GetSprite(const std::string& spriteName, std::shared_ptr<SpriteGrouping>& spriteGrouping,
                                const std::string& groupPath);

    // Maps the group addresses to their files ("SpriteGroups/" + address + ".asset").
    static void RegisterGroupAddresses();
    // Empties every slot (tests).
    static void ResetForTests();

private:
    static std::shared_ptr<SpriteGrouping>* Slot(SpriteGroupEnum family);
    static std::shared_ptr<engine::Sprite> Lookup(const std::string& spriteName, SpriteGrouping& group,
                                                  const std::string& groupPath);
};

}  // namespace Brivo
