// The registry base's loading front: synchronous loads and their two error lines, the queue's entry
// points and their keys, the per-frame and late steps, template paths, scenes by name.
#include <gtest/gtest.h>

#include "app/resources/AsyncLoadQueue.h"
#include "app/root/Main.h"
#include "app/resources/ResLoadBase.h"
#include "core/jobs/JobQueue.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Varnel::ResLoadBase;

// The load queue is static while the registry is a component on a scene object, so SetUp makes new
// queues for each test and then the registry that drives them.
class RegistryBase : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The scene file lies where LoadBundledSceneAsync("Menu") looks for it: the bundled scenes
        // folder, then the name, then the ".ludra" extension.
        content_ = std::make_unique<apptest::TempContent>(std::map<std::string, std::string>{
            {"Data/Note.txt", "note"},
            {"Assets/AAA_Original_Project_Assets/BundleScenes/Menu.ludra", R"({"objects": [{"name": "MenuRoot"}]})"},
        });
        engine::AssetStore::SetContentRoot(content_->root());
        // With this setting a load that has been started is finished after one RunFrame, which the
        // frame step test below relies on.
        engine::AssetStore::SetDeterministicFrames(1);
        ResLoadBase::CreateAsyncLoadQueues();
        registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoadBase>();
    }
    // A plain pointer, because the component belongs to its scene object. content_ is a member so
    // that the temporary files outlive SetUp and stay there while a test loads them.
    ResLoadBase* registry = nullptr;
    std::unique_ptr<apptest::TempContent> content_;
};

// The path and the extension are joined into one key, "Data/Nothing.txt". A miss gives null and
// two separate log lines, both with that key.
TEST_F(RegistryBase, AMissingKeyAnswersNullWithTheEngineAndTheGameLine) {
    EXPECT_FALSE(ResLoadBase::LoadBundleAsset("Data/Nothing", ".txt", 0));
    EXPECT_EQ(log.Count("Failed to load obj. --Data/Nothing.txt"), 1);
    EXPECT_EQ(log.Count("asset not found Data/Nothing.txt"), 1);
    auto found = ResLoadBase::LoadBundleAsset<engine::TextAsset>("Data/Note", ".txt", 7);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text(), "note");
}

// The third argument differs between the calls (3, 9, 0), yet all get the same loader, so it takes
// no part in the key.
TEST_F(RegistryBase, SynchronousAndQueuedLoadsOfOnePathUseOneKeyWhateverTheResourcesIndex) {
    auto loader = ResLoadBase::LoadBundleAssetAsync("Data/Note", ".txt", 3, 1, false);
    EXPECT_EQ(loader->path, "Data/Note.txt");
    EXPECT_EQ(ResLoadBase::LoadBundleAssetAsync("Data/Note", ".txt", 9, 1, false), loader);
    auto typed = ResLoadBase::LoadBundleAssetAsync<engine::TextAsset>("Data/Note", ".txt", 0, 1, false);
    EXPECT_EQ(typed, loader);
    // The first two requests had no type. The typed one writes its type into the loader they
    // share, so it affects the earlier callers too.
    EXPECT_EQ(loader->typeOverride, std::type_index(typeid(engine::TextAsset))) << "the latest typed request's kind";

    // The extension passed in is replaced, so asking for ".jpg" still leads to the ".png" key.
    auto sprite = ResLoadBase::GetSpriteAsync("Sprites/Icon_Coin", ".jpg");
    EXPECT_EQ(sprite->path, "Sprites/Icon_Coin.png") << "always .png";
    EXPECT_EQ(sprite->typeOverride, std::type_index(typeid(engine::Sprite)));
}

// The order matters: LastLateUpdate starts the queued load, RunFrame lets it complete, and
// FirstUpdate collects the result and takes the loader off the list. Before that last step the
// loader is not expected to be done.
TEST_F(RegistryBase, TheFrameStepsCollectAndStartQueuedLoads) {
    auto loader = ResLoadBase::LoadBundleAssetAsync("Data/Note", ".txt", 0, 1, false);
    registry->LastLateUpdate();
    EXPECT_EQ(loader->started, 1);
    engine::Loop::RunFrame();
    registry->FirstUpdate();
    ASSERT_TRUE(loader->isDone());
    EXPECT_TRUE(ResLoadBase::asyncLoadQueue->listLoads.empty());
    ASSERT_TRUE(registry->myJobQueue);
    EXPECT_TRUE(registry->myJobQueue->AllDone());
    EXPECT_FLOAT_EQ(registry->myJobQueue->MaxTimeCurrentFrame, 0.005f) << "5 ms of resource jobs";

    // The old loader is still held here, so its address cannot be reused and a different pointer
    // really means a new load.
    registry->ClearCaches();
    EXPECT_NE(ResLoadBase::LoadBundleAssetAsync("Data/Note", ".txt", 0, 1, false), loader);
}

TEST_F(RegistryBase, BeforeTheStartUpMadeTheQueuesARequestFailsInsteadOfWaiting) {
    // SetUp made the queue, so it is dropped to get the state before start-up. The request must
    // still return a loader that is already done with no asset; a null one would crash callers,
    // and an unfinished one would keep them waiting forever.
    ResLoadBase::asyncLoadQueue.reset();
    auto loader = ResLoadBase::LoadBundleAssetAsync("Data/Note", ".txt", 0, 1, false);
    EXPECT_TRUE(loader->isDone());
    EXPECT_FALSE(loader->asset);
    EXPECT_EQ(log.Count("LoadBundleAssetAsync without a load queue Data/Note.txt"), 1);
}

TEST_F(RegistryBase, TemplatePathsComeFromTheRegistrysOwnGroups) {
    using Brivo::Enums::GLOBALTYPE;
    using Brivo::Enums::GlobalTypeGroup;
    auto infos = std::make_shared<Brivo::GlobalTypeInfoAsset>();
    // The list is indexed by the type's number, so it needs to reach past every type used here.
    // Index 100 belongs to Skill_DoubleCoins; the entry for Hole keeps its default group, None.
    infos->infos.resize(175);
    infos->infos[100].globalTypeGroup = GlobalTypeGroup::Gadgets;
    registry->globalTypeInfoAsset = infos;
    // This second asset has no entries at all. The right path still comes out, as it does with
    // nullptr, so the argument has no influence.
    Brivo::GlobalTypeInfoAsset other;
    // The path is "Prefabs/", the group's name and the type's name: Gadgets and Skill_DoubleCoins
    // give "Prefabs/Gadgets/Skill_DoubleCoins".
    EXPECT_EQ(ResLoadBase::GetTemplatePath(GLOBALTYPE::Skill_DoubleCoins, &other), "Prefabs/Gadgets/Skill_DoubleCoins");
    EXPECT_EQ(ResLoadBase::GetTemplatePath(GLOBALTYPE::Hole, nullptr), "Prefabs/None/Hole");
}

TEST_F(RegistryBase, ScenesLoadByNameFromTheBundledScenesFolder) {
    auto op = ResLoadBase::LoadBundledSceneAsync("Menu");
    // The loop gives up after five frames, so a load that never ends fails at the assertion
    // instead of hanging the test.
    for (int i = 0; i < 5 && !op->isDone(); ++i) engine::Loop::RunFrame();
    ASSERT_TRUE(op->isDone());
    EXPECT_NE(engine::SceneObject::Find("MenuRoot"), nullptr);
}

// Three states are walked through: no root, a root with the flag off, and a root with the flag on.
// Having no root counts as not loading, so failures are then reported.
TEST_F(RegistryBase, LoadFailuresAreExpectedOnlyWhileTheMenuLoads) {
    EXPECT_FALSE(ResLoadBase::ExpectResourceLoadFail()) << "no root";
    auto* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    EXPECT_FALSE(ResLoadBase::ExpectResourceLoadFail());
    root->menuIsLoading = true;
    EXPECT_TRUE(ResLoadBase::ExpectResourceLoadFail());
}

TEST_F(RegistryBase, MaterialCopiesLeaveTheSharedMaterialAlone) {
    auto shader = engine::Shader::Find("Sprites/Default");
    ASSERT_TRUE(shader);
    auto shared = std::make_shared<engine::Material>(shader);
    shared->SetFloat("_Cutoff", 0.25f);
    // The copy gets a different value for the same property. If both shared one property set, the
    // first material would now read 0.75.
    auto copy = ResLoadBase::InstantiateMaterial(shared);
    copy->SetFloat("_Cutoff", 0.75f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Cutoff"), 0.25f);
    // The overload for a shader makes a new material with that same shader and marks it through
    // its name.
    auto fresh = ResLoadBase::InstantiateMaterial(shader);
    EXPECT_EQ(fresh->shader(), shader);
    EXPECT_TRUE(fresh->name().ends_with("(Manual Instance)"));
}

}  // namespace
