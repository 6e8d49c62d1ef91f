// Trigger and parameter resets through the per-controller parameter cache, parameter tests, clip
// lengths by name, and the override buffer edited by base clip name.
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "core/animation/AnimationClipOverrides.h"
#include "core/animation/AnimatorExtensions.h"
#include "tests/support/AllocationCounterScope.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using Brivo::AnimatorExtensions;

// The tests rely on these figures: two triggers out of five parameters, one layer, and Run as the
// state that plays first. The defaults true, 3 and 0.5 all differ from zero, so a reset to the
// defaults can be told from a reset to zero.
const char* kController = R"({
  "parameters": [
    {"name": "Jump", "type": "Trigger"}, {"name": "Slide", "type": "Trigger"},
    {"name": "OnGround", "type": "Bool", "default": true}, {"name": "JumpType", "type": "Int", "default": 3},
    {"name": "Speed", "type": "Float", "default": 0.5}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Run",
    "states": [{"name": "Run", "clip": "Clips/Run.anim"}, {"name": "Death", "clip": "Clips/Death.anim"}]}]
})";

// Gives each test its own content folder with two clips and one controller, and an empty parameter
// cache. The order in SetUp matters: the base fixture resets the asset store first, and the folder
// is made after that.
class AnimatorHelpers : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // One frame first, so that the frame time is the fixed 0.1 s for calls made between frames.
        Frames(1);
        // After the fixture has reset the store, which forgets its content folder.
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {"Clips/Run.anim", R"({"length": 0.625, "loop": true})"},
            {"Clips/Death.anim", R"({"length": 1.5})"},
            {"Runner.controller", kController}});
        engine::AnimationModule::Install();
        // The cache is static and outlives a test, so entries left behind would upset the exact
        // counts expected from CachedCount.
        AnimatorExtensions::ClearLists();
    }
    void TearDown() override {
        AnimatorExtensions::ClearLists();
        RenderTest::TearDown();
    }

    // Puts an Animator on a new scene object and gives it the controller loaded from the content
    // folder. A failed load is recorded with EXPECT, since ASSERT cannot be used in a function
    // that returns a value; the test then runs on without a controller, and the error text shows
    // why.
    engine::Animator* MakeAnimator(const std::string& name) {
        auto* a = engine::SceneObject::Create(name)->AddComponent<engine::Animator>();
        std::string error;
        auto controller = engine::AssetStore::Load<engine::RuntimeAnimatorController>("Runner.controller", &error);
        EXPECT_TRUE(controller) << error;
        a->setRuntimeAnimatorController(controller);
        return a;
    }

private:
    // Held by pointer because it can be made only inside SetUp, after the store reset. It lives
    // until the fixture object is destroyed, which is after TearDown.
    std::unique_ptr<rendertest::TempContent> content_;
};

TEST_F(AnimatorHelpers, ResetAllTriggersClearsEveryTriggerAndNothingElse) {
    auto* a = MakeAnimator("Player");
    a->SetTrigger("Jump");
    a->SetTrigger("Slide");
    // OnGround defaults to true, so a reset that also touched booleans would turn it back to true
    // and fail the check below.
    a->SetBool("OnGround", false);
    AnimatorExtensions::ResetAllTriggers(a);
    EXPECT_FALSE(a->GetTrigger("Jump"));
    EXPECT_FALSE(a->GetTrigger("Slide"));
    EXPECT_FALSE(a->GetBool("OnGround"));
    // The cached entry lists the triggers apart from the rest: Jump and Slide make 2, and with one
    // Bool, one Int and one Float the total is 5.
    EXPECT_EQ(AnimatorExtensions::GetAnimatorData(a).triggers.size(), 2u);
    EXPECT_EQ(AnimatorExtensions::GetAnimatorData(a).TotalParams(), 5);
}

TEST_F(AnimatorHelpers, TheCacheIsKeyedByControllerAndRebuiltAfterClearing) {
    auto* a = MakeAnimator("Player");
    auto* b = MakeAnimator("Cape");
    // Both animators get the very same controller pointer, so the count of one does not depend on
    // whether two loads of a path return the same object.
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
        // Each pass brings a new controller and so one new entry. Starting from 2 entries, the
        // loop runs kMaxCached - 1 times; with a bound of 4, for example, i takes 2, 3 and 4 and
        // the count ends at 5.
        b->setRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController()));
        AnimatorExtensions::ResetAllTriggers(b);
    }
    // One entry above the bound is allowed: a miss that finds exactly kMaxCached entries still
    // adds its own, and only a miss that finds more clears the cache first.
    EXPECT_EQ(AnimatorExtensions::CachedCount(), AnimatorExtensions::kMaxCached + 1);
    AnimatorExtensions::ResetAllTriggers(a);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), AnimatorExtensions::kMaxCached + 1) << "a hit never clears";
    b->setRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController()));
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_EQ(AnimatorExtensions::CachedCount(), 1u);

    // The trigger is set before the cache is emptied, so the reset works only if the new entry has
    // read the trigger names from the controller again.
    b->SetTrigger("Jump");
    AnimatorExtensions::ClearLists();
    AnimatorExtensions::ResetAllTriggers(b);
    EXPECT_FALSE(b->GetTrigger("Jump")) << "read again after clearing";
}

// A name in the wrong case ("death") and an unknown one ("Fly") both give 0, so a caller cannot
// tell a missing clip from one of zero length.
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
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(bare, "Death"), 0.0f);
    // Without a controller the reset does nothing except log an error that names the object by its
    // path in the scene.
    AnimatorExtensions::ResetAllTriggers(bare);
    EXPECT_TRUE(Logged(engine::LogType::Error, "No RuntimeAnimatorController /Bare"));
}

// One parameter of each type is first moved off its default, so a type left out of the reset fails
// on its own line. JumpType, for example, goes from 3 to 7 and must come back to 3, while a
// trigger simply ends unset.
TEST_F(AnimatorHelpers, ResetAllParametersPutsEveryDefaultBack) {
    auto* a = MakeAnimator("Repairable");
    a->SetInteger("JumpType", 7);
    a->SetFloat("Speed", 2.0f);
    a->SetBool("OnGround", false);
    a->SetTrigger("Slide");
    AnimatorExtensions::ResetAllParameters(a);
    EXPECT_EQ(a->GetInteger("JumpType"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(a->GetBool("OnGround"));
    EXPECT_FALSE(a->GetTrigger("Slide"));
}

TEST_F(AnimatorHelpers, ParameterAndTriggerTests) {
    auto* a = MakeAnimator("Player");
    // A trigger is a parameter too, so Jump expects true twice. "Run" names a state and a clip but
    // no parameter, and must not be found.
    struct Case {
        const char* name;
        bool parameter;
        bool trigger;
    };
    const Case cases[] = {
        {"Jump", true, true},      {"Speed", true, false}, {"OnGround", true, false}, {"JumpType", true, false},
        {"jump", false, false},    {"Run", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnimatorExtensions::ContainsParameter(a, c.name), c.parameter);
        // The overload that takes a hash must agree with the one that takes a name, for absent
        // names as well.
        EXPECT_EQ(AnimatorExtensions::ContainsParameter(a, engine::Animator::StringToHash(c.name)), c.parameter);
        EXPECT_EQ(AnimatorExtensions::ContainsTrigger(a, c.name), c.trigger);
    }
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<engine::Animator>();
    EXPECT_FALSE(AnimatorExtensions::ContainsParameter(bare, "Jump"));
    EXPECT_FALSE(AnimatorExtensions::ContainsTrigger(bare, "Jump"));
    AnimatorExtensions::ResetAllParameters(bare);  // nothing to reset, nothing breaks
    EXPECT_EQ(AnimatorExtensions::GetAnimatorData(bare).TotalParams(), 0);
}

TEST_F(AnimatorHelpers, TheCacheIsReadOnceAndLaterCallsAllocateNothing) {
    auto* a = MakeAnimator("Player");
    auto* b = MakeAnimator("Cape");
    b->setRuntimeAnimatorController(a->runtimeAnimatorController());
    // The first call builds the shared entry and may allocate, so it is made before counting
    // starts.
    AnimatorExtensions::ResetAllTriggers(a);
    // The address is kept to show at the end that the entry was neither moved nor built again.
    const AnimatorExtensions::AnimatorData* first = &AnimatorExtensions::GetAnimatorData(a);
    // Hashed ahead of the loop, so the counted calls use the integer overload.
    const std::int32_t speed = engine::Animator::StringToHash("Speed");
    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 10; ++i) {
            AnimatorExtensions::ResetAllTriggers(a);
            AnimatorExtensions::ResetAllTriggers(b);
            AnimatorExtensions::ResetAllParameters(b);
            (void)AnimatorExtensions::ContainsParameter(a, speed);
        }
        // Copied out of the block so that the check, which may allocate itself, runs after the
        // counting scope has ended.
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(&AnimatorExtensions::GetAnimatorData(b), first) << "shared by both animators";
    EXPECT_EQ(AnimatorExtensions::CachedCount(), 1u);
}

TEST_F(AnimatorHelpers, TheLengthOfTheStatePlaying) {
    auto* a = MakeAnimator("Player");
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetCurrentAnimatorStateLength(a, 0), 0.625f);
    // No frame is run after Play, so the new state's length must be readable at once.
    a->Play("Death");
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetCurrentAnimatorStateLength(a, 0), 1.5f);
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetCurrentAnimatorStateLength(a, 3), 0.0f) << "no such layer";
}

TEST_F(AnimatorHelpers, OverridesAreEditedByBaseClipName) {
    auto* a = MakeAnimator("Player");
    auto table = std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController());
    Brivo::AnimationClipOverrides clips(table->overridesCount());
    // Fills the list with one pair for each base clip, overridden or not, hence a size of 2 before
    // any edit.
    table->GetOverrides(clips);
    ASSERT_EQ(clips.size(), 2u);
    std::string error;
    auto death = engine::AssetStore::Load<engine::AnimationClip>("Clips/Death.anim", &error);
    ASSERT_TRUE(death) << error;

    // Indexing a non-const list by name gives something to assign through, so reading it needs the
    // cast to Clip. Assigning under an unknown name is dropped without adding a pair.
    EXPECT_FALSE(static_cast<Brivo::AnimationClipOverrides::Clip>(clips["Run"])) << "nothing overridden yet";
    clips["Run"] = death;
    clips["run"] = death;  // names are exact: no such base clip
    clips["Fly"] = death;
    EXPECT_EQ(clips.size(), 2u);
    struct Case {
        const char* base;
        bool overridden;
    };
    for (const Case& c : {Case{"Run", true}, Case{"Death", false}}) {
        SCOPED_TRACE(c.base);
        // The const reference selects the read-only operator, whose result compares with a clip
        // directly.
        const Brivo::AnimationClipOverrides& view = clips;
        EXPECT_EQ(view[c.base] == death, c.overridden);
    }
    EXPECT_EQ(clips[0].first->name(), "Run") << "the base clip stays";

    table->ApplyOverrides(clips);
    a->setRuntimeAnimatorController(table);
    // Run is now replaced by the Death clip, so both pairs lead to a length of 1.5.
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(a, "Death"), 1.5f);
    EXPECT_EQ(table->Get("Run"), death);
    // Only the list is edited here; it is not applied to the table again.
    clips["Run"] = nullptr;
    EXPECT_FALSE(clips.Get("Run")) << "an override can be taken back";
}

}  // namespace
