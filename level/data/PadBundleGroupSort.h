#pragma once
// The store-delivered asset packs in the order the pack handler requests them.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Brivo {

class PadBundleGroupSort : public engine::DataAsset {
public:
    std::vector<std::string> padLoadNameList;
};

}  // namespace Brivo
