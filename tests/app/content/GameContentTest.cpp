// The game's content pack as the game reads it: every file loads with the game's types registered,
// the registry's authored data is complete (every sprite, sound, item and site it asks for), and
// every animator in a template or scene has its state graph.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/FeatureOnOffAssetBase.h"
#include "app/resources/ResLoad.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/TemplateFormat.h"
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

// Registers the component types before any test loads from the game's content, since building a
// template or scene needs the types it names.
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
    // With an empty key list the loop below would pass without having checked a single file.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The check returns the problem as text, and an empty text means the file loaded.
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "checking left objects behind";
}

// An animator without a state graph has every trigger the game sends it reported as an error.
TEST_F(GameContent, EveryAnimatorHasAStateGraph) {
    // The mission scene's stand-in takes the player's graph when the scene plays.
    const std::string standIn = "Timeline/Mission_1_Saving_Vuzedav.prefab ZibStandIn";
    // Counts the animators met, so that the test cannot pass by finding none.
    int animators = 0;
    for (const std::string& key : engine::AssetStore::ListKeys()) {
        const std::string extension = engine::AssetKey::Extension(key);
        if (extension != ".prefab" && extension != ".scene") continue;
        SCOPED_TRACE(key);
        std::span<const nlohmann::json> nodes;
        engine::PathBase base = engine::PathBase::Root;
        // Held outside the branches because the nodes taken below point into the asset, which must
        // live until the trees are built.
        std::shared_ptr<engine::Asset> asset = engine::AssetStore::Load(key);
        if (auto t = std::dynamic_pointer_cast<engine::TemplateAsset>(asset)) {
            // A template has one root node, passed on as a span of length one so that both kinds
            // of asset go through the same build call. A scene brings a list of roots and its own
            // path base.
            nodes = std::span(&t->node(), 1);
        } else if (auto s = std::dynamic_pointer_cast<engine::SceneAsset>(asset)) {
            nodes = s->objects();
            base = engine::PathBase::Scene;
        } else {
            ADD_FAILURE() << "does not load";
            // The failure is recorded and the remaining files are still checked.
            continue;
        }
        // Each file is built into its own scratch scene, which keeps its objects apart from those
        // of the other files.
        engine::Scene scratch("animator check");
        const engine::BuiltTrees trees = engine::TemplateFormat::Build(nodes, &scratch, base, key);
        for (const auto& root : trees.roots) {
            if (!root) continue;
            for (const engine::Animator* a : root.Get()->GetComponentsInChildren<engine::Animator>(true)) {
                ++animators;
                // Key and object name must both match, so only this one object in this one file is
                // excused. It has already been counted above.
                if (key + " " + a->gameObject()->name() == standIn) continue;
                EXPECT_TRUE(a->runtimeAnimatorController()) << a->gameObject()->name() << " has no state graph";
            }
            // Destroyed at once, while the scratch scene still exists; no frame runs here that
            // would finish a delayed destruction.
            engine::SceneObject::DestroyImmediate(root.Get());
        }
    }
    EXPECT_GT(animators, 20);
}

// Pins the values stored in the asset, so a debugging switch or clock shift left on in the content
// fails here.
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
    // Starts at 1, so the image with value 0 is not looked up. The path comes without its
    // extension, which is added here.
    for (int i = 1; i < static_cast<int>(Brivo::ResLoadImages::COUNT); ++i) {
        const auto image = static_cast<Brivo::ResLoadImages>(i);
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetSpritePath(image) + ".png")) << ToString(image);
    }
    auto audio = engine::AssetStore::Load<Brivo::AudioDetailsSO>("ScriptObjectAssets/AudioDetails.asset");
    ASSERT_TRUE(audio);
    // An exact count, so adding or removing a clip in the asset means changing this number too.
    EXPECT_EQ(audio->effectClips.size(), 61u);
    for (auto clip : audio->effectClips)
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetAudioEffectPath(clip) + ".wav")) << ToString(clip);

    auto types = engine::AssetStore::Load<Brivo::GlobalTypeInfoAsset>("ScriptObjectAssets/GlobalTypeInfos.asset");
    ASSERT_TRUE(types);
    // The table is indexed by the type's value, so it needs one entry per type, in enum order. The
    // loop below checks the order: entry 3, for example, must carry type 3.
    ASSERT_EQ(types->infos.size(), static_cast<std::size_t>(GLOBALTYPE::COUNT));
    int items = 0;
    for (std::size_t t = 0; t < types->infos.size(); ++t) {
        EXPECT_EQ(static_cast<std::size_t>(types->infos[t].myGlobalType), t) << "entry t belongs to type t";
        // Only types with this flag have an item asset to look for.
        if (!types->checkFlag(static_cast<GLOBALTYPE>(t), 2)) continue;
        ++items;
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetItemAssetPath(static_cast<GLOBALTYPE>(t)) + ".asset"));
    }
    // Without this count, a type that lost its flag would be skipped above and its missing asset
    // would go unnoticed.
    EXPECT_EQ(items, 5);

    auto lanes = engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset");
    ASSERT_TRUE(lanes);
    // The same rule as for the global types: one entry per lane object type, each at the index of
    // its own value.
    ASSERT_EQ(lanes->infos.size(), static_cast<std::size_t>(LaneObjectType::COUNT));
    for (std::size_t t = 0; t < lanes->infos.size(); ++t)
        EXPECT_EQ(static_cast<std::size_t>(lanes->infos[t].LaneObjectType), t);
    for (int s = 1; s <= 5; ++s)
        EXPECT_TRUE(engine::AssetStore::Exists(Brivo::ResLoad::GetSiteTemplatePath(static_cast<Site>(s)) + ".asset"));
    // Slot 0 is skipped. The other keys name built-in assets, so they are loaded as such and not
    // looked up among the pack's files.
    for (std::size_t f = 1; f < Brivo::SpriteRuntimeLoadHandler::kGroupKeys.size(); ++f)
        EXPECT_TRUE(engine::AssetStore::LoadBuiltin(Brivo::SpriteRuntimeLoadHandler::kGroupKeys[f])) << f;
    // Comes last so that it also catches errors that the loads above logged while still returning
    // an asset.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
