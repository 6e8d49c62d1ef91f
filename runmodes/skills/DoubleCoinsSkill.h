#pragma once
// The double-coins power-up, as far as the run reads it: whether it runs. Its activation comes with
// the power-up skills; until then nothing sets the flag but tests.
namespace Varnel::Skills {

class DoubleCoinsSkill {
public:
    static inline bool DoubleCoinsActive = false;
};

}  // namespace Varnel::Skills
