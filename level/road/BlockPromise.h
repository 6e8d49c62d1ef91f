#pragma once
// A block of track the level has committed to: the template it is built from, where it stands, its
// speed step and, for a junction, the side routes it opens. The level manager keeps its promises in
// queue order; a promise points to its road block once that is instantiated, and back.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routines/RecycledBlocks.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/road/MovementDirection.h"
#include "level/road/ObjectStatus.h"

namespace Brivo {

class RoadBlock;

class BlockPromise : public std::enable_shared_from_this<BlockPromise> {
public:
    class Junction {
    public:
        struct AltRoute {
            Brivo::ObjectStatus ObjectStatus = Brivo::ObjectStatus::Loading;
            MovementDirection Direction = MovementDirection::None;
            float DirectionAngle = 0;
            float StartingXPos = 0;
            float StartingZPos = 0;
            // Signed: grows for a right route, shrinks for a left one.
            float XDistance = 0;
            float BlockGenY = 0;
            // z of the junction's start: the turn's pivot stands level with it, so the route
            // starts there once the world is turned.
            float JunctionZPos = 0;
        };

        std::vector<AltRoute> AlternativeRoutes;

        // Every look-up takes the first route of the direction; a missing one logs and reads 0.
        Brivo::ObjectStatus AlternativeRouteStatus(MovementDirection direction) const;
        float AlternativeRouteEndXPos(MovementDirection direction) const;
        float AlternativeRouteStartZPos(MovementDirection direction) const;
        float AlternativeRouteDirectionYAngle(MovementDirection direction) const;
        float AlternativeRouteBlockGenY(MovementDirection direction) const;
        void SetBlockGenY(MovementDirection direction, float blockGenY);
        void AlternativeRouteExtended(MovementDirection direction, float distance);
        // Moves the level's next forward block behind the route's end; the z where the route starts
        // after the world is turned (the junction's start), 0 when the route is not active.
        float AlternativeRouteTaken(MovementDirection direction);

    private:
        const AltRoute* Find(MovementDirection direction, bool logMissing) const;
        AltRoute* Find(MovementDirection direction, bool logMissing);
    };

    // A promise in memory kept for promises (the recycled blocks of the thread that makes it): one
    // is made for every block laid.
    template <class... Args>
    static std::shared_ptr<BlockPromise> Make(Args&&... args) {
        return std::allocate_shared<BlockPromise>(engine::RecyclingAllocator<BlockPromise>(), std::forward<Args>(args)...);
    }

    // speed = the level's current speed step (1 without a level).
    explicit BlockPromise(std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate);
    // With the speed step given, for code that lays blocks without a running level.
    BlockPromise(std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate, std::uint8_t speedStep);

    engine::Ref<Brivo::RoadBlock> roadBlock;
    glm::vec3 Position{0.0f};
    // 0 straight on, 90 right route, -90 left route.
    float RotationY = 0;
    std::shared_ptr<BlockGroupSO::BlockTemplate> Template;
    std::uint8_t speed = 0;
    // 1 for the starting block laid before a junction.
    std::uint8_t criticalOrder = 0;
    // Metres of blocks inserted right after this one, counted into its length.
    float extraDistanceAdded = 0;
    // A junction: itself; a block of a junction's side route: the junction.
    std::weak_ptr<BlockPromise> MyJunctionRoot;
    std::shared_ptr<BlockPromise::Junction> MyJunction;

    // The road block exists and is past Loaded.
    bool Activated() const;
    float Distance() const;
    // The promise must be owned by a shared_ptr to be its own junction root.
    void ReserveJunction(const std::vector<MovementDirection>& directions);
    void CreateAlternativeRoute(MovementDirection direction, float startingXPos, float startingZPos);
};

}  // namespace Brivo
