#pragma once
#include "framework/archive/BaseBinding.h"

namespace MorvaneArchive {

// The game's record versions. The archive service creates it by the name "MorvaneArchive.Binding".
class Binding : public BaseBinding {
public:
    Binding();

    // Makes the class known under that name; the game registers it with its types, and loading the
    // archive does it again before the first use.
    static void RegisterByName();
};

}  // namespace MorvaneArchive
