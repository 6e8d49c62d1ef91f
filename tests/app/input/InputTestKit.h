#pragma once
// Shared pieces of the input tests: a root in a chosen game state, the input handler and gesture
// layer on one object, a recording player facade, and touches fed through the engine's input at
// 60 frames per second on a 1080 x 1920 screen of 160 dots per inch (62.99 dots per centimetre).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/input/InputHandler.h"
#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "core/enums/GAMESTATE.h"
#include "app/input/InputActions.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/routines/ComponentRoutines.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "tests/playerdata/LogCapture.h"

namespace inputtest {

using engine::TouchPhase;
using Enums::SWIPETYPE;
using GAMESTATE = Brivo::Enums::GAMESTATE;

// Records what the gesture layer asks of the player; the hold logic is the facade's own.
class RecordingCharacter : public Brivo::MainCharacterController {
public:
    struct Call {
        std::string what;
        float time;
    };
    std::vector<Call> calls;
    std::vector<SWIPETYPE> swipes;
    int holdsAccepted = 0;

    SWIPETYPE HandleSwipeInput(float x, float y) override {
        const SWIPETYPE type = MainCharacterController::HandleSwipeInput(x, y);
        swipes.push_back(type);
        calls.push_back({"swipe", engine::Time::realtimeSinceStartup()});
        return type;
    }
    bool HandleHold() override {
        const bool accepted = MainCharacterController::HandleHold();
        if (accepted) {
            ++holdsAccepted;
            calls.push_back({"hold", engine::Time::realtimeSinceStartup()});
        }
        return accepted;
    }
    void HandleTapEnd() override {
        MainCharacterController::HandleTapEnd();
        calls.push_back({"tapEnd", engine::Time::realtimeSinceStartup()});
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what;
        return n;
    }
};

// The active mode behind the character: it accepts every hold.
class HoldingMode : public Brivo::BaseMovementController {
public:
    void MoveRight(float) override {}
    void MoveLeft(float) override {}
    void Jump(float) override {}
    void Slide(float) override {}
    bool Hold() override { return true; }
    void Release() override {}
    void ForceStopAllMovement() override {}
    void InterruptAllMovement() override {}
    Brivo::CurveController::CurveSettings GetCurveSettings() override { return {}; }
    void HeadOnCollision(Brivo::LaneObject*) override {}
    void SideCollision(Brivo::LaneObject*) override {}
    void ChangeMovementState(MOVEMENTSTATE nextState) override { MovementState = nextState; }
    UPDATE_STATUS CheckStartStatus() override { return UPDATE_STATUS::Done; }
    void Resume() override {}
    void Pause() override {}
};

class InputFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Time::ResetForTests();
        engine::Input::ResetForTests();
        engine::Input::Install();
        Varnel::MainBase::ResetStaticsForTests();
        engine::Loop::SetFixedFrameTime(kFrame);
        engine::Screen::SetSize(1080, 1920, 160);
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        engine::SceneObject* init = engine::SceneObject::Create("Input");
        input = init->AddComponent<Brivo::InputHandler>();
        actions = init->AddComponent<Brivo::InputActions>();
        engine::SceneObject* level = engine::SceneObject::Create("Level");
        level->AddComponent<Brivo::EnergyController>();
        // Gestures need the manager only as the way to the character: its start-up (game state,
        // track) stays off.
        Brivo::LevelManager* manager = level->AddComponent<Brivo::LevelManager>();
        engine::StopRoutine(manager, manager->InitializeRoutine);
        manager->InitializeRoutine.Reset();
        character = level->AddComponent<RecordingCharacter>();
        auto* mode = level->AddComponent<HoldingMode>();
        // Only the facade drives it; it does not move.
        mode->setEnabled(false);
        character->ActiveController = mode;
        Brivo::LevelManager::Instance()->MainCharacterController = character;
        root->SetGameState(GAMESTATE::Game);
        Frame();  // first frames: the handler measures the screen
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
        engine::Input::Uninstall();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        Varnel::MainBase::ResetStaticsForTests();
        engine::Time::ResetForTests();
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine::Loop::RunFrame();
    }
    static void Touch(int finger, TouchPhase phase, glm::vec2 at) {
        engine::Input::QueueEvent(engine::InputEvent::TouchAt(finger, phase, at));
    }
    // Down on one frame, then one move per frame by `step`.
    static void Drag(int finger, glm::vec2 from, glm::vec2 step, int frames) {
        Touch(finger, TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger, TouchPhase::Moved, from + step * static_cast<float>(i));
            Frame();
        }
    }
    static void Lift(int finger, glm::vec2 at) {
        Touch(finger, TouchPhase::Ended, at);
        Frame();
    }
    Varnel::Input::TouchInfo& Slot(int index) const { return input->dragList->dragList[static_cast<std::size_t>(index)]; }

    testing_support::LogCapture log;
    Brivo::Main* root = nullptr;
    Brivo::InputHandler* input = nullptr;
    Brivo::InputActions* actions = nullptr;
    RecordingCharacter* character = nullptr;
};

}  // namespace inputtest
