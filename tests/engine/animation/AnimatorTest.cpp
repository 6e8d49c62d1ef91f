// The animator as gameplay uses it: parameters, states timed by their clips, override tables.
#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using engine::Animator;

// Drives the animator through its public calls and checks states, parameters, clip timing,
// override tables and clip events. Most timing cases share one table, where a case gets a fresh
// animator on the runner controller and moves it with Update(seconds) or with whole frames. Update
// does the work: it takes transitions, uses up triggers, moves clip time and calls events, while
// setting a parameter just stores a value for the next step. The later tests write small
// controllers of their own for what the shared one cannot show.
class AnimatorCases : public animtest::AnimationTest {};

TEST_F(AnimatorCases, GameplayTimingCases) {
    struct Case {
        const char* name;
        // The lambdas capture the fixture, which gives them In, Frames, Load and the warnings
        // list.
        std::function<void(Animator&)> run;
    };
    const Case cases[] = {
        {"a trigger fires one transition and is consumed",
         [&](Animator& a) {
             a.SetTrigger("Jump");
             EXPECT_TRUE(a.GetTrigger("Jump"));
             // A step of 0 s still evaluates transitions. JumpType is 3 by default, so of the two
             // Jump transitions the one that asks for less than 5 is taken.
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "Jump"));
             EXPECT_FALSE(a.GetTrigger("Jump"));
             // The Jump transition has no "from" and can fire in Run too. If the trigger were
             // still set, the next Update would leave Run again.
             a.Play("Run");
             a.Update(1.0f / 60.0f);
             EXPECT_TRUE(In(a, "Run")) << "a consumed trigger does not fire again";
         }},
        {"a trigger no transition takes stays set until one can",
         [&](Animator& a) {
             a.SetTrigger("Land");
             // Land is taken from Air alone, so in Run the trigger finds no transition and remains
             // set.
             a.Update(0.1f);
             EXPECT_TRUE(In(a, "Run"));
             EXPECT_TRUE(a.GetTrigger("Land"));
             a.Play("Air");
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "Land"));
             EXPECT_FALSE(a.GetTrigger("Land"));
         }},
        {"a reset trigger fires nothing",
         [&](Animator& a) {
             // Set by hash and reset by name: both address the same parameter.
             a.SetTrigger(Animator::StringToHash("Jump"));
             a.ResetTrigger("Jump");
             a.Update(0.1f);
             EXPECT_TRUE(In(a, "Run"));
         }},
        {"bools, ints and floats read back, defaults first",
         [&](Animator& a) {
             EXPECT_TRUE(a.GetBool("OnGround")) << "the authored default";
             EXPECT_EQ(a.GetInteger("JumpType"), 3);
             EXPECT_FLOAT_EQ(a.GetFloat("FlySpeed"), 0.5f);
             a.SetBool("OnGround", false);
             EXPECT_FALSE(a.GetBool("OnGround"));
             EXPECT_FALSE(a.GetBool(Animator::StringToHash("OnGround")));
             a.SetTrigger("Slide");
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "Run")) << "the slide needs OnGround";
             // The Slide trigger from before is still waiting, because a transition whose other
             // condition fails does not use it up. Setting OnGround is enough, with no second
             // SetTrigger.
             a.SetBool(Animator::StringToHash("OnGround"), true);
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "Slide"));
         }},
        {"an int picks the transition",
         [&](Animator& a) {
             // With 5 the condition "Less 5" fails and "Equals 5" holds, so the same trigger leads
             // to the other state.
             a.SetInteger("JumpType", 5);
             a.SetTrigger("Jump");
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "High Jump"));
         }},
        {"a clip's end moves on exactly on a fixed clock",
         [&](Animator& a) {
             a.SetTrigger("Jump");
             Frames(1);  // the jump starts in this frame and plays 1/60 s of it
             // Frames 2 to 14: after 14 frames 14/60 = 0.233 s have played, still short of 0.25 s.
             for (int frame = 2; frame < 15; ++frame) {
                 Frames(1);
                 ASSERT_TRUE(In(a, "Jump")) << "frame " << frame;
             }
             Frames(1);  // 15 frames = 0.25 s, the clip's length
             EXPECT_TRUE(In(a, "Air"));
             EXPECT_LT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-6f) << "only the clock's rounding";
         }},
        {"clip length by exact name, 0 for a missing one",
         [&](Animator& a) {
             const auto& c = a.runtimeAnimatorController();
             EXPECT_EQ(c->GetClipLength("Super_Zib_Hit"), 0.5f);
             EXPECT_EQ(c->GetClipLength("Quick"), 0.125f);
             EXPECT_EQ(c->GetClipLength("super_zib_hit"), 0.0f) << "names compare exactly";
             EXPECT_EQ(c->GetClipLength("Super_Zib_Death"), 0.0f);
             // Nine states share eight clips, as Jump and High Jump both play Jump.anim.
             // Custom_Hit is not counted, being a file that no state uses.
             EXPECT_EQ(c->animationClips().size(), 8u) << "a clip two states share counts once";
         }},
        {"an override swap changes the length the state plays for",
         [&](Animator& a) {
             auto table = std::make_shared<engine::AnimatorOverrideController>(a.runtimeAnimatorController());
             a.setRuntimeAnimatorController(table);
             // One slot per distinct base clip, counted whether or not it has a replacement.
             EXPECT_EQ(table->overridesCount(), 8);
             // Close to a real clip name but not equal to it, so nothing is replaced.
             table->Set("Super_Zib_Hi", Load<engine::AnimationClip>("Clips/Custom_Hit.anim"));
             EXPECT_EQ(table->Get("Super_Zib_Hit"), nullptr) << "a name no clip has changes nothing";
             table->Set("Super_Zib_Hit", Load<engine::AnimationClip>("Clips/Custom_Hit.anim"));
             // Once replaced, the clip is found by the replacement's own name. Code that waits for
             // "Super_Zib_Hit" would now get 0, unless the new clip carries that name too.
             EXPECT_EQ(table->GetClipLength("Custom_Hit"), 0.75f);
             EXPECT_EQ(table->GetClipLength("Super_Zib_Hit"), 0.0f) << "the replaced clip no longer plays";
             a.SetTrigger("Hit");
             a.Update(0.0f);
             EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 0.75f);
             // 0.5 s would end the base clip; the replacement runs 0.75 s, and the 0.25 s below
             // completes it.
             a.Update(0.5f);
             EXPECT_TRUE(In(a, "Hit")) << "the base clip's length is not the one played";
             a.Update(0.25f);
             EXPECT_TRUE(In(a, "Run"));
             std::vector<engine::AnimatorOverrideController::ClipPair> pairs;
             table->GetOverrides(pairs);
             // A pair is the base clip and its replacement. A null replacement means that the base
             // clip plays again.
             for (auto& p : pairs) p.second = nullptr;
             table->ApplyOverrides(pairs);
             EXPECT_EQ(table->GetClipLength("Super_Zib_Hit"), 0.5f) << "clearing the table restores the base";
         }},
        {"unscaled time advances at time scale 0, scaled time does not",
         [&](Animator& a) {
             // A second animator with the default update mode, run through the same frames for
             // comparison.
             Animator* scaled = MakeAnimator("Scaled");
             a.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
             engine::Time::setTimeScale(0.0f);
             Frames(30);
             engine::Time::setTimeScale(1.0f);
             // 30 frames are 0.5 s of a 0.625 s clip, or 0.8 of it, although the time scale was 0
             // throughout.
             EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f / 0.625f);
             EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
             // The loop below destroys just the animator it made itself.
             engine::SceneObject::DestroyImmediate(scaled->gameObject());
         }},
        {"a disabled animator stands still; Update still advances it by hand",
         [&](Animator& a) {
             a.setEnabled(false);
             Frames(6);
             EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
             // Half of Run's 0.625 s. Disabling stops the frame loop from driving the animator; a
             // direct call still works.
             a.Update(0.3125f);
             EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
         }},
        {"fast-forward runs a chain of clips in one step",
         [&](Animator& a) {
             a.SetTrigger("Quick");
             a.Update(1.0f);  // Quick 0.125, Roll 0.25, then 0.625 s into Run
             EXPECT_TRUE(In(a, "Run"));
             // For a looping clip the value counts passes and does not wrap: one full pass reads
             // 1, not 0.
             EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
             EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).loop);
         }},
        {"a transition's duration reads as in transition, the state switches at once",
         [&](Animator& a) {
             a.SetTrigger("Blend");
             a.Update(0.0f);
             EXPECT_TRUE(In(a, "Land"));
             EXPECT_TRUE(a.IsInTransition(0));
             // 0.05 s of the authored 0.1 s blend; the second half ends it. Land lasts 0.25 s, so
             // the state itself does not change meanwhile.
             a.Update(0.05f);
             EXPECT_TRUE(a.IsInTransition(0));
             a.Update(0.05f);
             EXPECT_FALSE(a.IsInTransition(0));
         }},
        {"Play jumps to a state at a normalised time",
         [&](Animator& a) {
             // Play takes effect at once, without an Update.
             a.Play("Air", 0, 0.5f);
             EXPECT_TRUE(In(a, "Air"));
             EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
             // Half of Land's 0.25 s is left, so 0.125 s ends it and its exit leads to Run. Layer
             // -1 finds the state here just as 0 does above.
             a.Play("Land", -1, 0.5f);
             a.Update(0.125f);
             EXPECT_TRUE(In(a, "Run")) << "the rest of the clip, then on";
             // An unknown state leaves the current one running and logs a warning.
             a.Play("Nowhere");
             EXPECT_TRUE(In(a, "Run"));
             EXPECT_TRUE(Warned("'Nowhere' could not be found"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a warning from an earlier case could satisfy a later check.
        warnings.clear();
        Animator* a = MakeAnimator();
        c.run(*a);
        // Removes the animator before the next case, whose frames would drive it too.
        engine::SceneObject::DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorCases, ParametersItLacksOrOfAnotherTypeChangeNothing) {
    Animator* a = MakeAnimator();
    // "Jump" is a trigger. Setting it as a bool warns and must not arm it, or the next step would
    // jump.
    a->SetBool("Jump", true);
    EXPECT_TRUE(Warned("'Jump' is not a Bool"));
    EXPECT_FALSE(a->GetTrigger("Jump"));
    a->SetFloat("Speed", 2.0f);
    EXPECT_TRUE(Warned("'Speed' does not exist"));
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
    // JumpType holds 3, so a converted value would read true; the answer is false because the type
    // does not match.
    EXPECT_FALSE(a->GetBool("JumpType")) << "a neutral value for a parameter of another type";
    // Still the authored nine: setting "Speed" did not add a parameter.
    EXPECT_EQ(a->parameterCount(), 9);

    // Without a controller the values are kept as they are set (menu slots before their rig).
    auto* bare = engine::SceneObject::Create("Slot")->AddComponent<Animator>();
    bare->SetTrigger("Play");
    bare->SetInteger("Seat", 2);
    EXPECT_TRUE(bare->GetTrigger("Play"));
    EXPECT_EQ(bare->GetInteger("Seat"), 2);
    EXPECT_EQ(bare->layerCount(), 0);
    // With no layers there is still a state info to ask, and it does not match the name.
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

// Binding puts the animator back to the controller's defaults: the default state and the authored
// parameter values. It happens when the object is switched on again and when another controller is
// set, so values that must survive either have to be set again afterwards.
TEST_F(AnimatorCases, ControllerSwapAndReenableBindAfresh) {
    Write("Other.controller", R"({"parameters": [{"name": "Wave", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})");
    Animator* a = MakeAnimator();
    // Changes a parameter and the state, so the checks below can tell a rebind from an animator
    // that merely carried on.
    a->SetBool("OnGround", false);
    a->Play("Air");
    engine::SceneObject* object = a->gameObject();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(In(*a, "Run")) << "switching the object off and on rebinds";
    EXPECT_TRUE(a->GetBool("OnGround"));

    a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Other.controller"));
    a->avatar = "Human2";
    EXPECT_TRUE(In(*a, "Idle"));
    // The new controller's parameters replace the old list and are not merged with it.
    ASSERT_EQ(a->parameters().size(), 1u);
    EXPECT_EQ(a->parameters()[0].name, "Wave");
    EXPECT_EQ(a->parameters()[0].type, engine::AnimatorControllerParameterType::Trigger);
}

// States without a clip have no length, so their exit time is reached at once and A and B hand
// over to each other without using up any time. The step has to be cut off after a fixed number of
// hops or Update would not return. An even number ends back in A; changing that limit to an odd
// one would end in B.
TEST_F(AnimatorCases, ALoopOfEmptyClipsEndsTheStep) {
    Write("Loop.controller", R"({"layers": [{"name": "L", "defaultState": "A",
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "B", "to": "A", "exitTime": 1}]}]})");
    auto* a = engine::SceneObject::Create("Looper")->AddComponent<Animator>();
    a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Loop.controller"));
    a->Update(1.0f / 60.0f);
    EXPECT_TRUE(In(*a, "A")) << "an even number of hops, then the step ends";
}

// Notes the calls that clip events make, in order. It registers one method without an argument and
// one message that takes a text, the two forms an event can call.
class Recorder : public engine::Component {
public:
    Recorder() {
        RegisterMethod("OnFootStep", [this] { calls.push_back("step"); });
        RegisterMessage("Say", [this](const std::string& text) { calls.push_back("say " + text); });
    }
    std::vector<std::string> calls;
};

// Follows events over entry, an exact hit, and loop wraps. An event fires when a step reaches its
// time, and in the next step it must not fire again.
TEST_F(AnimatorCases, ClipEventsCallMethodsByNameAsTimePassesThem) {
    Write("Clips/Steps.anim", R"({"length": 0.5, "loop": true, "events": [
        {"time": 0.25, "function": "OnFootStep"}, {"time": 0, "function": "Say", "stringParameter": "hup"},
        {"time": 0.4, "function": "Nobody"}]})");
    Write("Steps.controller", R"({"layers": [{"name": "L", "defaultState": "Walk",
        "states": [{"name": "Walk", "clip": "Clips/Steps.anim"}]}]})");
    auto* object = engine::SceneObject::Create("Walker");
    // Sits on the animator's own object, which is where the events find the methods they name.
    auto* recorder = object->AddComponent<Recorder>();
    auto* a = object->AddComponent<Animator>();
    a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Steps.controller"));

    a->Update(0.2f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"say hup"})) << "an event at 0 fires on entry";
    // Brings the clip to 0.25 s, the time of OnFootStep.
    a->Update(0.05f);
    EXPECT_EQ(recorder->calls.back(), "step") << "an event exactly at the step's end fires";
    recorder->calls.clear();
    // From 0.25 s, one more second covers the rest of the first pass, where "Nobody" at 0.4 s
    // warns and "step" is not repeated. Then come a whole pass with "hup" and "step", and a third
    // pass up to 0.25 s with both again.
    a->Update(1.0f);  // the rest of this pass, one whole pass, half of the next
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"say hup", "step", "say hup", "step"}));
    // An event without a receiver logs a warning, and the events after it still fire.
    EXPECT_TRUE(Warned("'Nobody' has no receiver"));
}

// Both events lie inside one Update of 0.3 s, so the first destroys the object while the animator
// is still working through the step. The animator has to notice this before it calls the second
// event or touches its own state again.
TEST_F(AnimatorCases, AnEventMayDestroyItsOwnObject) {
    Write("Clips/Poof.anim", R"({"length": 0.5, "events": [{"time": 0.1, "function": "Vanish"}, {"time": 0.2, "function": "Vanish"}]})");
    Write("Poof.controller", R"({"layers": [{"name": "L", "defaultState": "Poof",
        "states": [{"name": "Poof", "clip": "Clips/Poof.anim"}]}]})");
    auto* object = engine::SceneObject::Create("Effect");
    auto* recorder = object->AddComponent<Recorder>();
    // Lives outside the object, so it can be read after the object is gone. The pointers to the
    // object and its components must not be used after the Update.
    int vanished = 0;
    recorder->RegisterMethod("Vanish", [&vanished, object] {
        ++vanished;
        engine::SceneObject::DestroyImmediate(object);
    });
    auto* a = object->AddComponent<Animator>();
    a->setRuntimeAnimatorController(Load<engine::RuntimeAnimatorController>("Poof.controller"));
    a->Update(0.3f);
    EXPECT_EQ(vanished, 1) << "the second event has nobody left to call";
    engine::Frame::FlushDestroyed();
}

}  // namespace
