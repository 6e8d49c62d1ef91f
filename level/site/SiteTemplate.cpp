#include "level/site/SiteTemplate.h"

namespace Brivo {

void SiteTemplate::CategorizeBlocks() {
    categorizedBlocks.clear();
    for (const auto& group : {levelBlockGroupSo, TransitionBlocks})
        if (group)
            categorizedBlocks.insert(categorizedBlocks.end(), group->Blocks.begin(), group->Blocks.end());
}

void SiteTemplate::ResetRunValues() {
    if (!WeightPickByRandom) WeightPickByRandom = std::make_shared<RandomWeight>(100.0f, 0.0f);
    if (!WeightOptionalTransition) WeightOptionalTransition = std::make_shared<RandomWeight>(100.0f, 0.25f);
    if (!WeightForcedTransition) WeightForcedTransition = std::make_shared<RandomWeight>(100.0f, 0.25f);
    WeightPickByRandom->WeightAccumulated = 3 * WeightPickByRandom->WeightAdd;
}

}  // namespace Brivo
