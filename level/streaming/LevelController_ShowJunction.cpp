/*
 * Translates the junction template's block type into one or two directions and opens a route for
 * each on the promise, whose position must already be set.
 */
#include "level/streaming/LevelController_ShowJunction.h"

#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_CheckChangeSite.h"

namespace Brivo::JobQueueJobs {

void LevelController_ShowJunction::Update(Varnel::JobQueue&, const std::shared_ptr<BlockPromise>& junction) {
    if (!junction || !junction->Template) return;
    std::vector<MovementDirection> directions;
    switch (junction->Template->BlockType) {
        case Enums::BlockType::Junction_Right: directions = {MovementDirection::Right}; break;
        case Enums::BlockType::Junction_Left: directions = {MovementDirection::Left}; break;
        case Enums::BlockType::Junction_LeftAndRight: directions = {MovementDirection::Left, MovementDirection::Right}; break;
        default: Varnel::Log::WriteError("Unknow blockType for junction!"); return;
    }
    auto site = LevelController_CheckChangeSite::TemplateOf(junction->Template->Site);
    // A site without a template gives no offset, so routes start at the junction's own Z.
    const glm::vec3 offset = site ? site->BlockOffsetAfterJunction : glm::vec3(0.0f);
    // Only Z is relative to the junction: at 400 with an offset of 30, the route starts at 430,
    // while X is passed as it stands.
    for (const MovementDirection d : directions) junction->CreateAlternativeRoute(d, offset.x, junction->Position.z + offset.z);
}

}  // namespace Brivo::JobQueueJobs
