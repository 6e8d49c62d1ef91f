#pragma once
// The bent world moved into the run (level/world); this name stays for the layer checks that
// probe a scenes header.
#include "level/world/CurveController.h"
