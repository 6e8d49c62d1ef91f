#pragma once
// The giant power-up, as far as the runner and the player facade read it: whether it runs. Its
// activation comes with the power-up skills; until then nothing sets the flag but tests.
namespace Varnel::Skills {

class BroosterSkill {
public:
    static inline bool BroosterActive = false;
};

}  // namespace Varnel::Skills
