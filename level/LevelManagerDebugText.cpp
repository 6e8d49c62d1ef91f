// The description of the track under the player that error reports carry.
#include <string>

#include "core/utils/DataUtils.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo {

namespace {

void AppendBlock(std::string& out, const RoadBlock& block, const BlockPromise& promise) {
    const glm::vec3 p = block.transform()->position();
    out += block.gameObject()->name();
    out += " z" + DataUtils::floatToString(p.z, 1) + "->" + DataUtils::floatToString(p.z + promise.Template->Length(), 1);
    out += " y" + DataUtils::floatToString(p.y, 1);
    if (promise.Template->TransitionBlock) out += " tr";
    if (block.AlternativeRoute) out += " alt";
}

}  // namespace

std::string LevelManager::GetCurrentBlockString() {
    const LevelManager* level = Instance();
    if (!level || !level->MainCharacterController.Get()) return {};
    const float playerZ = level->PlayerZ();
    RoadBlock* current = level->GetBlockFromPositionZ(playerZ, level->RotatingWithJunction);
    if (!current || !current->MyBlockPromise || !current->MyBlockPromise->Template) return {};
    std::string out;
    AppendBlock(out, *current, *current->MyBlockPromise);
    // The next block the player meets: on the route being run, or the junction that opens routes.
    for (const auto& promise : level->ActiveBlocks) {
        const RoadBlock* block = promise->roadBlock.Get();
        if (!block || block == current || !promise->Template) continue;
        if (block->transform()->position().z < playerZ) continue;
        const bool junction = promise->MyJunction != nullptr;
        if (!junction && block->AlternativeRoute != level->RotatingWithJunction) continue;
        out += " ";
        AppendBlock(out, *block, *promise);
        break;
    }
    return out;
}

}  // namespace Brivo
