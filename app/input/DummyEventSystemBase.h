#pragma once
// The placeholder UI event system, as the input code names it: the one start-up makes current
// (app/DummyEventSystemBase.h). While it is the current one, the input handler is the UI's one
// dispatch path.
#include "app/DummyEventSystemBase.h"
#include "app/input/DummyInputModuleBase.h"

namespace Varnel::Input {

using DummyEventSystemBase = Varnel::DummyEventSystemBase;

}  // namespace Varnel::Input
