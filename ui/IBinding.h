#pragma once

namespace MorvaneUI {

class IBinding {
public:
    virtual ~IBinding() = default;
    // Registers every binding of the program.
    virtual void Binding() = 0;
};

}  // namespace MorvaneUI
