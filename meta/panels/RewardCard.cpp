/*
 * Puts reward icons on cards and books rewards into the archive. LoadIcon shows a sprite at once
 * if its group is loaded, otherwise from a routine run on the owner, and both ways end in Show.
 * Pay is independent of the icons and maps a reward type id to an archive call.
 */
#include "meta/panels/RewardCard.h"

#include <exception>
#include <memory>

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/Routine.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteInfo.h"
#include "meta/archive/ArchiveKit.h"

namespace Brivo {

namespace {

// An empty sprite, one without a texture or a missing image leaves the card as it is, so callers
// pass failed loads straight in.
void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    // A sprite cut from a group's image has no key of its own; its texture's key names the picture.
    const std::string key = sprite && sprite->texture() ? sprite->texture()->key() : std::string();
    if (!image || key.empty()) return;
    image->setSprite(engine::SpriteInfo::FromKey(key));
    image->SetNativeSize();
}

}  // namespace

void RewardCard::LoadIcon(engine::Component* owner, engine::Image* image, const std::string& spriteName, SpriteGroupEnum group) {
    if (!owner || !image) return;
    SpriteRuntimeLoadHandler::SpriteTask task = SpriteRuntimeLoadHandler::GetSprite(spriteName, group);
    if (task.isDone()) {
        if (!task.IsFaulted()) Show(image, task.result());
        return;
    }
    // The image may be destroyed while the group loads; the Ref then gives null and Show skips it.
    engine::Ref<engine::Image> target = image;
    engine::StartRoutine(owner, engine::MakeRoutine([target, task]() -> engine::Routine {
        std::shared_ptr<engine::Sprite> sprite;
        try {
            sprite = co_await task;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("reward icon not loaded: ") + e.what());
        }
        Show(target.Get(), sprite);
    }));
}

// The false passed to the archive leaves saving to the caller, so several rewards can be added and
// stored together. Id 0, which RewardTypeId gives for a broken link, ends in the default case and
// pays nothing.
bool RewardCard::Pay(int rewardTypeId, int num) {
    using Morvane::Excel2Json::Export::EnumRewardType;
    switch (static_cast<EnumRewardType>(rewardTypeId)) {
        case EnumRewardType::Diamond:
            ArchiveKit::AddDiamond(num, false);
            return true;
        case EnumRewardType::Coin:
            ArchiveKit::AddCoin(num, false);
            return true;
        default:
            engine::Log::Info("未定义的奖励类型");
            return false;
    }
}

}  // namespace Brivo
