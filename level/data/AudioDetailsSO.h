#pragma once
// The one-shot sound effects the asset registry loads at start.
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class AudioDetailsSO : public engine::DataAsset {
public:
    std::vector<AudioEffectClips> effectClips;
};

}  // namespace Brivo
