#pragma once

namespace Brivo {

// The effect player, so effect templates load and pooled copies carry their authored fields.
void RegisterLevelEffectComponents();

}  // namespace Brivo
