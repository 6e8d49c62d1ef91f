#pragma once
// The in-run tutorials. Prompt triggers in the tutorial blocks freeze the run (time scale 0) until
// the player makes the gesture the prompt asks for; two scripted lessons teach gliding (jump, then
// hold) and steering during a stunt. Steps are counted in the tutorial data asset, completion is
// stored as flags in the player data.
//
// The facade reports every gesture the player makes (PlayerGesture); the one a wait expects ends it
// through InputReceived, so a frozen step always ends with the player's own input. A single-instance
// component added on demand to the application root's object, so it survives scene loads. Main
// thread only.
#include <cstdint>
#include <memory>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/SWIPETYPE.h"
#include "core/components/ComponentSingletonEx.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace Brivo {

class GeneralRunner;
class MainCharacterController;
class TutorialAsset;

class TutorialSystem : public Varnel::ComponentSingletonEx<TutorialSystem> {
public:
    // Key of the tutorial steps, without its extension.
    static constexpr const char* kTutorialAssetKey = "ScriptObjectAssets/TutorialAsset";
    // Seconds between two looks at the stunt's coins.
    static constexpr float kStuntCoinCheckInterval = 0.05f;
    // Metres ahead within which a stunt coin prompts a lane change.
    static constexpr float kStuntCoinRange = 6;

    // --- fields ---
    std::shared_ptr<TutorialAsset> tutorialAsset;
    // The gesture being waited for; None: no wait runs.
    ::Enums::SWIPETYPE waitForSwipe = ::Enums::SWIPETYPE::None;
    // Set from the tuning when a wait starts; nothing reads it.
    float minimumDisplayTimeLeft = 0;
    // The trigger that started the wait.
    Enums::GLOBALTYPE triggerType = Enums::GLOBALTYPE::None;
    std::int32_t tutorialId = 1;
    // Nothing in the game sets it; while set the run stays frozen.
    bool waitForTutorialPanel = false;
    // Never started; kept so the completion checks read as they do for the other two.
    engine::RoutineHandle collectableInfoHandle;
    engine::RoutineHandle glideTutorialHandle;
    engine::RoutineHandle stuntTutorialHandle;

    // The gesture a prompt trigger asks for; None for any other trigger.
    static ::Enums::SWIPETYPE GestureFor(Enums::GLOBALTYPE trigger);

    // --- engine steps ---
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- the game's calls (virtual: tests record them) ---
    // Kills the stunt lesson; kills the glide lesson and clears its wait.
    virtual void CancelAllTutorials();
    // Start the lesson's routine unless it runs.
    virtual void StartGlideTutorial();
    virtual void StartStuntTutorial();
    // Freezes the run until the trigger's gesture arrives. With allowSkipping a gesture the player
    // has just made counts the step without freezing. A second call while waiting is ignored.
    virtual void StartWaitingForInput(Enums::GLOBALTYPE trigger, bool allowSkipping);
    // A stage trigger: counts it; a step marked as the end, once done, completes the tutorial.
    virtual void TriggerTutorialDone(Enums::GLOBALTYPE trigger);

    // Ends a wait: counts the step, unfreezes the run (time scale 1) and wakes the character. Unless
    // forced, nothing while the running mode takes no input.
    void InputReceived(bool force);
    // Every gesture the player makes in a run; the expected one ends the wait.
    void PlayerGesture(::Enums::SWIPETYPE gesture);
    bool IsWaiting() const { return waitForSwipe != ::Enums::SWIPETYPE::None; }
    // The stunt lesson runs: its stunt flies for the lesson's own time.
    bool StuntTutorialRunning() const { return stuntTutorialHandle.IsValid(); }
    // Removes the component.
    void Done();
    void GetTutorialPanel() {}

    // --- the scripted lessons ---
    engine::Routine GlideTutorial();
    engine::Routine StuntTutorial();

private:
    // The run's facade and its default runner; null outside a run.
    static MainCharacterController* Player();
    static GeneralRunner* Runner();
    // Clears the facade's last gesture, when there is a facade.
    static void ClearLastSwipe();
    // Switches the character's animator on or off.
    static void SetCharacterAnimatorEnabled(bool enabled);
    // After a lesson: removes the component once the whole tutorial is done and nothing else runs.
    void DoneIfFinished();
};

}  // namespace Brivo
