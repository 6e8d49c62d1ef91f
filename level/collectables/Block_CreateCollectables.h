#pragma once
// Puts a built block's collectables into the scene at each activation, one lane-object record per
// step: the children of collectable groups, single collectables and power-up slots, every item
// taken from the level's pools (so it never waits) and given back when the block is removed.
// Power-up slots spawn only beyond their group's spawn limit and move it on. Draws from the job's
// stream in record order, so a seed and a block sequence give the same collectables.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enums/LaneObjectType.h"
#include "core/jobs/JobQueue.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"

namespace Brivo {
class BlockPromise;
class RoadBlock;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class Block_CreateCollectables : public Varnel::JobQueue::JobBase {
public:
    Block_CreateCollectables(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool editing)
        : MyBlockPromise(std::move(blockPromise)), forEditing(editing) {}

    std::shared_ptr<Brivo::BlockPromise> MyBlockPromise;
    bool forEditing = false;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_CreateCollectables"; }

    // The power-up the run's bonus favours; None for a bonus without one.
    static Enums::LaneObjectType GetRunBonusLaneObjectType();

private:
    void CreateGroupChildren(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record);
    void CreateSingle(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record);
    // The type a power-up slot at worldZ becomes, None when it stays empty; moves the group's limit.
    Enums::LaneObjectType FillPowerUpSlot(const BlockGroupSO::LaneObject& record, float worldZ, POWERUPSPAWNGROUP& group);
    void PlaceSingle(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record, Enums::LaneObjectType type,
                     POWERUPSPAWNGROUP group);
};

}  // namespace Brivo::JobQueueJobs
