#pragma once
// One-line rules the runner code shares: bit-set tests on the flag enumerations, the site
// restriction, the cached real-time wait, the conversion from the earlier lane-object numbering and
// the canvas adaptation to the screen's shape. Main thread only.
#include <cstdint>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "core/enums/AccessoryMechanicFlags.h"
#include "core/enums/GLOBALTYPE_FLAG.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "core/enums/SiteFlags.h"
#include "engine/routines/Waits.h"

namespace engine {
class CanvasScaler;
}

namespace Brivo {

class HelperUtilities {
public:
    static inline const glm::quat quatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

    static bool globalFlagCheck(Enums::GLOBALTYPE_FLAG val, Enums::GLOBALTYPE_FLAG check);
    static void globalFlagSet(Enums::GLOBALTYPE_FLAG& ret, Enums::GLOBALTYPE_FLAG flag);
    static void globalFlagClear(Enums::GLOBALTYPE_FLAG& ret, Enums::GLOBALTYPE_FLAG flag);
    // True when `val` has no bit outside `check`: the wanted mechanics are all among the accessory's.
    static bool accessoryMechanicCheck(Enums::AccessoryMechanicFlags val, Enums::AccessoryMechanicFlags check);
    // No restriction (0) allows every site.
    static bool isSiteAvailable(Enums::Site val, Enums::SiteFlags restrictions);

    static bool flagCheck(std::int32_t val, std::int32_t flag) { return (val & flag) == flag; }
    static bool flagContains(std::int32_t val, std::int32_t flag) { return (val & flag) != 0; }
    static std::int32_t flagSet(std::int32_t val, std::int32_t flag) { return val | flag; }
    static std::int32_t flagClear(std::int32_t val, std::int32_t flag) { return val & ~flag; }

    // One shared wait object per exact duration, made on first request.
    static const engine::WaitForSecondsRealtime& WaitForSecondsRealTime(float seconds);

    // True when the asset registry files this kind of lane object as a collectable.
    static bool IsCollectable(Enums::LaneObjectType laneObjectType);
    // Rewrites a value of the earlier numbering into LaneObjectType by name; a name the current
    // numbering lacks leaves the value as it was, with an error line.
    static void EnumTypeOldToNew(Enums::LaneObjectType& laneObjectType);

    // Tall-enough screens (tablets) match the height, the listed phone shapes the width; any other
    // shape leaves the scaler as it is.
    static void ScreenAdaptation(engine::CanvasScaler* scaler);
    static bool IsIPad(std::int32_t width, std::int32_t height);
    static bool IsBelongIpad(std::int32_t width, std::int32_t height);
    static bool IsIPhone(std::int32_t width, std::int32_t height);

private:
    static std::map<float, engine::WaitForSecondsRealtime>& realTimeInterval();
};

}  // namespace Brivo
