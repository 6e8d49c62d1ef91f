// The character's sweep hits on a lane object. For now only the classification into head-on and
// side collisions; what a head-on hit does to the object comes with the obstacle reactions.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"
#include "level/data/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runner/BaseMovementController.h"

namespace Brivo {

namespace {

bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

// Ratios this close to 0 count as 0.
float Ratio(float offset, float size) {
    const float r = offset / size;
    return (r > -0.0001f && r < 0.0001f) ? 0.0f : r;
}

}  // namespace

void LaneObject::ProcessHit(BaseMovementController& charController, const engine::RaycastHit& hit) {
    const glm::vec3 c = charController.GetCenterInWorld(hit.distance);
    // The touched face points forward: the character is past it.
    if (hit.normal.z > 0) return;
    const glm::vec3 character = charController.transform()->position();
    glm::vec3 p = hit.point;
    // A sweep that starts inside reports the point (0, 0, 0).
    if (Approximately(p.y, 0)) p.y = character.y;
    if (Approximately(p.x, 0)) p.x = character.x;
    const float h = Ratio(std::fabs(c.x - p.x), charController.CharacterWidth());
    const float v = Ratio(std::fabs(c.y - p.y), charController.CharacterHeight());
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    const float threshold = configs ? configs->FullHitThreshold : 0.0f;

    bool side;
    if (v < threshold)
        side = h >= threshold;
    else if (c.y - p.y > 0)
        return;  // below the centre, e.g. the feet on a top edge
    else
        side = c.y - p.y == 0 || v >= 0.999f || h >= threshold || !Approximately(h, 0);
    if (side)
        charController.SideCollision(this);
    else
        charController.HeadOnCollision(this);
}

// For now: nothing to play.
void LaneObject::ProcessHitOwnerByBrooster() {}

}  // namespace Brivo
