/*
 * Keeps the book-keeping of a laid block and, for a junction, of its side routes. A route is
 * reserved as Loading, opened once as Active by CreateAlternativeRoute, and then lengthened by
 * AlternativeRouteExtended as blocks are laid along it. AlternativeRouteTaken finally turns its
 * sideways length into a forward position for the level's next block. Calls made out of that order
 * are logged and change nothing.
 */
#include "level/road/BlockPromise.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/logging/Log.h"
#include "core/utils/InvariantNumber.h"
#include "level/road/BlockPromiseLevel.h"
#include "level/road/RoadBlock.h"

namespace Brivo {

using Varnel::Log;

// The level's speed step is read once, here, so a later change in the level does not reach a
// promise already made.
BlockPromise::BlockPromise(std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate)
    : BlockPromise(std::move(blockTemplate), BlockPromiseLevel::SpeedStep()) {}

BlockPromise::BlockPromise(std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate, std::uint8_t speedStep)
    : Template(std::move(blockTemplate)), speed(speedStep) {}

bool BlockPromise::Activated() const {
    const RoadBlock* block = roadBlock.Get();
    // Compares the numeric values of the statuses, so the order of the ObjectStatus enumerators
    // matters: every status from Active upwards counts as activated.
    return block && static_cast<std::uint8_t>(block->MyStatus) >= static_cast<std::uint8_t>(ObjectStatus::Active);
}

float BlockPromise::Distance() const {
    // Without a template only the inserted extra distance counts. A template of BlockLength 3 with
    // 5 metres inserted gives 3 * kPieceLength + 5.
    return extraDistanceAdded + (Template ? BlockGroupSO::kPieceLength * static_cast<float>(Template->BlockLength) : 0.0f);
}

void BlockPromise::ReserveJunction(const std::vector<MovementDirection>& directions) {
    MyJunctionRoot = weak_from_this();
    // An expired root is only logged; the junction and its routes are still made, but
    // MyJunctionRoot then leads nowhere.
    if (MyJunctionRoot.expired()) Log::WriteError("ReserveJunction on a promise nobody owns");
    // A fresh Junction replaces any earlier one, so reserving again discards the routes and the
    // distances they had gathered.
    MyJunction = std::make_shared<Junction>();
    MyJunction->AlternativeRoutes.reserve(directions.size());
    for (const MovementDirection direction : directions) {
        Junction::AltRoute route;
        route.ObjectStatus = ObjectStatus::Loading;
        route.Direction = direction;
        MyJunction->AlternativeRoutes.push_back(route);
    }
}

void BlockPromise::CreateAlternativeRoute(MovementDirection direction, float startingXPos, float startingZPos) {
    Junction::AltRoute* route = nullptr;
    if (MyJunction)
        for (auto& r : MyJunction->AlternativeRoutes)
            if (r.Direction == direction) {
                route = &r;
                break;
            }
    if (!route) {
        Log::WriteError("No route for direction: " + Enums::ToString(direction));
        return;
    }
    // Loading is the state left by ReserveJunction, so a route can be opened only once; a second
    // call would otherwise move the start of a route that already has blocks.
    if (route->ObjectStatus != ObjectStatus::Loading) {
        Log::WriteError("Tried to create alternative route when object status was: " + Enums::ToString(route->ObjectStatus));
        return;
    }
    route->StartingZPos = startingZPos;
    // Position must already hold the junction's final place, because its z is copied here and
    // later changes to Position do not reach the route.
    route->JunctionZPos = Position.z;
    if (direction == MovementDirection::Right) {
        route->DirectionAngle = 90;
        route->StartingXPos = startingXPos;
    } else if (direction == MovementDirection::Left) {
        route->DirectionAngle = -90;
        // The caller passes the same offset for both sides and the left one is mirrored: 6 becomes
        // -6, with an angle of -90.
        route->StartingXPos = -startingXPos;
    }
    route->ObjectStatus = ObjectStatus::Active;
}

// -- Junction

const BlockPromise::Junction::AltRoute* BlockPromise::Junction::Find(MovementDirection direction, bool logMissing) const {
    for (const auto& r : AlternativeRoutes)
        if (r.Direction == direction) return &r;
    if (logMissing) Log::WriteError("No alternative route was found with direction: " + Enums::ToString(direction));
    return nullptr;
}

BlockPromise::Junction::AltRoute* BlockPromise::Junction::Find(MovementDirection direction, bool logMissing) {
    // Adds const to reach the other overload and then removes it again; this junction is not const
    // itself, so writing through the result is allowed.
    return const_cast<AltRoute*>(std::as_const(*this).Find(direction, logMissing));
}

ObjectStatus BlockPromise::Junction::AlternativeRouteStatus(MovementDirection direction) const {
    const AltRoute* r = Find(direction, false);
    return r ? r->ObjectStatus : ObjectStatus::None;
}

float BlockPromise::Junction::AlternativeRouteEndXPos(MovementDirection direction) const {
    // Asked for every block laid along a route: its lines are put together in a kept buffer.
    static thread_local std::string line;
    // The 20 digits of the largest 64-bit size fit in here. to_chars writes no terminating null,
    // so the append above the log call relies on the returned end pointer.
    char digits[24];
    line.assign("   AlternativeRoutes.Length  ");
    line.append(digits, std::to_chars(digits, digits + sizeof digits, AlternativeRoutes.size()).ptr);
    Log::WriteDebug("BlockPromise", line);
    for (std::size_t i = 0; i < AlternativeRoutes.size(); ++i) {
        const AltRoute& r = AlternativeRoutes[i];
        line.assign("   AlternativeRoutes[i].Direction  ");
        line += Enums::ToString(r.Direction);
        Log::WriteDebug("BlockPromise", line);
        if (r.Direction != direction) continue;
        line.assign("   AlternativeRoutes[i].StartingXPos + AlternativeRoutes[i].XDistance  ");
        line += RunnerText::ShortestText(r.StartingXPos);
        line += RunnerText::ShortestText(r.XDistance);
        Log::WriteDebug("BlockPromise", line);
        // Both terms carry the sign of the side: a left route starting at -6 and extended by 20 in
        // all ends at -26.
        return r.StartingXPos + r.XDistance;
    }
    Log::WriteError("No alternative route was found with direction: " + Enums::ToString(direction));
    return 0;
}

float BlockPromise::Junction::AlternativeRouteStartZPos(MovementDirection direction) const {
    const AltRoute* r = Find(direction, true);
    return r ? r->StartingZPos : 0.0f;
}

float BlockPromise::Junction::AlternativeRouteDirectionYAngle(MovementDirection direction) const {
    const AltRoute* r = Find(direction, true);
    return r ? r->DirectionAngle : 0.0f;
}

float BlockPromise::Junction::AlternativeRouteBlockGenY(MovementDirection direction) const {
    const AltRoute* r = Find(direction, true);
    return r ? r->BlockGenY : 0.0f;
}

void BlockPromise::Junction::SetBlockGenY(MovementDirection direction, float blockGenY) {
    if (AltRoute* r = Find(direction, true)) r->BlockGenY = blockGenY;
}

void BlockPromise::Junction::AlternativeRouteExtended(MovementDirection direction, float distance) {
    AltRoute* r = Find(direction, true);
    if (!r) return;
    if (r->ObjectStatus != ObjectStatus::Active) {
        Log::WriteError("Tried to extend route with status: " + Enums::ToString(r->ObjectStatus));
        return;
    }
    // The sign comes from the angle set when the route was opened, so distance is passed as a
    // positive length for either side.
    r->XDistance += r->DirectionAngle > 0 ? distance : -distance;
}

float BlockPromise::Junction::AlternativeRouteTaken(MovementDirection direction) {
    AltRoute* r = Find(direction, false);
    if (!r) {
        Log::WriteError("Invalid route found with direction: " + Enums::ToString(direction));
        return 0;
    }
    if (r->ObjectStatus != ObjectStatus::Active) {
        Log::WriteError("Tried to take route with status: " + Enums::ToString(r->ObjectStatus));
        return 0;
    }
    // The turn maps the route onto +z from the junction's start, so its end lies the route's
    // length further on, whatever the sideways and forward offsets of the route's start.
    BlockPromiseLevel::SetNextBlockZ(r->JunctionZPos + std::fabs(r->XDistance));
    return r->JunctionZPos;
}

}  // namespace Brivo
