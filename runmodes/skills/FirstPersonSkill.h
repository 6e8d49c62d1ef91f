#pragma once
// The first-person power-up, as far as the runner and the player facade read it: whether it runs. Its
// activation comes with the power-up skills; until then nothing sets the flag but tests.
namespace Varnel::Skills {

class FirstPersonSkill {
public:
    static inline bool FirstPersonActive = false;
};

}  // namespace Varnel::Skills
