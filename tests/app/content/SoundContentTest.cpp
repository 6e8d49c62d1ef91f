// The shipped sounds as the engine reads them: every effect is heard, is its own sound and stays
// under full scale at one loudness; music and looping effects join their end to their start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/AudioEffectLoopingClips.h"
#include "core/enums/BackgroundMusic.h"
#include "app/resources/ResLoad.h"
#include "engine/audio/AudioClip.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using namespace Brivo::Enums;

constexpr double kFullScale = 32768.0;
const double kMaxPeak = kFullScale * std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
const double kMinRms = kFullScale * std::pow(10.0, -40.0 / 20.0);  // -40 dBFS

struct Level {
    double peak = 0.0;
    double rms = 0.0;
};

Level Measure(const std::vector<std::int16_t>& samples) {
    Level level;
    double sum = 0.0;
    for (std::int16_t s : samples) {
        level.peak = std::max(level.peak, std::abs(static_cast<double>(s)));
        sum += static_cast<double>(s) * s;
    }
    if (!samples.empty()) level.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return level;
}

double Db(double v) { return 20.0 * std::log10(v / kFullScale); }

class SoundContent : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseGameContent();
    }

    // The clip the game's loader makes of `key`; null (with the reason recorded) when it fails.
    std::shared_ptr<engine::AudioClip> Clip(const std::string& key) {
        std::string error;
        auto clip = engine::AssetStore::Load<engine::AudioClip>(key, &error);
        EXPECT_TRUE(clip) << key << ": " << error;
        if (!clip) return nullptr;
        EXPECT_FALSE(clip->data().empty()) << key;
        return clip->data().empty() ? nullptr : clip;
    }
};

template <class E>
std::vector<std::string> Keys(const std::string& folder) {
    std::vector<std::string> keys;
    for (int v = EnumRange<E>::kFirst + 1; v <= EnumRange<E>::kLast; ++v)
        keys.push_back(folder + ToString(static_cast<E>(v)) + ".wav");
    return keys;
}

TEST_F(SoundContent, EveryEffectIsItsOwnSoundHeardAtOneLevelWithoutClipping) {
    std::vector<std::string> keys;
    for (int v = 1; v <= EnumRange<Brivo::AudioEffectClips>::kLast; ++v)
        keys.push_back(Brivo::ResLoad::GetAudioEffectPath(static_cast<Brivo::AudioEffectClips>(v)) + ".wav");
    const std::size_t oneShots = keys.size();
    for (const std::string& key : Keys<Brivo::AudioEffectLoopingClips>("Audio/Loop/")) keys.push_back(key);

    std::map<std::vector<std::int16_t>, std::string> seen;
    std::set<int> lengths;
    std::vector<std::pair<double, std::string>> loudness;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        SCOPED_TRACE(key);
        auto clip = Clip(key);
        if (!clip) continue;
        const auto& data = clip->data();
        const Level level = Measure(data);
        EXPECT_LT(level.peak, kMaxPeak) << "peaks at " << Db(level.peak) << " dBFS";
        EXPECT_GT(level.rms, kMinRms) << "hardly heard: " << Db(level.rms) << " dBFS";
        if (i < oneShots) {
            // A one-shot fades in and out: a step from or to silence is heard as a click.
            EXPECT_LT(std::abs(data.front()), 0.01 * kFullScale) << "starts with a step";
            EXPECT_LT(std::abs(data.back()), 0.01 * kFullScale) << "ends with a step";
            lengths.insert(clip->samples());
        }
        const auto [it, fresh] = seen.emplace(data, key);
        EXPECT_TRUE(fresh) << "the same sound as " << it->second;
        loudness.emplace_back(Db(level.rms), key);
    }
    EXPECT_GT(lengths.size(), 1u) << "every one-shot effect is as long as the others";

    // Balanced: none stands out of the rest by more than a player would notice between two events.
    ASSERT_FALSE(loudness.empty());
    std::sort(loudness.begin(), loudness.end());
    const double median = loudness[loudness.size() / 2].first;
    for (const auto& [db, key] : loudness) EXPECT_NEAR(db, median, 12.0) << key << " against the median";
}

TEST_F(SoundContent, MusicAndLoopingEffectsJoinTheirEndToTheirStart) {
    struct Case {
        std::string key;
        double minSeconds;
    };
    std::vector<Case> cases;
    for (const std::string& key : Keys<Brivo::BackgroundMusic>("Audio/Music/")) cases.push_back({key, 4.0});
    for (const std::string& key : Keys<Brivo::AudioEffectLoopingClips>("Audio/Loop/")) cases.push_back({key, 0.25});

    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto clip = Clip(c.key);
        if (!clip) continue;
        const auto& data = clip->data();
        const Level level = Measure(data);
        EXPECT_LT(level.peak, kMaxPeak) << "peaks at " << Db(level.peak) << " dBFS";
        EXPECT_GT(level.rms, kMinRms) << "hardly heard: " << Db(level.rms) << " dBFS";
        EXPECT_GE(clip->length(), c.minSeconds);
        // Played round, the last sample runs into the first: a jump there clicks on every pass.
        const double seam = std::abs(static_cast<double>(data.back()) - data.front());
        EXPECT_LE(seam, 0.05 * level.peak) << "the loop jumps by " << seam << " of a peak of " << level.peak;
        const auto [it, fresh] = seen.emplace(data, c.key);
        EXPECT_TRUE(fresh) << "the same as " << it->second;
    }
}

}  // namespace
