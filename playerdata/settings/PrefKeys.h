#pragma once
// The key enumerations of the typed preference values. A member's name is part of its stored key.
#include <cstdint>
#include <string>

namespace Morvane {

enum class BoolPrefKey : std::int32_t {};
enum class FloatPrefKey : std::int32_t { DynamicObstacleCountWeight = 0, DynamicObstacleDoubleSideWeight = 1 };
enum class IntPrefKey : std::int32_t {
    PopUpReview = 0,
    NewMotorDeliveryAskPopUpCount = 1,
    max_level = 2,
    user_lifenum = 3,
    fire_base_version = 4,
    usercoin_num_level = 5,
    sum_coin_from_level = 6,
    sum_coin_from_ad = 7,
    inters_pop_up_times = 8,
};
enum class StringPrefKey : std::int32_t {
    test_sdk_user_id = 0,
    main_playing_music_id = 1,
    firebaseData = 2,
    last_login_day = 3,
    is_shake = 4,
};

// The member's name, or the value in decimal when no member has it.
std::string ToString(BoolPrefKey key);
std::string ToString(FloatPrefKey key);
std::string ToString(IntPrefKey key);
std::string ToString(StringPrefKey key);

}  // namespace Morvane
