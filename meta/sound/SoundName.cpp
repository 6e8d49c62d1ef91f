/*
 * Turns a sound's enum value into the text key its audio source is filed under.
 */
#include "meta/sound/SoundName.h"

namespace Brivo {

std::string_view SoundNameText(SoundName soundName) {
    switch (soundName) {
        case SoundName::BoxSongOpen: return "BoxSongOpen";
        case SoundName::sfx_light_hit: return "sfx_light_hit";
    }
    return {};
}

}  // namespace Brivo
