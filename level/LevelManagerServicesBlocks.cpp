// Services over the queued blocks: collectables kept consistent with the run and the bonus level's
// clean-up.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo {

// A promise can be null or have no road block, and such entries are skipped.
void LevelManager::CheckHidableCollectablesVisibility(const engine::SceneObject* ignore) {
    for (const auto& promise : ActiveBlocks)
        if (RoadBlock* block = promise ? promise->roadBlock.Get() : nullptr) block->ChangeHidableCollectablesVisibility(ignore);
}

// Hands the blocks the letters still left to collect; with none left, or no energy controller, no
// block is visited.
void LevelManager::CheckLettersFromBlocks(const LaneObject* ignoreLaneObject) {
    const EnergyController* energy = energyController.Get();
    if (!energy || energy->lettersLeft.empty()) return;
    for (const auto& promise : ActiveBlocks)
        if (RoadBlock* block = promise ? promise->roadBlock.Get() : nullptr)
            block->CheckAlreadyCollectedLetters(energy->lettersLeft, ignoreLaneObject);
}

void LevelManager::ClearBonusLevel() {
    engine::Transform* bonus = BonusLevel.Get();
    if (!bonus) return;
    // Hidden first, so the level is out of play while its children are taken apart.
    bonus->gameObject()->SetActive(false);
    // Destroying detaches: walk a copy.
    const engine::ChildList children = bonus->children();
    for (engine::Transform* child : children) {
        // Collectables go back to the pool before the block's object is destroyed; afterwards the
        // block could not return them.
        if (RoadBlock* block = child->gameObject()->GetComponent<RoadBlock>()) block->ReturnCollectablesToPool(false);
        engine::SceneObject::Destroy(child->gameObject());
    }
    // Position and rotation go back to neutral for the next use; glm takes w first, so this
    // quaternion is the identity.
    bonus->setLocalPosition(glm::vec3(0.0f));
    bonus->setLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace Brivo
