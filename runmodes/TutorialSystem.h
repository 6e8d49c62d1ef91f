#pragma once
// The in-run tutorials (a component singleton), as far as the menu loading needs them.
#include "app/enums/GLOBALTYPE.h"
#include "app/root/ComponentSingletonEx.h"

namespace Brivo {

class TutorialSystem : public Varnel::ComponentSingletonEx<TutorialSystem> {
public:
    // Stops the running tutorial routines and clears what they wait for.
    virtual void CancelAllTutorials() {}
    // Starts the scripted glide lesson unless it runs; the lesson's routine comes with the run's tutorials.
    virtual void StartGlideTutorial() {}
    // Starts the stunt lesson; its routine comes with the run's tutorials.
    virtual void StartStuntTutorial() {}
    // A swipe prompt trigger (WaitForSwipe*) was reached; the lessons come with the run's tutorials.
    virtual void StartWaitingForInput(Enums::GLOBALTYPE /*type*/, bool /*show*/) {}
    // A stage trigger (TutorialStart/DoneTriggerStage0) was reached.
    virtual void TriggerTutorialDone(Enums::GLOBALTYPE /*type*/) {}
};

}  // namespace Brivo
