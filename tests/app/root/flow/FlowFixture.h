#pragma once
// Fixture of the scene-flow tests: the game's own "MainMenu", "LoadingScreen" and "Level" scenes
// copied under the keys the scene loader asks for, an application root with the legacy command
// table and player data, a recorder of the panels the flow opens and closes, and a recorder of the
// scenes that became active, frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/root/Main.h"
#include "app/resources/ResLoadBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/root/SceneFlowPanels.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RegisterUIComponents.h"
#include "app/input/RegisterInputComponents.h"
#include "playerdata/data/DataHandler.h"
#include "scenes/legacyui/EventHandler.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace flowtest {

class RecordingPanels : public Brivo::SceneFlowPanels {
public:
    void Open(Panel panel, std::any data) override {
        events.push_back("open " + Name(panel));
        if (panel == Panel::Game) gameData = data;
    }
    void Close(Panel panel) override { events.push_back("close " + Name(panel)); }
    static std::string Name(Panel panel) {
        switch (panel) {
            case Panel::Main: return "Main";
            case Panel::Map: return "Map";
            case Panel::LevelLoading: return "LevelLoading";
            case Panel::Game: return "Game";
            case Panel::Toast: return "Toast";
        }
        return "?";
    }
    std::vector<std::string> events;
    std::any gameData;
};

inline std::string ReadGameContent(const std::string& key) {
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/content/" + key);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ReadGameScene(const std::string& name) { return ReadGameContent("Scenes/" + name + ".scene"); }

// The menu makes the player's character from its template.
inline const char* const kPlayerTemplateFiles[] = {"Prefabs/MainCharacter.prefab", "Prefabs/MainCharacterShadow.prefab",
                                                   "Meshes/Characters/Shadow_Blob.obj", "Materials/Characters/Shadow.mat"};

// What the menu scene itself names: its slots' animator, the clip it plays, its pads' material.
inline const char* const kMenuSceneFiles[] = {"Animation/Menu/CharacterTeleportSlot.controller",
                                              "Animation/Menu/Clips/char_select-teleport.anim", "Materials/Town/Metal.mat"};

// What the level scene names: its backdrop's mesh and materials, the cut scene's sequence.
inline const char* const kLevelSceneFiles[] = {"Meshes/Backdrop/Sky.obj", "Materials/Backdrop/Sky.mat", "Materials/Backdrop/City.mat",
                                               "Materials/Backdrop/Cloud.mat", "Animation/Cutscenes/SuperHero_Cutscene.playable"};

inline std::string BundledSceneKey(const std::string& name) {
    return std::string(Varnel::ResLoadBase::kBundledScenesAsyncFolder) + name + Varnel::ResLoadBase::kSceneExtension;
}

class Flow : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The menu scene holds a canvas with the language buttons.
        engine::RegisterUIComponents();
        Varnel::Input::RegisterInputComponents();
        engine::Time::ResetForTests();
        Varnel::MainBase::ResetStaticsForTests();
        std::map<std::string, std::string> files;
        for (const char* name : {"MainMenu", "LoadingScreen", "Level"}) files[BundledSceneKey(name)] = ReadGameScene(name);
        for (const char* key : kPlayerTemplateFiles) files[key] = ReadGameContent(key);
        for (const char* key : kMenuSceneFiles) files[key] = ReadGameContent(key);
        for (const char* key : kLevelSceneFiles) files[key] = ReadGameContent(key);
        content_ = std::make_unique<apptest::TempContent>(files);
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(2);
        sceneRecorder_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const std::string name = scene ? scene->name() : "";
            if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        });
        engine::SceneObject* services = engine::SceneObject::Create("Main");
        root = services->AddComponent<Brivo::Main>();
        auto recorder = std::make_unique<RecordingPanels>();
        panels = recorder.get();
        root->flowPanels = std::move(recorder);
        data = services->AddComponent<Brivo::DataHandler>();
        events = services->AddComponent<Brivo::EventHandler>();
        Frames(1);
    }
    void TearDown() override {
        engine::Loop::RemovePhaseHandler(sceneRecorder_);
        AssetTest::TearDown();
        Varnel::MainBase::ResetStaticsForTests();
        engine::Time::ResetForTests();
    }

    Brivo::Enums::GAMESTATE State() const { return root->RuntimeStatisticsBaseValues->GameState; }

    // Runs frames until `done` answers true; false when `maxFrames` were not enough.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Loop::RunFrame();
        }
        return done();
    }
    bool RunUntilMenu() {
        return RunUntil([this] { return !root->menuIsLoading && State() == Brivo::Enums::GAMESTATE::MainMenu; });
    }

    Brivo::Main* root = nullptr;
    Brivo::DataHandler* data = nullptr;
    Brivo::EventHandler* events = nullptr;
    RecordingPanels* panels = nullptr;
    std::vector<std::string> scenes;

private:
    std::unique_ptr<apptest::TempContent> content_;
    engine::Loop::HandlerId sceneRecorder_ = 0;
};

}  // namespace flowtest
