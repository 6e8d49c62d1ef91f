#pragma once
// Base of the skills' item assets; it adds nothing of its own.
#include "engine/assets/DataAsset.h"

namespace Varnel::Base {

class ExtendedStructArrayDataAsset : public engine::DataAsset {};

}  // namespace Varnel::Base
