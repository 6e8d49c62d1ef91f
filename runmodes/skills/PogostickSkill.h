#pragma once
// The pogostick power-up, as far as the runner and the player facade read it: whether it runs. Its
// activation comes with the power-up skills; until then nothing sets the flag but tests.
namespace Varnel::Skills {

class PogostickSkill {
public:
    static inline bool PogostickActive = false;
};

}  // namespace Varnel::Skills
