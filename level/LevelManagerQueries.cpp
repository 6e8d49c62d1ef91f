// The level manager's lane, layer and random-stream queries.
#include <cmath>
#include <string>

#include "core/logging/Log.h"
#include "engine/platform/Random.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

namespace {

// Layer numbers as the block templates write them.
constexpr std::uint8_t kBottom = 0, kMiddle = 1, kTop = 2, kLevelBelow = 3, kLevelAbove = 4, kH4 = 5, kH5 = 6,
                       kCollectableH4 = 7, kCollectableH5 = 8;

// Finds the numbered generator behind RandomInt and RandomFloat. A missing level, an index past
// the end of randGens or an empty slot is logged and gives null, so each caller needs a fallback
// value. The pointer is borrowed; randGens keeps ownership.
engine::MT19937* Stream(std::uint8_t randomGenIndex) {
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        Varnel::Log::WriteError("Level random stream " + std::to_string(randomGenIndex) + " read outside a run");
        return nullptr;
    }
    if (randomGenIndex >= level->randGens.size() || !level->randGens[randomGenIndex]) {
        Varnel::Log::WriteError("Level random stream " + std::to_string(randomGenIndex) + " does not exist");
        return nullptr;
    }
    return level->randGens[randomGenIndex].get();
}

// Layer heights relative to the ground; the far layers are absolute and take no ground offset.
float LayerOffset(LAYER layer, bool& offsetByGround) {
    // Most heights scale with the layer height, but the two collectable layers are fixed numbers
    // and do not follow a change of it. With h at 2, kTop gives 4 above the ground, while
    // kLevelBelow gives -16 and kH5 gives 10 outright.
    const float h = LevelManager::LayerHeight();
    offsetByGround = false;
    switch (static_cast<std::uint8_t>(layer)) {
        case kBottom: offsetByGround = true; return 0.0f;
        case kMiddle: offsetByGround = true; return h;
        case kTop: offsetByGround = true; return 2.0f * h;
        case kLevelBelow: return -8.0f * h;
        case kLevelAbove: return 8.0f * h;
        case kH4: return 4.0f * h;
        case kH5: return 5.0f * h;
        case kCollectableH4: return 6.5f;
        case kCollectableH5: return 9.0f;
        default: return 0.0f;
    }
}

}  // namespace

// Without configs the width is 0, which puts every lane at x 0.
float LevelManager::LaneWidth() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->LaneWidth : 0.0f;
}

// Unlike the lane width, this falls back to the default of a fresh config asset.
float LevelManager::LayerHeight() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->LayerHeight : GeneralConfigsAsset{}.LayerHeight;
}

float LevelManager::GetGroundYPos() {
    const LevelManager* level = Instance();
    return level ? level->CurrentGroundY() : 0.0f;
}


// Gives the centre of an object that covers objectWidth lanes. With a lane width of 3, a two-lane
// object sits at -1.5 for Left and at 1.5 for both Middle and Right, and a three-lane object is
// centred at 0 whatever the lane.
float LevelManager::GetLaneXPos(::Enums::LANE lane, std::uint8_t objectWidth) {
    const float w = LaneWidth();
    const float x = lane == ::Enums::LANE::Left ? -w : lane == ::Enums::LANE::Right ? w : 0.0f;
    switch (objectWidth) {
        case 0:
        case 1: return x;
        case 2: return lane == ::Enums::LANE::Middle ? w / 2.0f : x / 2.0f;
        case 3: return 0.0f;
        default:
            Varnel::Log::WriteError("Invalid objectWidth: " + std::to_string(objectWidth));
            return 0.0f;
    }
}

::Enums::LANE LevelManager::GetClosestLane(float x) {
    // Exactly half a lane width from the centre still counts as Middle.
    if (std::fabs(x) <= LaneWidth() / 2.0f) return ::Enums::LANE::Middle;
    return x < 0 ? ::Enums::LANE::Left : ::Enums::LANE::Right;
}

// Adding half a step turns the truncation into rounding to the nearest layer. With a height of 2
// and the ground at 0, y 2.9 gives 1.95 and so layer 1, while y 3 gives layer 2. Results are held
// to 0 to 2, so the far layers are never returned.
LAYER LevelManager::GetLayer(float y) {
    const float h = LayerHeight();
    const float steps = h != 0.0f ? (y - GetGroundYPos()) / h + 0.5f : 0.0f;
    int layer = static_cast<int>(steps);  // truncated toward zero
    if (layer < 0) layer = 0;
    if (layer > 2) layer = 2;
    return static_cast<LAYER>(layer);
}

// World height of a layer: the ground is added just for the layers that LayerOffset marks.
float LevelManager::GetLayerYPos(LAYER layer) {
    bool offsetByGround = false;
    const float y = LayerOffset(layer, offsetByGround);
    return offsetByGround ? GetGroundYPos() + y : y;
}

// Snaps a free height to that of its nearest layer.
float LevelManager::GetLayerYPos(float y) { return GetLayerYPos(GetLayer(y)); }

// Same height as GetLayerYPos but with the ground left out, even for the ground-based layers.
float LevelManager::GetObjectYPos(LAYER layer) {
    bool offsetByGround = false;
    return LayerOffset(layer, offsetByGround);
}

glm::vec3 LevelManager::GetObjectRotation(::Enums::LANE) { return glm::vec3(0.0f); }

// Without a stream the lower bound is returned, so the result stays in range.
std::int32_t LevelManager::RandomInt(std::int32_t minInclusive, std::int32_t maxInclusive, std::uint8_t randomGenIndex) {
    engine::MT19937* stream = Stream(randomGenIndex);
    return stream ? stream->RandomInt(minInclusive, maxInclusive) : minInclusive;
}

float LevelManager::RandomFloat(std::uint8_t randomGenIndex) {
    engine::MT19937* stream = Stream(randomGenIndex);
    return stream ? stream->RandomFloat() : 0.0f;
}

// The inclusive draw of 0 to 2 is shifted to -1 to 1.
std::int32_t LevelManager::GetRandomLane(std::uint8_t randomGenIndex) { return RandomInt(0, 2, randomGenIndex) - 1; }

// Draws from the engine's own generator, so the numbered level streams do not advance.
std::int32_t LevelManager::GetRandomLane() const { return engine::Random::Range(0, 3) - 1; }

}  // namespace Brivo
