#pragma once

namespace Brivo {

// Registers the top bar, its legacy UI pieces and the one-purpose scene helpers for content, once.
void RegisterSceneHelpers();

}  // namespace Brivo
