#pragma once
// The placeholder input module, as the input code names it: it reads no input. The input handler
// drives the UI's pointer events itself and uses this module only for the hover enter and exit
// handling.
#include "app/DummyEventSystemBase.h"

namespace Varnel::Input {

using DummyInputModuleBase = Varnel::DummyInputModuleBase;

}  // namespace Varnel::Input
