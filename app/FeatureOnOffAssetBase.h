#pragma once
// The feature and debug switches, as far as the player data, the settings and the log read them.
// The values come from the authored asset "ScriptObjectAssets/Features".
#include <cstdint>

namespace Varnel {

class FeatureOnOffAssetBase {
public:
    virtual ~FeatureOnOffAssetBase() = default;

    bool showTutorial = false;
    std::int32_t detailedDebugLevels = 0;  // Log::DetailedDebugLevels bits
    bool sendBuiltInErrorsToLudraCloudDiagnostics = true;
    bool sendCustomErrorsToLudraCloudDiagnostics = false;
    bool lanNetworking = false;
    bool debugMessageTimestamp = false;
    bool debugMessageFrameNumber = false;
    bool officeServerTest = false;
    std::int32_t CurrentTimeAddHours = 0;
};

}  // namespace Varnel
