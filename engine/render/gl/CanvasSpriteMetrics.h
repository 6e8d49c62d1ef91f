#pragma once
// The sprite metrics canvases lay out and slice with, read from the asset a key names: a sprite
// asset gives its rect, border and pixels per unit; a bare image is a sprite of its whole size.
// A key that does not load keeps size 0 (the image then draws simple), with the reason logged once.
// Installed by the window's back end; headless runs keep the bare keys, so their layout is unchanged.
#include <string>

#include "engine/ui/SpriteInfo.h"

namespace engine {

SpriteInfo CanvasSpriteMetrics(const std::string& key);

}  // namespace engine
