#pragma once
#include <cstdint>
#include <string_view>

namespace Brivo {

enum class SoundName : std::int32_t {
    BoxSongOpen = 0,
    sfx_light_hit = 1,
};

// The clip key a sound is stored under; empty for a value outside the list.
std::string_view SoundNameText(SoundName soundName);

}  // namespace Brivo
