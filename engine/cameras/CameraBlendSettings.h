#pragma once
// A table of blends by camera name, swapped into a brain at run time (one that cuts everywhere,
// one with the usual blends). "*" stands for any camera. The most specific entry wins: the exact
// pair, then (from, any), then (any, to), then (any, any); with none, the brain's default blend.
//   {"$type": "CameraBlendSettings",
//    "customBlends": [{"from": "Middle", "to": "Left", "style": "EaseInOut", "time": 0.3}]}
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/cameras/CameraBlendDefinition.h"

namespace engine {

struct CustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

class CameraBlendSettings : public DataAsset {
public:
    static constexpr const char* kAnyCamera = "*";

    std::vector<CustomBlend> customBlends;  // serialised

    std::optional<CameraBlendDefinition> Find(const std::string& from, const std::string& to) const;
};

}  // namespace engine
