// Scene loading by key: held activation, replacement of the old scenes, survivors, failures that
// leave the current scene alone.
#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/core/AsyncOperation.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetStore;
using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using testcontent::Aim;
using testcontent::HookLog;
using testcontent::HookProbe;

// First aims at "Second/Child", which comes later in the file, so a reference can only be resolved
// once the objects after it exist. Dormant carries a probe as well, so a hook wrongly run on an
// inactive object would show in the log.
constexpr const char* kLevel = R"({"objects": [
  {"name": "First", "components": [{"type": "HookProbe"}, {"type": "Aim", "fields": {"target": "Second/Child"}}]},
  {"name": "Second", "children": [{"name": "Child", "components": [{"type": "HookProbe"}]}]},
  {"name": "Dormant", "active": false, "components": [{"type": "HookProbe"}]}
]})";

class SceneLoadingTest : public AssetsTest {
protected:
    // Both faulty scenes have something valid ahead of the fault: object A in Broken.scene, a
    // HookProbe in BadRef.scene. A load that gave up halfway without tidying up would leave an
    // object or a hook entry behind.
    TempContent content_{{
        {"Scenes/Level.scene", kLevel},
        {"Scenes/Broken.scene", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Laser"}]}]})"},
        {"Scenes/BadRef.scene", R"({"objects": [{"name": "A", "components": [{"type": "HookProbe"}, {"type": "Aim", "fields": {"owner": "Nobody"}}]}]})"},
    }};
    // Puts one ordinary object and one survivor into the current scene. The frame and the cleared
    // log at the end mean that a test sees only the hooks caused by its own load.
    void SetUp() override {
        AssetsTest::SetUp();
        AssetStore::SetContentRoot(content_.root());
        // Two frames give the tests a point where a load is under way but not finished: pending
        // after the first, complete after the second.
        AssetStore::SetDeterministicFrames(2);
        old_ = SceneObject::Create("Old");
        old_->AddComponent<HookProbe>();
        SceneObject* keeper = SceneObject::Create("Keeper");
        keeper->AddComponent<HookProbe>();
        SceneObject::DontDestroyOnLoad(keeper);
        keeper_ = keeper;
        Frames(1);  // their Start, out of the way
        HookLog().clear();
    }
    // Refs and not raw pointers, because the tests ask about the object after it may have been
    // destroyed; a Ref then reads as false, while a raw pointer would dangle.
    Ref<SceneObject> old_;
    Ref<SceneObject> keeper_;
};

TEST_F(SceneLoadingTest, HeldActivationStopsAtNinetyPercentThenReplacesTheOldScene) {
    std::shared_ptr<engine::AsyncOperation> op = SceneManager::LoadSceneAsync("Scenes/Level.scene");
    // Set before a frame has run, so the load cannot activate first.
    op->setAllowSceneActivation(false);
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 0.9f);

    // Three times the two frames that a load needs here, so it is the held activation and not
    // unfinished reading that keeps progress at 0.9.
    Frames(6);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(old_) << "a held load leaves the current scene alone";
    EXPECT_EQ(SceneObject::Find("First"), nullptr) << "new objects appeared before activation";
    EXPECT_TRUE(HookLog().empty());

    op->setAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone()) << "activation happens in the completion phase, not in the setter";
    bool doneInUpdateOfThatFrame = false;
    // Samples the operation during the Update phase, to show that activation comes earlier in the
    // frame than Update. The handler captures locals by reference and so has to be removed before
    // they go out of scope.
    const auto probe = engine::Loop::AddPhaseHandler(engine::FramePhase::Update, [&] { doneInUpdateOfThatFrame = op->isDone(); });
    Frames(1);
    engine::Loop::RemovePhaseHandler(probe);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(doneInUpdateOfThatFrame);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(old_) << "old objects must read as none";
    ASSERT_TRUE(keeper_) << "survivors stay";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(SceneManager::GetActiveScene()->path(), "Scenes/Level.scene");

    // Old hooks first, then the new objects in file order; the dormant one sleeps; no Start yet.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnDisable Old", "OnDestroy Old", "Awake First", "OnEnable First",
                                                   "Awake Child", "OnEnable Child"}));
    const auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    // Child is not counted, as it hangs below Second; Dormant is, although inactive.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "First");
    EXPECT_EQ(roots[2]->name(), "Dormant");
    EXPECT_EQ(roots[0]->GetComponent<Aim>()->target.Get(), roots[1]->transform()->Find("Child"));

    HookLog().clear();
    Frames(1);
    // Start comes one frame after Awake and OnEnable. Dormant stays out of this list too.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Start First", "Start Child"}));
}

TEST_F(SceneLoadingTest, AllowedLoadActivatesOnItsFrameAndSyncLoadInTheCall) {
    auto op = SceneManager::LoadSceneAsync("Scenes/Level.scene");
    Frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(old_);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->failure(), "");
    EXPECT_FALSE(old_);

    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Level.scene"));
    // The same scene is loaded a second time, and it replaces the first copy instead of adding to
    // it: still one scene, with three roots and not six.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 3u);
    EXPECT_TRUE(keeper_);
}

TEST_F(SceneLoadingTest, FailedLoadsNameTheSceneAndKeepTheCurrentOne) {
    struct Case {
        const char* key;
        const char* fault;
    };
    for (const Case& c : {Case{"Scenes/Missing.scene", "not found"},
                          Case{"Scenes/Broken.scene", "object \"B\": unknown component type \"Laser\""},
                          Case{"Scenes/BadRef.scene", "field \"owner\": no object at path \"Nobody\""},
                          Case{"../Scenes/Level.scene", "refused asset key"}}) {
        SCOPED_TRACE(c.key);
        // The number of live engine objects before the load. Finding the same number afterwards
        // shows that objects built ahead of the fault were destroyed again.
        const std::size_t liveBefore = engine::Object::LiveCount();
        std::size_t errorsBefore = Errors().size();
        auto op = SceneManager::LoadSceneAsync(c.key);
        Frames(2);
        EXPECT_TRUE(op->isDone()) << "a failed load must not keep its waiter waiting";
        ASSERT_GT(Errors().size(), errorsBefore);
        EXPECT_NE(Errors().back().find(c.key), std::string::npos) << Errors().back();
        EXPECT_NE(Errors().back().find(c.fault), std::string::npos) << Errors().back();
        EXPECT_NE(op->failure().find(c.key), std::string::npos) << "the waiter learns why: " << op->failure();
        EXPECT_NE(op->failure().find(c.fault), std::string::npos) << op->failure();

        // Takes a new baseline, so that the synchronous load has to report an error of its own and
        // cannot pass on the one from the asynchronous load.
        errorsBefore = Errors().size();
        EXPECT_FALSE(SceneManager::LoadScene(c.key));
        ASSERT_GT(Errors().size(), errorsBefore);
        EXPECT_NE(Errors().back().find(c.fault), std::string::npos) << Errors().back();

        EXPECT_TRUE(old_);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
        EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
        // No hook may have run for the failed scene or for the objects that stay.
        EXPECT_TRUE(HookLog().empty());
    }
}

TEST_F(SceneLoadingTest, EngineSceneOfThePackLoads) {
    // Needed because SetUp pointed the store at the temporary files, which do not include this
    // scene.
    AssetStore::Reset();  // back to the repository's content folder
    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Tests/Camera.scene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Camera");
    EXPECT_NE(SceneObject::FindWithTag("MainCamera"), nullptr);
}

}  // namespace
