/*
 * Picks the audio the run hears: the given one, or a silent static when none is set.
 */
#include "level/context/RunAudio.h"

#include "level/context/GivenSlot.h"

namespace Brivo {

RunAudio& RunAudio::Given() { return GivenSlot<RunAudio>::Get(None()); }

void RunAudio::Give(RunAudio* audio) { GivenSlot<RunAudio>::Give(audio); }

RunAudio& RunAudio::None() {
    static RunAudio none;
    return none;
}

}  // namespace Brivo
