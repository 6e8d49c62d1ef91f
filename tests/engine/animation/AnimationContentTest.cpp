// Animation content as files: broken files fail with their key and the reason; the runner's shipped
// controllers carry the parameters and clip lengths gameplay times itself by.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/assets/ContentCheck.h"
#include "engine/scene/TemplateFormat.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using engine::Animator;

// Runs content files through the asset store's loaders and checks what comes out. The first
// fixture works in the throw-away folder of AnimationTest, where a test writes its own files:
// broken ones must come back null with a usable message, good ones with their values intact, and
// copied clip lists must match what a file round trip gives. The second fixture reads the shipped
// folder instead and drives the shipped controllers by hand with Update. There the expected clip
// lengths, parameter names and state names stand for what gameplay relies on, so a change to that
// content has to be matched here.
class AnimationContent : public animtest::AnimationTest {};

// Table test over the loaders. A case puts one faulty file into the temporary folder, loads it,
// and looks for two pieces in the error: the file's key and the words for the fault. The reasons
// are substrings, so a message may say more around them, but rewording the quoted part breaks the
// case.
TEST_F(AnimationContent, BrokenFilesFailNamingTheFileAndTheFault) {
    // A complete, valid layer, spliced into the cases whose fault lies outside the layers. Without
    // it such a file would also be missing its layers, and the error could be about that instead
    // of the unknown member or type.
    const char* kLayer = R"("layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run"}]}])";
    struct Case {
        const char* key;
        std::string text;
        const char* reason;
    };
    // A case aims at one fault and keeps the rest of its file valid. The override case, for
    // instance, builds on the Runner.controller and Custom_Hit.anim that the fixture provides, so
    // the one thing wrong is the name Super_Zib_Hat, which no clip of that controller has. Range
    // cases sit clearly outside: an event at 1.5 in a clip of length 1, a start at 3 in a sequence
    // of 2.
    const Case cases[] = {
        {"Bad/Syntax.controller", R"({"layers": [)", "JSON parse error at line 1"},
        {"Bad/Member.controller", std::string(R"({"stats": 1, )") + kLayer + "}", "unknown member \"stats\""},
        {"Bad/NoLayers.controller", R"({"parameters": []})", "a controller has no layers"},
        {"Bad/Default.controller", R"({"layers": [{"name": "L", "defaultState": "Idle", "states": [{"name": "Run"}]}]})",
         "no state \"Idle\" in layer \"L\""},
        {"Bad/Twice.controller",
         R"({"layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run"}, {"name": "Run"}]}]})",
         "a second state \"Run\""},
        {"Bad/Target.controller",
         R"({"parameters": [{"name": "Jump", "type": "Trigger"}], "layers": [{"name": "L", "defaultState": "Run",
            "states": [{"name": "Run"}], "transitions": [{"to": "Jmp", "conditions": [{"parameter": "Jump"}]}]}]})",
         "transition 0: no state \"Jmp\""},
        {"Bad/Parameter.controller",
         R"({"layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run"}, {"name": "Jump"}],
            "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]}]}]})",
         "condition 0: no parameter \"Jump\""},
        {"Bad/TriggerIfNot.controller",
         R"({"parameters": [{"name": "Jump", "type": "Trigger"}], "layers": [{"name": "L", "defaultState": "Run",
            "states": [{"name": "Run"}, {"name": "Jump"}],
            "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "IfNot"}]}]}]})",
         "trigger \"Jump\" takes only If"},
        {"Bad/IntNoMode.controller",
         R"({"parameters": [{"name": "Kind", "type": "Int"}], "layers": [{"name": "L", "defaultState": "Run",
            "states": [{"name": "Run"}, {"name": "Jump"}],
            "transitions": [{"to": "Jump", "conditions": [{"parameter": "Kind"}]}]}]})",
         "needs a comparison mode"},
        {"Bad/AnyForever.controller",
         R"({"layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run"}, {"name": "Jump"}],
            "transitions": [{"to": "Jump", "exitTime": 1}]}]})",
         "a transition from any state needs a condition"},
        {"Bad/Type.controller", std::string(R"({"parameters": [{"name": "X", "type": "Vector"}], )") + kLayer + "}",
         "unknown type \"Vector\""},
        {"Bad/ClipMissing.controller",
         R"({"layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run", "clip": "Clips/Gone.anim"}]}]})",
         "Clips/Gone.anim"},
        {"Bad/Speed.controller",
         R"({"layers": [{"name": "L", "defaultState": "Run", "states": [{"name": "Run", "speed": 0}]}]})",
         "\"speed\" must be above 0"},
        {"Bad/Negative.anim", R"({"length": -1})", "\"length\" must not be negative"},
        {"Bad/NoLength.anim", R"({"loop": true})", "a clip has no \"length\""},
        {"Bad/LateEvent.anim", R"({"length": 1, "events": [{"time": 1.5, "function": "F"}]})",
         "event 0: \"time\" lies outside the clip's length"},
        {"Bad/Property.anim", R"({"length": 1, "curves": [{"property": "color.r", "curve": {"keys": []}}]})",
         "unknown property \"color.r\""},
        {"Bad/Curve.anim", R"({"length": 1, "curves": [{"property": "localPosition.x", "curve": {"keys": [{"time": 0}]}}]})",
         "key 0 has no \"value\""},
        {"Bad/Override.overrideController", R"({"controller": "Runner.controller", "overrides": {"Super_Zib_Hat": "Clips/Custom_Hit.anim"}})",
         "override \"Super_Zib_Hat\": the controller has no clip of that name"},
        {"Bad/Base.overrideController", R"({"controller": "Nope.controller"})", "Nope.controller"},
        {"Bad/Late.playable", R"({"duration": 2, "tracks": [{"name": "Animation Track", "type": "Animation",
            "clips": [{"start": 3, "state": "Run"}]}]})",
         "\"start\" lies outside the sequence's duration"},
        {"Bad/Track.playable", R"({"duration": 2, "tracks": [{"name": "T", "type": "Audio"}]})",
         "unknown type \"Audio\""},
    };
    for (const Case& c : cases) {
        // The checks below do not stop the loop, so the trace is what ties a failure to its file.
        SCOPED_TRACE(c.key);
        Write(c.key, c.text);
        std::string error;
        // The load asks for no particular asset type, which lets one loop cover controllers,
        // clips, override tables and playables.
        EXPECT_EQ(engine::AssetStore::Load(c.key, &error), nullptr);
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        // Where the fault is a reference, as in Bad/ClipMissing.controller, the reason is the key
        // of the file referred to. The message then has to name both ends: the file that refers
        // and the one it could not get.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The content check goes over the same file by its own route and must report it as well.
        // It returns its findings as text, so an empty answer would fail here.
        EXPECT_NE(engine::ContentCheck::CheckFile(c.key).find(c.key), std::string::npos);
    }
}

// Reads one clip that sets its values explicitly and, at the end, one that leaves its name out, to
// pin both the stored values and the defaults.
TEST_F(AnimationContent, ClipsReadAsAuthored) {
    // The events are written latest first on purpose, so that the order seen after loading can
    // come from sorting and not from the file. The tangent 1.45454545 is the slope between the
    // keys, 1 / 0.6875.
    Write("Clips/Fly.anim", R"({"name": "CollectableFly_Straight", "length": 0.6875, "events": [
        {"time": 0.5, "function": "B"}, {"time": 0.25, "function": "A", "stringParameter": "x"}],
        "curves": [{"property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.6875, "value": 1,
                    "inTangent": 1.45454545, "outTangent": 0}]}}]})");
    auto clip = Load<engine::AnimationClip>("Clips/Fly.anim");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "CollectableFly_Straight") << "an authored name wins over the file name";
    // 0.6875 is 11/16, which a float holds exactly, so plain equality is fair here.
    EXPECT_EQ(clip->length, 0.6875f);
    // The file has no "loop" member; a clip without one plays once.
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->events.size(), 2u);
    // "A" at 0.25 s stands second in the file and must come first in the list.
    EXPECT_EQ(clip->events[0].functionName, "A") << "events in time order";
    EXPECT_EQ(clip->events[0].stringParameter, "x");
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].curve.keys()[1].inTangent, 1.45454545f);
    // Run.anim has no "name", so the clip is called after its file, without folder or extension.
    EXPECT_EQ(Load<engine::AnimationClip>("Clips/Run.anim")->name(), "Run");
}

// Copies one object in two ways, directly and through the file form, and expects equal clip lists.
// The file form sets the rule: it can keep a clip by reference to its file but not the name it was
// added under. A direct copy that kept more would behave differently from the same object loaded
// from a template.
TEST_F(AnimationContent, CopiedClipListsHoldWhatTheFileFormReadsBack) {
    // The clip's own name differs from both its file name and the name it is added under below, so
    // the test can tell which of them survives the copy.
    Write("Clips/Fly.anim", R"({"name": "CollectableFly_Straight", "length": 0.6875})");
    engine::SceneObject* original = engine::SceneObject::Create("Player");
    original->SetActive(false);
    auto* animation = original->AddComponent<engine::Animation>();
    // Kept under a name of its own, under its clip's name, and one made in code with no file to name.
    animation->AddClip(Load<engine::AnimationClip>("Clips/Fly.anim"), "Flying");
    animation->AddClip(Load<engine::AnimationClip>("Clips/Run.anim"), "Run");
    animation->AddClip(std::make_shared<engine::AnimationClip>(), "Scratch");
    engine::SceneObject* direct = engine::SceneObject::Instantiate(*original);
    engine::SceneObject* viaFile = engine::TemplateFormat::CopyThroughFile(*original);
    ASSERT_TRUE(direct && viaFile);
    const auto& want = viaFile->GetComponent<engine::Animation>()->Clips();
    const auto& got = direct->GetComponent<engine::Animation>()->Clips();
    // Compares names and clip pointers together. Both copies must refer to the very same loaded
    // clips, not to equal duplicates.
    EXPECT_EQ(got, want);
    // Three clips went in; "Scratch" is dropped because a file could not refer to it.
    ASSERT_EQ(got.size(), 2u) << "a clip with no file is not carried";
    // "Flying" was the name in the original's list, and the copy files the clip under
    // "CollectableFly_Straight". Code that looks a clip up by its added name will not find it in a
    // copy.
    EXPECT_EQ(got.count("CollectableFly_Straight"), 1u) << "a carried clip is kept under its own name";
    // Holds because loading the same key again hands back the same clip object.
    EXPECT_EQ(got.at("Run"), Load<engine::AnimationClip>("Clips/Run.anim"));
}

// The shipped pack, read from the real content folder.
class ShippedControllers : public ::testing::Test {
protected:
    // Does not build on AnimationTest, since that points the store at a temporary folder. No frame
    // clock is fixed either, because these tests move time by calling Update themselves.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        engine::SceneManager::ResetAll();
        engine::AssetStore::Reset();
        engine::AnimationModule::Install();
        // A fatal failure in SetUp makes the test framework skip the test body, so a missing
        // content folder shows up as this one message and not as a string of failed loads.
        ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";
    }
    // Scene objects go first and the store last, so that no animator outlives the reset of the
    // store its controller came from.
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
    }
    // Records the load error and still returns null, because a fatal assertion cannot be used in a
    // function that returns a value. A caller that wants to stop on failure asserts the result
    // itself.
    std::shared_ptr<engine::RuntimeAnimatorController> Controller(const std::string& key) {
        std::string error;
        auto c = engine::AssetStore::Load<engine::RuntimeAnimatorController>(key, &error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }
};

// Gameplay waits by clip name, whichever rig is worn, so the base controller and both override
// tables must answer the same names with the same lengths.
TEST_F(ShippedControllers, EveryRigTimesGameplayByTheSameClipNames) {
    // Lengths the runner waits for: slide, death end, victory, flight and landing phases.
    const std::pair<const char*, float> kTiming[] = {
        {"Super_Zib_Slide", 0.25f}, {"Super_Zib_Death_Phase_3_End", 1.5f},
        {"Super_Zib_Comp_Mission_General_Phase_1", 2.0f}, {"Super_Zib_Complete_Mission_Phase_1_Airings", 2.5f},
        {"Super_Zib_Complete_Mission_Phase_2_Dance_Loop", 2.0f}, {"SHL_Part_2_Phase_1_Fly_to_Camera", 1.5f},
        {"SHL_Part_2_Phase_2_Drop_to_World_Pivot", 1.25f}, {"SHL_Part_3_Phase_1_Landing", 0.5f},
        {"SHL_Part_3_Phase_2_Landing", 0.75f}};
    for (const char* rig : {"Animation/Brennic/MainCharacter.controller", "Animation/Human/MainCharacter.overrideController",
                            "Animation/Human2/MainCharacter.overrideController"}) {
        SCOPED_TRACE(rig);
        auto c = Controller(rig);
        ASSERT_TRUE(c);
        // An override table answers for the clips that really play, so a rig's replacement is
        // found here if it carries the base clip's name. A name that is not found gives length 0
        // and fails.
        for (auto [clip, length] : kTiming) EXPECT_EQ(c->GetClipLength(clip), length) << clip;
        // The flight waits phase 1 less half a flash (0.25 s): it must be longer than that.
        EXPECT_GT(c->GetClipLength("SHL_Part_2_Phase_1_Fly_to_Camera"), 0.25f);
    }
    // The counterpart to the equal timings above: clips that gameplay does not time itself by may
    // differ between rigs, and a different run loop shows that the override table takes effect.
    EXPECT_NE(Controller("Animation/Human/MainCharacter.overrideController")->GetClipLength("Super_Zib_Run_Loop"),
              Controller("Animation/Brennic/MainCharacter.controller")->GetClipLength("Super_Zib_Run_Loop"))
        << "the rigs' own clips play";
}

TEST_F(ShippedControllers, TheRunnerWalksThroughItsPhases) {
    auto* a = engine::SceneObject::Create("Zib")->AddComponent<Animator>();
    a->setRuntimeAnimatorController(Controller("Animation/Brennic/MainCharacter.controller"));
    // Setting a parameter the controller lacks logs a warning and changes nothing, so a renamed
    // parameter would leave gameplay running with a dead trigger. This list turns that into a
    // failure. Extra parameters in the controller are allowed.
    for (const char* p : {"ChangeLaneLeft", "ChangeLaneRight", "Run", "Slide", "Jump", "JumpType", "Land", "Roll",
                          "LandQuickly", "Drop", "OnGround", "SideCollisionLeft", "SideCollisionRight", "HasHighJump",
                          "Death", "Continue", "End", "Hit", "Prepare", "SuperHero", "Glide", "Complete_Goal",
                          "GoalType", "RunOnLeftWall", "RunOnRightWall", "XPosition", "StartSuperHeroFly",
                          "JumpToCannon", "InCannon", "SuperHeroLand", "FlyLoopSpeed", "RemoveEyelids", "RemoveEyes",
                          "FreezeEyelidMotion", "EnterBrooster", "QuitBrooster", "Fidget", "Idle", "SkipSuperHeroStartAnim"}) {
        bool found = false;
        for (const auto& q : a->parameters()) found = found || q.name == p;
        EXPECT_TRUE(found) << p;
    }
    // The authored default, read before anything has been set.
    EXPECT_TRUE(a->GetBool("OnGround"));
    auto in = [&](const char* state) { return a->GetCurrentAnimatorStateInfo(0).IsName(state); };
    EXPECT_TRUE(in("Menu Idle"));
    struct Step {
        // One trigger per step; the steps share one animator, so a step starts in the state the
        // previous one ended in.
        const char* trigger;  // nullptr: only time passes
        // 0 is a real step: Update(0) takes the transition that the trigger opens without moving
        // the clip on.
        float seconds;
        const char* state;
    };
    // The order matters, and so do the seconds. Slide runs 0.2 s and is still sliding; another
    // 0.05 s completes its 0.25 s and it is back in Run. StartSuperHeroFly gets 2.75 s, the sum of
    // the two flight clips timed above (1.5 + 1.25), and ends in the flight loop. The landing
    // takes 0.5 s and then 0.75 s in the same way. Inserting a step shifts the starting state of
    // those after it.
    const Step steps[] = {
        {"Fidget", 0.0f, "Fidget"},         {nullptr, 1.5f, "Menu Idle"},
        {"Prepare", 0.0f, "Prepare"},       {"Run", 0.0f, "Run"},
        {"Slide", 0.2f, "Slide"},           {nullptr, 0.05f, "Run"},
        {"Jump", 0.25f, "Jump Air"},        {"Land", 0.25f, "Run"},
        {"ChangeLaneLeft", 0.1f, "Change Lane Left"}, {"Hit", 0.5f, "Run"},
        {"Death", 0.75f, "Death Phase 2"},  {"Continue", 0.5f, "Run"},
        {"Death", 0.0f, "Death Phase 1"},   {"End", 1.0f, "Death Phase 3"},
        {"RunOnLeftWall", 0.0f, "Wall Run Left"}, {"StartSuperHeroFly", 2.75f, "Super Hero Fly"},
        {"SuperHeroLand", 0.0f, "Super Hero Land Phase 1"}, {nullptr, 0.5f, "Super Hero Land Phase 2"},
        {nullptr, 0.75f, "Run"},
        // The menu sends a character back to its idle whatever it was doing.
        {"Idle", 0.0f, "Menu Idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.trigger ? s.trigger : "(time)") + " -> " + s.state);
        // The trigger is set before the Update that should use it; transitions are taken during
        // Update, not by SetTrigger.
        if (s.trigger) a->SetTrigger(s.trigger);
        a->Update(s.seconds);
        EXPECT_TRUE(in(s.state));
    }
    // The bool stays set while triggers are used up, so it can still steer the exit of the lane
    // change after that trigger is gone.
    a->SetBool("SuperHero", true);
    // Jumps straight to the flight state, without the take-off that the steps above went through.
    a->Play("Super Hero Fly");
    a->SetTrigger("ChangeLaneRight");
    a->Update(0.25f);
    EXPECT_TRUE(in("Super Hero Fly")) << "in flight the lane change returns to the flight loop";
    // Picks the kind of goal. It has to be in place before the Update that takes Complete_Goal.
    a->SetInteger("GoalType", 1);
    a->SetTrigger("Complete_Goal");
    // 2.5 s is the length of Super_Zib_Complete_Mission_Phase_1_Airings, so one step plays it out
    // and moves on to the dance.
    a->Update(2.5f);
    EXPECT_TRUE(in("Mission Complete Dance"));
}

TEST_F(ShippedControllers, TheMenuSlotPlaysItsTeleportFromHalfway) {
    auto* slot = engine::SceneObject::Create("Slot0")->AddComponent<Animator>();
    slot->setRuntimeAnimatorController(Controller("Animation/Menu/CharacterTeleportSlot.controller"));
    // The last argument is a share of the clip, not seconds: 0.5 starts halfway.
    slot->Play("char_select-teleport", 0, 0.5f);
    slot->Update(0.25f);
    // 0.25 s moved the clip from 0.5 to 0.75 of its length, so the clip lasts 1 s. A clip of
    // another length would fail here even though it plays correctly.
    EXPECT_FLOAT_EQ(slot->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    slot->Update(0.25f);
    // The second 0.25 s reaches the end exactly, and the state leaves for Idle without a trigger.
    EXPECT_TRUE(slot->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // This "Play" is a trigger parameter of the controller, a different route into the same state
    // from the Play call above.
    slot->SetTrigger("Play");
    slot->Update(0.0f);
    EXPECT_TRUE(slot->GetCurrentAnimatorStateInfo(0).IsName("char_select-teleport"));
}

}  // namespace
