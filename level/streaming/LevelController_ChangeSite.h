#pragma once
// Leaves the old site after a layer change or a site trigger: takes off the road the blocks that
// do not belong to the new site (one per call, from the end; the level tears them down a few a
// frame), makes the new site current and restarts generation there. An end of road that is no
// teleport keeps the track and only restarts the counters.
#include <cstdint>
#include <memory>
#include <string>

#include "core/enums/BlockType.h"
#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"

namespace Brivo {
class BlockPromise;
enum class UsingPredefinedBlocks : std::uint8_t;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class LevelController_ChangeSite : public Varnel::JobQueue::JobBase {
public:
    // Raises the count of site changes in progress (LevelController::ChangeSite::ChangeSiteOngoingCount).
    LevelController_ChangeSite(Enums::Site newSite, bool resetBlockGenerationLimit, bool endOfRoad, float heightChange,
                               Enums::BlockType blockType);
    // A job dropped before it ended still lowers the count.
    ~LevelController_ChangeSite() override;

    // True from creation until the job ends; the runner's layer change waits on it.
    bool ChangeSiteOngoing = true;
    bool SliceBuilderResetDone = false;
    Enums::Site newSite = Enums::Site::None;
    bool resetBlockGenerationLimit = false;
    std::shared_ptr<Brivo::BlockPromise> lastTransitionBlock;
    bool endOfRoad = false;
    Enums::BlockType blockType = Enums::BlockType::Default;
    // Of the new site, taken at creation.
    Brivo::UsingPredefinedBlocks usingPredefinedBlocks{};
    float heightChange = 0;
    float distanceDestroyed = 0;
    bool insertAfterCurrent = false;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.LevelController_ChangeSite"; }

private:
    // A change that only restarts the counters: an end of road that is not a teleport.
    bool KeepsTrack() const { return endOfRoad && blockType != Enums::BlockType::TeleportTransition; }
    UPDATE_STATUS RemoveOne();
    UPDATE_STATUS Finish(Varnel::JobQueue& jobQueue);
    void End();
    bool ended_ = false;
};

}  // namespace Brivo::JobQueueJobs
