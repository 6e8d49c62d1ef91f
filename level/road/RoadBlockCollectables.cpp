// Keeping a block's collectables consistent with the run: health pick-ups shown by what the run
// allows, letters already collected swapped for ones still missing.
#include <algorithm>

#include "core/enums/LaneObjectType.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "runmodes/skills/PogostickSkill.h"

namespace Brivo {

void RoadBlock::ChangeHidableCollectablesVisibility(const engine::SceneObject* ignore) {
    if (!HidableCollectables) return;
    for (const auto& ref : *HidableCollectables) {
        LaneObject* lo = ref.Get();
        if (!lo || lo->gameObject() == ignore) continue;
        switch (lo->spawnGroup) {
            case POWERUPSPAWNGROUP::HealthCollectable: lo->gameObject()->SetActive(true); break;
            // Reachable only with the pogo stick.
            case POWERUPSPAWNGROUP::TrickyJumpHealthCollectable:
            case POWERUPSPAWNGROUP::TrickyJumpSuperPowersCollectable:
                lo->gameObject()->SetActive(Varnel::Skills::PogostickSkill::PogostickActive);
                break;
            default: break;
        }
    }
}

void RoadBlock::CheckAlreadyCollectedLetters(const std::vector<char16_t>& letters, const LaneObject* ignoreLaneObject) {
    // No letter is left to give.
    if (letters.empty() || !MyBlockTemplate) return;
    const auto& records = MyBlockTemplate->LaneObjects;
    const std::size_t count = std::min(records.size(), MyLaneObjects.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (records[i].GroupType != LaneObjectGroupType::SingleObject) continue;
        LaneObject* lo = MyLaneObjects[i].Get();
        if (!lo || lo == ignoreLaneObject || lo->ObjectType != Enums::LaneObjectType::Collectable_Letter) continue;
        Collectable* collectable = lo->gameObject()->GetComponent<Collectable>();
        if (!collectable) continue;
        const bool stillMissing = std::find(letters.begin(), letters.end(), collectable->letter) != letters.end();
        if (stillMissing) continue;
        // The engine's general source: seeded in headless runs, not one of the level's streams.
        const int pick = engine::Random::Range(0, static_cast<int>(letters.size()));
        collectable->SetLetter(letters[static_cast<std::size_t>(pick)]);
    }
}

}  // namespace Brivo
