#pragma once
// The patch ad's rectangle as the ad bridge wants it. The game gives it normalised, origin at the
// top left (x, y of the top-left corner; width, height); the bridge takes percentages with the
// origin at the bottom left, position clamped to the screen.
#include <string>

#include "sdk/core/SdkEnums.h"

namespace Pellon {

class PatchAdPlacement {
public:
    // {"sceneId","type","width","height","posx","posy"}, in that order, numbers as JSON numbers.
    static std::string ToJson(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                              float widthNormalize, float heightNormalize);
};

}  // namespace Pellon
