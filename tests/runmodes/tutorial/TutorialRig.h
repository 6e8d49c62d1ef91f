#pragma once
// The default runner on flat ground (the runner rig: 10 ms frames) with an animator on the
// character, the player data, and the tutorial system on the application root's object. Its steps
// are a small table of tutorial 1: one step per prompt trigger, a start stage done after one hit
// and an end stage done after two.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"
#include "level/data/TutorialAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/UserData.h"
#include "runmodes/TutorialSystem.h"
#include "tests/runner/GeneralRunnerRig.h"

namespace tutorialtest {

using Brivo::TutorialSystem;
using GT = Brivo::Enums::GLOBALTYPE;
using SWIPE = ::Enums::SWIPETYPE;
using Flag = Varnel::UserDataHandling::IntValueFlag;
using CS = Brivo::BaseMovementObject::CONTROLSTATE;
using runnertest::LANE;

class TutorialRig : public runnertest::GeneralRunnerRig {
protected:
    void SetUp() override {
        GeneralRunnerRig::SetUp();
        UseGameContent();
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;

        animator = player->gameObject()->AddComponent<engine::Animator>();
        player->MyAnimator = animator;

        tutorial = root->gameObject()->AddComponent<TutorialSystem>();
        ASSERT_EQ(TutorialSystem::Instance(), tutorial);
        ASSERT_TRUE(tutorial->tutorialAsset) << "the authored tutorial steps load";
        steps = std::make_shared<Brivo::TutorialAsset>();
        for (GT t : {GT::WaitForSwipeUpTrigger, GT::WaitForSwipeDownTrigger, GT::WaitForSwipeLeftTrigger,
                     GT::WaitForSwipeRightTrigger, GT::WaitForHoldTrigger})
            steps->tutorialStates.push_back({1, 0, false, t, 0, 1});
        steps->tutorialStates.push_back({1, 1, false, GT::TutorialStartTriggerStage0, 0, 1});
        steps->tutorialStates.push_back({1, 2, true, GT::TutorialDoneTriggerStage0, 0, 2});
        tutorial->tutorialAsset = steps;
    }

    void TearDown() override {
        TutorialSystem::SetInstance(nullptr);
        GeneralRunnerRig::TearDown();
    }

    // This run's count of the step of tutorial 1 with that trigger.
    std::int32_t Count(GT trigger) const {
        for (const auto& s : steps->tutorialStates)
            if (s.tutorialId == 1 && s.triggerType == trigger) return s.triggerCount;
        return -1;
    }

    // The player's gesture through the facade, as the touch input hands it over.
    void Gesture(SWIPE gesture) {
        switch (gesture) {
            case SWIPE::Left: player->HandleSwipeInput(-100, 0); break;
            case SWIPE::Right: player->HandleSwipeInput(100, 0); break;
            case SWIPE::Up: player->HandleSwipeInput(0, 100); break;
            case SWIPE::Down: player->HandleSwipeInput(0, -100); break;
            case SWIPE::Hold:
                player->HandleHold();
                player->HandleTapEnd();
                break;
            case SWIPE::None: break;
        }
    }

    static float Scale() { return engine::Time::timeScale(); }
    bool HasFlag(Flag f) const { return data->userData->getIntFlag(f); }
    // The component is gone once the frame that removed it has ended.
    bool Removed() const { return TutorialSystem::Instance() == nullptr; }

    Brivo::DataHandler* data = nullptr;
    engine::Animator* animator = nullptr;
    TutorialSystem* tutorial = nullptr;
    std::shared_ptr<Brivo::TutorialAsset> steps;
};

}  // namespace tutorialtest
