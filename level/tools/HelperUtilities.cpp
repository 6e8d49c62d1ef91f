/*
 * Gathers small stateless rules on flags, sites, lane objects and screen shapes, plus one cache of
 * real-time waits. The flag tests widen their enumerations to 64-bit integers and differ mainly in
 * which side must contain the other. Screen adaptation combines exact pixel sizes with a
 * width-to-height ratio to choose which side the canvas follows.
 */
#include "level/tools/HelperUtilities.h"

#include "core/enums/GlobalEnumsTemp.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Brivo {

namespace {
// Goes through the enumeration's own underlying type first, so one template serves flag sets of
// different widths.
template <class E>
std::int64_t Bits(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}
}  // namespace

// Each bit of `check` must be present in `val`: 6 holds 2 but not 3, as 6 & 3 is 2. A `check` of 0
// is true for any value.
bool HelperUtilities::globalFlagCheck(Enums::GLOBALTYPE_FLAG val, Enums::GLOBALTYPE_FLAG check) {
    return (Bits(val) & Bits(check)) == Bits(check);
}

void HelperUtilities::globalFlagSet(Enums::GLOBALTYPE_FLAG& ret, Enums::GLOBALTYPE_FLAG flag) {
    ret = static_cast<Enums::GLOBALTYPE_FLAG>(Bits(ret) | Bits(flag));
}

void HelperUtilities::globalFlagClear(Enums::GLOBALTYPE_FLAG& ret, Enums::GLOBALTYPE_FLAG flag) {
    ret = static_cast<Enums::GLOBALTYPE_FLAG>(Bits(ret) & ~Bits(flag));
}

// The containment runs the other way round from globalFlagCheck: `val` 5 against `check` 4 leaves
// bit 1 over and fails, while a `val` of 0 passes.
bool HelperUtilities::accessoryMechanicCheck(Enums::AccessoryMechanicFlags val, Enums::AccessoryMechanicFlags check) {
    return (Bits(val) & ~Bits(check)) == 0;
}

bool HelperUtilities::isSiteAvailable(Enums::Site val, Enums::SiteFlags restrictions) {
    // Unsigned, so that the right shift below brings in zeros even when the top bit is set.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(restrictions));
    if (bits == 0) return true;
    // The site's number is the bit position: restrictions of 8 allow site 3, since 8 >> 3 is 1.
    // The mask keeps the shift count under 32, as a larger one is undefined.
    return (bits >> (static_cast<std::uint32_t>(val) & 31u)) & 1u;
}

// Map nodes do not move when others are added, so the references handed out by
// WaitForSecondsRealTime stay valid while the cache grows.
std::map<float, engine::WaitForSecondsRealtime>& HelperUtilities::realTimeInterval() {
    static std::map<float, engine::WaitForSecondsRealtime> waits;
    return waits;
}

const engine::WaitForSecondsRealtime& HelperUtilities::WaitForSecondsRealTime(float seconds) {
    auto& waits = realTimeInterval();
    auto it = waits.find(seconds);
    if (it == waits.end()) it = waits.emplace(seconds, engine::WaitForSecondsRealtime(seconds)).first;
    return it->second;
}

bool HelperUtilities::IsCollectable(Enums::LaneObjectType laneObjectType) {
    return RunContext::Current().Resources().GetLaneObjectAssetType(laneObjectType) == LaneObjectAssetType::Collectable;
}

void HelperUtilities::EnumTypeOldToNew(Enums::LaneObjectType& laneObjectType) {
    const auto old = static_cast<GlobalEnumsTemp::OldLaneObjectType>(static_cast<std::int16_t>(laneObjectType));
    // The number is read in the old numbering and carried over by name, so converting a value
    // twice can change it again.
    const std::string name = Enums::ToString(old);
    if (auto found = Enums::TryParse<Enums::LaneObjectType>(name)) {
        laneObjectType = *found;
        return;
    }
    Varnel::Log::WriteError("OldLaneObjectType '" + name + "' has no LaneObjectType");
}

bool HelperUtilities::IsIPad(std::int32_t width, std::int32_t height) {
    return (width == 2388 && height == 1668) || (width == 2732 && height == 2048) ||
           (width == 2360 && height == 1640) || (width == 2048 && height == 1536) || (width == 1620 && height == 2160);
}

bool HelperUtilities::IsBelongIpad(std::int32_t width, std::int32_t height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // Width over height: 1536 x 2048 gives 0.75 and passes, 1170 x 2532 gives about 0.46 and does
    // not.
    return static_cast<double>(ratio) >= 0.67;
}

// Matches exact portrait sizes only; the same sizes turned sideways are not found.
bool HelperUtilities::IsIPhone(std::int32_t width, std::int32_t height) {
    return (width == 1170 && height == 2532) || (width == 1284 && height == 2778) || (width == 750 && height == 1334) ||
           (width == 828 && height == 1792);
}

void HelperUtilities::ScreenAdaptation(engine::CanvasScaler* scaler) {
    if (!scaler) return;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (IsIPad(width, height) || IsBelongIpad(width, height)) {
        // A match of 1 scales the canvas by the screen's height, 0 by its width.
        scaler->setMatchWidthOrHeight(1);
    } else if (IsIPhone(width, height)) {
        scaler->setMatchWidthOrHeight(0);
    } else {
        engine::Log::Info("This is an unknown device.");
    }
}

}  // namespace Brivo
