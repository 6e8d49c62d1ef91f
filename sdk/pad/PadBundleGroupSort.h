#pragma once
// The asset packs the store delivers after installation, in the order they are to be requested.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Pellon {

class PadBundleGroupSort : public engine::DataAsset {
public:
    std::vector<std::string> padLoadNameList;
};

}  // namespace Pellon
