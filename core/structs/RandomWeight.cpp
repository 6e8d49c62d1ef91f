/*
 * Keeps a running weight: adding 2 with multiplier 0.5, three looks reach 6 and a choice leaves 1.
 */
#include "core/structs/RandomWeight.h"

namespace Brivo {

float RandomWeight::GetAddedWeight() {
    WeightAccumulated += WeightAdd;
    return WeightAccumulated;
}

void RandomWeight::Chosen() { WeightAccumulated = WeightAccumulated * WeightMultOnChoose - WeightAdd; }

}  // namespace Brivo
