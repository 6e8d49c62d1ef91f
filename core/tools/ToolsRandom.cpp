/*
 * Supplies random choices, directions, weighted picks and player-style names, plus the persistent
 * data path. Draws come from the shared engine Random, except in the weighted pick that is handed
 * its own generator. Both weighted picks scale a draw by the sum of the weights and leave the walk
 * to PickByWeight.
 */
#include "core/tools/Tools.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MT19937.h"
#include "engine/platform/Random.h"

namespace Varnel {

namespace {
// GetRandomName draws its indexes below 10, so both tables must keep at least ten entries.
constexpr const char* kNameStarts[] = {"Zip", "Dash", "Blaze", "Nova", "Rex", "Luma", "Turbo", "Echo", "Skye", "Bolt"};
constexpr const char* kNameEnds[] = {"Runner", "Fox", "Storm", "Jet", "Hawk", "Streak", "Flash", "Wing", "Spark", "Racer"};

// The walk of a weighted pick: the first weight above what is left of r.
std::int32_t PickByWeight(std::span<const float> probabilities, float r) {
    // With weights 1, 3, 6 and r = 5, r drops to 4, then to 1, which is below 6, so index 2 wins.
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        if (r < probabilities[i]) return static_cast<std::int32_t>(i);
        r -= probabilities[i];
    }
    // Reached when rounding leaves r at or above the last weight, or when all weights are 0.
    return static_cast<std::int32_t>(probabilities.size()) - 1;
}
}  // namespace

bool Tools::randBool() { return engine::Random::Range(0, 2) == 1; }

glm::vec3 Tools::returnRandomFloatinPointBasedDirection(glm::vec3 deviationVector) {
    const float x = engine::Random::Range(-deviationVector.x, deviationVector.x);
    const float y = engine::Random::Range(-deviationVector.y, deviationVector.y);
    const float z = engine::Random::Range(-deviationVector.z, deviationVector.z);
    return {x, y, z};
}

glm::vec3 Tools::returnRandomDir() {
    const int axis = engine::Random::Range(0, 3);
    const float sign = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    glm::vec3 dir(0.0f);
    dir[axis] = sign;
    return dir;
}

// x and z are tenths from 0.1 to 1.0 sharing one sign, so the vector is non-zero but not of unit
// length.
glm::vec3 Tools::returnRandomZXDir() {
    const int a = engine::Random::Range(1, 11);
    const int b = engine::Random::Range(1, 11);
    const glm::vec3 dir(static_cast<float>(a) / 10.0f, 0.0f, static_cast<float>(b) / 10.0f);
    return engine::Random::Range(0, 2) == 1 ? -dir : dir;
}

std::int32_t Tools::doRandomSelect(std::span<const float> probabilities) {
    if (probabilities.empty()) return -1;
    float sum = 0.0f;
    for (float p : probabilities) sum += p;
    // Scaling by the sum means the weights need not add up to 1.
    return PickByWeight(probabilities, sum * engine::Random::value());
}

std::int32_t Tools::doRandomSelect(std::span<const float> probabilities, engine::MT19937& mTRandom) {
    if (probabilities.empty()) return -1;
    double sum = 0.0;
    for (float p : probabilities) sum += p;
    return PickByWeight(probabilities, static_cast<float>(sum * mTRandom.RandomReal()));
}

std::string Tools::GetRandomName() {
    const int first = engine::Random::Range(0, 10);
    const int second = engine::Random::Range(0, 10);
    return std::string(kNameStarts[first]) + kNameEnds[second];
}

std::string Tools::getPersistentDataPath() { return engine::AppInfo::persistentDataPath(); }

}  // namespace Varnel
