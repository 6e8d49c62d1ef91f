/*
 * Adds an event table, clickable UI and a click-sound counter to the input fixture. A listener
 * built here points at the table object and carries an id and an argument; when it fires, the
 * table's handler for that id appends one line to `ran`. SetUp makes the table but no canvas,
 * listener or event system, so a test builds those itself and calls Record for the ids it wants to
 * see.
 */
#pragma once
// The game's table as content names it ("EventHandler"), and UI builders on an overlay canvas over
// the 1080 x 1920 screen with the placeholder event system current.
#include <string>
#include <vector>

#include "InputTestKit.h"
#include "scenes/input/EventHandlerBase.h"
#include "app/input/DummyEventSystemBase.h"
#include "scenes/input/InputListener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UI.h"

namespace inputtest {

class GameTable : public Varnel::Input::EventHandlerBase {};

class ListenerFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // SetUp runs before each test, so the name is registered just when the registry does not
        // know it yet.
        if (!engine::ComponentRegistry::Find("EventHandler")) engine::RegisterComponent<GameTable>("EventHandler");
        tableObject = engine::SceneObject::Create("Table");
        table = tableObject->AddComponent<GameTable>();
        table->inputPressDelay = 0;
        Varnel::Input::InputListener::PlayClickSound = [this] { ++clickSounds; };
    }
    void TearDown() override {
        // The hook is static and captures this fixture. Left in place, a later click would call
        // into a destroyed object.
        Varnel::Input::InputListener::PlayClickSound = nullptr;
        InputFixture::TearDown();
    }
    // Writes every event that reaches the table's handler of `id`.
    void Record(Varnel::Input::ID id) {
        // Handlers are indexed by the id's number, so recording an id again replaces its handler.
        // An entry reads id, argument, object, for example "Button_StartGame:2@Play", and ends in
        // "none" when no instance is passed.
        table->handlers[static_cast<std::size_t>(id)] = [this](Varnel::Input::ID got, const std::string& arg,
                                                               engine::Transform* instance) {
            ran.push_back(Brivo::Enums::ToString(got) + ":" + arg + "@" + (instance ? instance->gameObject()->name() : "none"));
        };
    }
    static engine::SceneObject* MakeCanvas() {
        engine::SceneObject* o = engine::SceneObject::Create("Canvas");
        o->AddComponent<engine::Canvas>();
        o->AddComponent<engine::GraphicRaycaster>();
        return o;
    }
    // An image under `parent`, its centre `centre` from the lower left corner of the screen.
    static engine::SceneObject* MakeImage(engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                          glm::vec2 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        engine::RectTransform* rt = engine::RectTransform::Of(o);
        // With both anchors on the parent's lower left corner, the size delta is the size itself
        // and the position counts from that corner.
        rt->setAnchorMin({0.0f, 0.0f});
        rt->setAnchorMax({0.0f, 0.0f});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        o->AddComponent<engine::Image>();
        return o;
    }
    Varnel::Input::InputListener* MakeListener(engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                               Varnel::Input::ID id, const std::string& arg) {
        // A listener covers 300 x 200 pixels: centred at (540, 300) it spans x 390 to 690 and y
        // 200 to 400.
        engine::SceneObject* o = MakeImage(parent, name, centre, {300, 200});
        auto* listener = o->AddComponent<Varnel::Input::InputListener>();
        listener->target = tableObject;
        listener->arg2 = id;
        listener->arg1 = arg;
        return listener;
    }
    // The placeholder event system the start-up makes, current.
    static void MakePlaceholderEventSystem() {
        engine::SceneObject* o = engine::SceneObject::Create("EventSystem");
        auto* system = o->AddComponent<Varnel::DummyEventSystemBase>();
        system->dummyInputModule = o->AddComponent<Varnel::DummyInputModuleBase>();
        // The system is published both here and as the current one. With another system current,
        // touches on a button go to the gestures instead.
        Varnel::MainBase::DummyEventSystemInstance = system;
        engine::EventSystem::setCurrent(system);
    }

    engine::SceneObject* tableObject = nullptr;
    GameTable* table = nullptr;
    std::vector<std::string> ran;
    int clickSounds = 0;
};

}  // namespace inputtest
