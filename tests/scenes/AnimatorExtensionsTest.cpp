// Trigger resets through the per-controller parameter cache, and clip lengths by name.
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "scenes/AnimatorExtensions.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::AnimatorExtensions;

// Two of the five parameters are triggers, which is where the 2 and 5 expected of the cached data
// come from. JumpType is an Int whose name begins like the trigger Jump. The two clips are the
// files SetUp writes, so the paths here and there must agree.
const char* kController = R"({
  "parameters": [
    {"name": "Jump", "type": "Trigger"}, {"name": "Slide", "type": "Trigger"},
    {"name": "OnGround", "type": "Bool", "default": true}, {"name": "JumpType", "type": "Int", "default": 3},
    {"name": "Speed", "type": "Float", "default": 0.5}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Run",
    "states": [{"name": "Run", "clip": "Clips/Run.anim"}, {"name": "Death", "clip": "Clips/Death.anim"}]}]
})";

// Gives each test a temporary content folder with one controller and its two clips. The cache in
// AnimatorExtensions is static and outlives a test, so it is emptied on both sides of each one;
// otherwise the exact counts below would depend on which tests ran before.
class AnimatorHelpers : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // After the fixture has reset the store, which forgets its content folder.
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {"Clips/Run.anim", R"({"length": 0.625, "loop": true})"},
            {"Clips/Death.anim", R"({"length": 1.5})"},
            {"Runner.controller", kController}});
        engine::AnimationModule::Install();
        AnimatorExtensions::ClearLists();
    }
    void TearDown() override {
        AnimatorExtensions::ClearLists();
        ScenesTest::TearDown();
    }

    // Returns an animator on a new object of the given name, with Runner.controller set on it. A
    // load that fails is reported with its error text but does not stop the test, because gtest's
    // fatal assertions cannot be used in a function that returns a value.
    engine::Animator* MakeAnimator(const std::string& name) {
        auto* a = engine::SceneObject::Create(name)->AddComponent<engine::Animator>();
        std::string error;
        auto controller = engine::AssetStore::Load<engine::RuntimeAnimatorController>("Runner.controller", &error);
        EXPECT_TRUE(controller) << error;
        a->setRuntimeAnimatorController(controller);
        return a;
    }

private:
    // Held as a member so that the files outlast SetUp: the controller is loaded only later, from
    // within the tests.
    std::unique_ptr<rendertest::TempContent> content_;
};

TEST_F(AnimatorHelpers, ResetAllTriggersClearsEveryTriggerAndNothingElse) {
    auto* a = MakeAnimator("Player");
    a->SetTrigger("Jump");
    a->SetTrigger("Slide");
    // OnGround defaults to true, so false is the telling value: a reset that put every parameter
    // back to its default would turn it true again.
    a->SetBool("OnGround", false);
    AnimatorExtensions::ResetAllTriggers(a);
    EXPECT_FALSE(a->GetTrigger("Jump"));
    EXPECT_FALSE(a->GetTrigger("Slide"));
    EXPECT_FALSE(a->GetBool("OnGround"));
    EXPECT_EQ(AnimatorExtensions::GetAnimatorData(a).triggers.size(), 2u);
    EXPECT_EQ(AnimatorExtensions::GetAnimatorData(a).TotalParams(), 5);
}

TEST_F(AnimatorHelpers, TheCacheIsKeyedByControllerAndRebuiltAfterClearing) {
    auto* a = MakeAnimator("Player");
    auto* b = MakeAnimator("Cape");
    // Both animators get the very same controller object, so the single entry expected below does
    // not rest on two loads returning one instance.
    b->setRuntimeAnimatorController(a->runtimeAnimatorController());
    AnimatorExtensions::ResetAllTriggers(a);
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), 1u) << "one controller, one entry";

    // An override table is a controller of its own.
    b->setRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController()));
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), 2u);

    // Past the bound a miss starts the cache afresh with just the new entry.
    for (std::size_t i = AnimatorExtensions::CachedCount(); i <= AnimatorExtensions::kMaxCached; ++i) {
        // Each pass brings in a new controller and so one more entry. The loop starts from the two
        // already cached and includes the bound itself: with a bound of 10 it would run for i = 2
        // to 10, nine passes, and end at 2 + 9 = 11 entries.
        b->setRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController()));
        AnimatorExtensions::ResetAllTriggers(b);
    }
    EXPECT_EQ(AnimatorExtensions::CachedCount(), AnimatorExtensions::kMaxCached + 1);
    // The cache is now over its bound, yet the controller of the first animator is still in it, so
    // this call must find it and leave the count alone. The next new controller is the miss that
    // empties the cache and leaves one entry.
    AnimatorExtensions::ResetAllTriggers(a);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), AnimatorExtensions::kMaxCached + 1) << "a hit never clears";
    b->setRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController()));
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), 1u);

    b->SetTrigger("Jump");
    AnimatorExtensions::ClearLists();
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_FALSE(b->GetTrigger("Jump")) << "read again after clearing";
}

// Lookup is by clip name without folder or extension, and case matters: "Death" gives 1.5 but
// "death" gives 0, the same answer as for a clip that does not exist.
TEST_F(AnimatorHelpers, ClipLengthByExactName) {
    auto* a = MakeAnimator("Player");
    struct Case {
        const char* name;
        float length;
    };
    for (const Case& c : {Case{"Death", 1.5f}, Case{"Run", 0.625f}, Case{"death", 0.0f}, Case{"Fly", 0.0f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(a, c.name), c.length);
    }
    // An animator that never got a controller: the length lookup falls back to 0, while the
    // trigger reset logs an error that names the object by its path.
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(bare, "Death"), 0.0f);
    AnimatorExtensions::ResetAllTriggers(bare);
    EXPECT_TRUE(Logged(engine::LogType::Error, "No RuntimeAnimatorController /Bare"));
}

}  // namespace
