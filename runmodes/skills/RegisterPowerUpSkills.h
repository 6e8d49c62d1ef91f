#pragma once
// Makes the power-up skills loadable as data assets, so that authored items can hold them.

namespace Varnel::Skills {

// Idempotent.
void RegisterPowerUpSkills();

}  // namespace Varnel::Skills
