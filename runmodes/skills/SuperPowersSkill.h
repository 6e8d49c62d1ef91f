#pragma once
// The super-powers power-up, as far as the runner and the player facade read it: whether it runs. Its
// activation comes with the power-up skills; until then nothing sets the flag but tests.
namespace Varnel::Skills {

class SuperPowersSkill {
public:
    static inline bool SuperPowersActive = false;
};

}  // namespace Varnel::Skills
