// The game's content pack as the game reads it: every file loads with the game's types registered,
// and the registry's authored data is complete (every sprite, sound, item and site it asks for).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/FeatureOnOffAssetBase.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/ContentCheck.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/RegisterGameTypes.h"
#include "level/data/AudioDetailsSO.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "sdk/config/AppConfigAsset.h"
#include "ui/UIFramework.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/engine/content/TestComponents.h"

namespace {

using namespace Brivo::Enums;

class GameContent : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        testcontent::RegisterTestComponents();
        UseGameContent();
    }
};

TEST_F(GameContent, EveryFileOfThePackLoads) {
    const auto keys = engine::AssetStore::ListKeys();
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "checking left objects behind";
}

TEST_F(GameContent, TheShippedFeatureSwitches) {
    auto features = engine::AssetStore::Load<Varnel::FeatureOnOffAssetBase>("ScriptObjectAssets/Features.asset");
    ASSERT_TRUE(features) << log.All();
    EXPECT_TRUE(features->showTutorial);
    EXPECT_TRUE(features->sendBuiltInErrorsToLudraCloudDiagnostics);
    EXPECT_FALSE(features->Immortal);
    EXPECT_FALSE(features->officeServerTest);
    EXPECT_FALSE(features->lanNetworking);
    EXPECT_EQ(features->CurrentTimeAddHours, 0) << "the shipped clock is not shifted";
    EXPECT_EQ(features->detailedDebugLevels, 0);
}

TEST_F(GameContent, EverythingTheRegistryAsksForIsInThePack) {
    for (int i = 1; i < static_cast<int>(Brivo::ResLoadImages::COUNT); ++i) {
        const auto image = static_cast<Brivo::ResLoadImages>(i);
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetSpritePath(image) + ".png")) << ToString(image);
    }
    auto audio = engine::AssetStore::Load<Brivo::AudioDetailsSO>("ScriptObjectAssets/AudioDetails.asset");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->effectClips.size(), 61u);
    for (auto clip : audio->effectClips)
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetAudioEffectPath(clip) + ".wav")) << ToString(clip);

    auto types = engine::AssetStore::Load<Brivo::GlobalTypeInfoAsset>("ScriptObjectAssets/GlobalTypeInfos.asset");
    ASSERT_TRUE(types);
    ASSERT_EQ(types->infos.size(), static_cast<std::size_t>(GLOBALTYPE::COUNT));
    int items = 0;
    for (std::size_t t = 0; t < types->infos.size(); ++t) {
        EXPECT_EQ(static_cast<std::size_t>(types->infos[t].myGlobalType), t) << "entry t belongs to type t";
        if (!types->checkFlag(static_cast<GLOBALTYPE>(t), 2)) continue;
        ++items;
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetItemAssetPath(static_cast<GLOBALTYPE>(t)) + ".asset"));
    }
    EXPECT_EQ(items, 5);

    auto lanes = engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset");
    ASSERT_TRUE(lanes);
    ASSERT_EQ(lanes->infos.size(), static_cast<std::size_t>(LaneObjectType::COUNT));
    for (std::size_t t = 0; t < lanes->infos.size(); ++t)
        EXPECT_EQ(static_cast<std::size_t>(lanes->infos[t].LaneObjectType), t);
    for (int s = 1; s <= 5; ++s)
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetSiteTemplatePath(static_cast<Site>(s)) + ".asset"));
    for (std::size_t f = 1; f < Brivo::SpriteRuntimeLoadHandler::kGroupKeys.size(); ++f)
        EXPECT_TRUE(engine::AssetStore::LoadBuiltin(Brivo::SpriteRuntimeLoadHandler::kGroupKeys[f])) << f;
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
