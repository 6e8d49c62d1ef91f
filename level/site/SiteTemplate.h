#pragma once
// A site's data asset, as far as the asset registry loads and links it: its two block groups (and
// the authored ones kept aside by an A/B override), the three random weights that it shares with the
// tuning, the index lists built from its blocks and the reset for a new run.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/enums/Site.h"
#include "engine/assets/DataAsset.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {

class SiteTemplate : public engine::DataAsset {
public:
    class RandomWeight {
    public:
        RandomWeight() = default;
        RandomWeight(float weightAdd, float weightMultOnChoose) : WeightAdd(weightAdd), WeightMultOnChoose(weightMultOnChoose) {}
        float WeightAdd = 0;
        float WeightMultOnChoose = 0;
        float WeightAccumulated = 0;
    };

    Enums::Site site = Enums::Site::None;
    std::shared_ptr<BlockGroupSO> levelBlockGroupSo;
    std::shared_ptr<BlockGroupSO> TransitionBlocks;
    std::shared_ptr<BlockGroupSO> LevelBlockGroupSoOriginal;
    std::shared_ptr<BlockGroupSO> TransitionBlocksOriginal;
    std::shared_ptr<RandomWeight> WeightPickByRandom;
    std::shared_ptr<RandomWeight> WeightOptionalTransition;
    std::shared_ptr<RandomWeight> WeightForcedTransition;
    glm::vec4 FogColor{1.0f};
    float FogDistance = 0;
    float FogDensity = 0;

    // The block templates of both groups, level group first; the block picker's own index lists
    // come with the level's block streaming.
    std::vector<BlockGroupSO::BlockTemplate> categorizedBlocks;

    // Rebuilds the index lists from the two groups.
    void CategorizeBlocks();
    // Creates missing weights and primes WeightPickByRandom for a new run.
    void ResetRunValues();
};

}  // namespace Brivo
