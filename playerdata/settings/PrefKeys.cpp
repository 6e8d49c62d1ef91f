/*
 * Turns preference enum members into the text that ends their stored key. The returned strings are
 * therefore persistent names: changing one makes PrefBinding look under a new key and leaves the
 * old value unread. Values that no case names fall out of the switch and become their decimal
 * number.
 */
#include "playerdata/settings/PrefKeys.h"

namespace Morvane {

// The enumeration has no members, so a value cast to it is written as its number: 3 ends the key
// as "#key_Boolean__3".
std::string ToString(BoolPrefKey key) { return std::to_string(static_cast<std::int32_t>(key)); }

std::string ToString(FloatPrefKey key) {
    switch (key) {
        case FloatPrefKey::DynamicObstacleCountWeight: return "DynamicObstacleCountWeight";
        case FloatPrefKey::DynamicObstacleDoubleSideWeight: return "DynamicObstacleDoubleSideWeight";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

std::string ToString(IntPrefKey key) {
    switch (key) {
        case IntPrefKey::PopUpReview: return "PopUpReview";
        case IntPrefKey::NewMotorDeliveryAskPopUpCount: return "NewMotorDeliveryAskPopUpCount";
        case IntPrefKey::max_level: return "max_level";
        case IntPrefKey::user_lifenum: return "user_lifenum";
        case IntPrefKey::fire_base_version: return "fire_base_version";
        case IntPrefKey::usercoin_num_level: return "usercoin_num_level";
        case IntPrefKey::sum_coin_from_level: return "sum_coin_from_level";
        case IntPrefKey::sum_coin_from_ad: return "sum_coin_from_ad";
        case IntPrefKey::inters_pop_up_times: return "inters_pop_up_times";
    }
    // A member added without a case above would be stored under its number, 9 as "#key_Int32__9",
    // and its value would no longer be found once it got a name.
    return std::to_string(static_cast<std::int32_t>(key));
}

std::string ToString(StringPrefKey key) {
    switch (key) {
        case StringPrefKey::test_sdk_user_id: return "test_sdk_user_id";
        case StringPrefKey::main_playing_music_id: return "main_playing_music_id";
        case StringPrefKey::firebaseData: return "firebaseData";
        case StringPrefKey::last_login_day: return "last_login_day";
        case StringPrefKey::is_shake: return "is_shake";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace Morvane
