#pragma once
// Sizes of the meta game's role-attribute explanation frame: the text is at most frameTextMaxWidth
// wide; the frame is the text's height plus the up and down spacings high and frameBgMaxWidth
// wide, or, for a narrower text, its width plus the left and right spacings.
#include "engine/assets/DataAsset.h"

namespace Brivo {

class RoleAttributeIllustrateFrameScaleDetail : public engine::DataAsset {
public:
    float frameBgMaxWidth = 500;
    float frameTextMaxWidth = 400;
    float frameBgUpBorderSpacing = 10;
    float frameBgDownBorderSpacing = 10;
    float frameBgLeftBorderSpacing = 100;
    float frameBgRightBorderSpacing = 100;
};

}  // namespace Brivo
