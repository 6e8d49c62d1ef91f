#pragma once
// The site-change decision and the laying of transition blocks: every so many metres the level
// decides whether to leave the current site and for which, then lays a junction with its routes or
// another transition (lane entrance, site entrance, teleport).
//
// A restriction mask reads as the block filter reads it (HelperUtilities::isSiteAvailable): a set
// bit allows its site and a mask of 0 allows every site, so a mission without restrictions can
// change site.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {
class SiteTemplate;
}

namespace Brivo::JobQueueJobs {

class LevelController_CheckChangeSite {
public:
    // Metres of track each junction route, the straight continuation and an entrance are filled to.
    static constexpr float kFillDistance = 180.0f;
    static constexpr int kRouteFillCalls = 12;
    static constexpr int kStraightFillCalls = 21;
    static constexpr int kEntranceFillCalls = 22;

    // The decision; always Done.
    static Varnel::JobQueue::UPDATE_STATUS Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool allowForcedChange);
    // Lays a junction with its routes.
    static void showJunction(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                             const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool spawnStartingBlock);
    // Lays any other transition block.
    static void showSiteEntrance(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                                 const std::shared_ptr<BlockGroupSO::BlockTemplate>& blockTemplate, bool showStartingBlock);

    // Adds each allowed site's pick weight (site templates 1 .. last).
    static void AddWeight(std::int32_t restrictions);
    // Sum of the accumulated pick weights of the listed sites the mask allows.
    static float GetTotalWeight(const std::vector<Enums::Site>& transitionList, std::int32_t restrictions);
    // Walks the list spending randomFloat x totalWeight on the allowed sites' weights; the last
    // allowed site when the walk ends without a pick, none when no site is allowed.
    static std::shared_ptr<Brivo::SiteTemplate> GetWeightedRandomSite(float randomFloat, float totalWeight,
                                                                      const std::vector<Enums::Site>& transitionList,
                                                                      std::int32_t restrictions);
    // The site's template from the loaded ones; none when missing.
    static std::shared_ptr<Brivo::SiteTemplate> TemplateOf(Enums::Site site);
};

}  // namespace Brivo::JobQueueJobs
