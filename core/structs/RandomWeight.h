#pragma once
// An accumulating weight of a random choice: each look adds WeightAdd, a choice scales the total by
// WeightMultOnChoose and takes WeightAdd off. The tuning's per-site values and the site templates
// share these objects.

namespace Brivo {

class RandomWeight {
public:
    RandomWeight() = default;
    RandomWeight(float weightAdd, float weightMultOnChoose) : WeightAdd(weightAdd), WeightMultOnChoose(weightMultOnChoose) {}
    float WeightAdd = 0;
    float WeightMultOnChoose = 0;
    float WeightAccumulated = 0;

    // Accumulates WeightAdd; the new total.
    float GetAddedWeight();
    void Chosen();
};

}  // namespace Brivo
