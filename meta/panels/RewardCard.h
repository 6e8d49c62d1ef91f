#pragma once
// The reward cards' shared pieces: the icon from a sprite group shown at its native size once the
// group has loaded, and the payment by reward type (1 coins, 2 diamonds, unsaved).
#include <exception>
#include <string>

#include "core/enums/SpriteGroupEnum.h"
#include "framework/tables/TableRewardType.h"

namespace engine {
class Component;
class Image;
}

namespace Brivo {

class RewardCard {
public:
    // Starts loading `spriteName` of `group` into `image`; a card gone before the load ends is
    // left alone. A sprite the group lacks leaves the image as it was.
    static void LoadIcon(engine::Component* owner, engine::Image* image, const std::string& spriteName, SpriteGroupEnum group);

    // The reward type id of a linked "rewardType" row; 0 when the link names no row.
    template <class Row>
    static int RewardTypeId(const Row& row) {
        try {
            const Morvane::Excel2Json::Export::TableRewardType* type = row.__Reward();
            return type ? type->Id : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    // Adds `num` of the reward type without saving; false, paying nothing and logging the table's
    // text for it, for a type other than coins or diamonds.
    static bool Pay(int rewardTypeId, int num);
};

}  // namespace Brivo
