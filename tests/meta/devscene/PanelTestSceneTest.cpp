// The developer scene for panels: one labelled button per operation, each reaching its operation;
// the main package registered at start; the daily panels opened from their buttons with the
// archive prepared; the HUD buttons publishing their fixed values.
#include <set>
#include <string>
#include <vector>

#include "tests/meta/panels/DailyPanelKit.h"

#include "scenes/input/InputListener.h"
#include "scenes/input/InputListenerOperations.h"
#include "app/input/RegisterInputComponents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "meta/app/App.h"
#include "meta/app/Blackboard.h"
#include "meta/devscene/PirraSceneTest.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/OnlineRewardPanelMediator.h"
#include "meta/panels/SettingPanelMediator.h"
#include "meta/panels/SignInPanelMediator.h"

namespace {

using Brivo::PirraSceneTest;
using UIMessage = Brivo::UIMessage;

// Records the HUD messages as text, in order.
class HudMessages : public MorvaneEvent::IEventOperation {
public:
    // Registered from here until the destructor, so an object on the stack hears only what is
    // published within its scope.
    HudMessages() { EventOperation().Register(*this); }
    ~HudMessages() override { EventOperation().Release(); }
    MorvaneEvent::EventOperation EventOperation() const override { return op_; }
    void SetEventOperation(MorvaneEvent::EventOperation operation) override { op_ = operation; }
    // Each proxy turns one message type into a line made of a short name and its values. A type
    // without a proxy here is not recorded, so a button that publishes a new one needs an entry.
    MorvaneEvent::ProxyArray EventProxies() override {
        // Each handler takes a copy of this lambda, which holds only the this pointer. A reference
        // to the local would dangle once the function has returned.
        auto add = [this](std::string line) { lines.push_back(std::move(line)); };
        return {
            MorvaneEvent::MakeProxy<UIMessage::GoldCupChange>([add](const UIMessage::GoldCupChange& m) { add("GoldCup " + std::to_string(m.GoldCupNum)); }),
            MorvaneEvent::MakeProxy<UIMessage::ChaseChange>([add](const UIMessage::ChaseChange& m) { add("Chase " + std::to_string(m.ChaseDistance)); }),
            MorvaneEvent::MakeProxy<UIMessage::StarPowerChange>([add](const UIMessage::StarPowerChange& m) { add("StarPower " + std::to_string(m.StarPowerNum)); }),
            MorvaneEvent::MakeProxy<UIMessage::PlotFragmentChange>([add](const UIMessage::PlotFragmentChange& m) { add("PlotFragment " + m.Letter + " " + std::to_string(m.Stage)); }),
            MorvaneEvent::MakeProxy<UIMessage::DoubleModeChange>([add](const UIMessage::DoubleModeChange& m) { add("DoubleMode " + std::to_string(m.Grade)); }),
            MorvaneEvent::MakeProxy<UIMessage::HpChange>([add](const UIMessage::HpChange& m) { add("Hp " + std::to_string(m.AddHp)); }),
            MorvaneEvent::MakeProxy<UIMessage::GamePropSkillChange>([add](const UIMessage::GamePropSkillChange& m) { add("PropSkill " + std::to_string(m.PropId)); }),
        };
    }
    std::vector<std::string> lines;

private:
    // Set through SetEventOperation; the destructor ends the registration with it.
    MorvaneEvent::EventOperation op_;
};

// A panel that exists but is hidden counts as closed, and so does one that was never made.
template <class T>
bool IsOpen() {
    const T* panel = MorvaneUI::UIManger::GetPanel<T>();
    return panel && panel->IsVisible;
}

class PanelTestSceneTest : public dailykit::DailyPanelTest {
protected:
    void SetUp() override {
        DailyPanelTest::SetUp();
        // The scene's buttons refer to these component types, so both registrations must come
        // before LoadScene builds the objects.
        Varnel::Input::RegisterInputComponents();
        PirraSceneTest::Register();
        Brivo::App::SDKUserID = "daily_player";
        // A failure here ends SetUp and keeps the test body from running, so no test works with a
        // null scene.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/PanelTest.scene")) << (errors.empty() ? "" : errors.front());
        // Gives the component time to start and the main package time to load.
        RunFrames(5);
        scene = engine::SceneManager::GetActiveScene();
    }
    // Looks only at the direct children of the root object PanelTestCanvas and gives null when no
    // name matches.
    engine::SceneObject* ButtonNamed(const std::string& name) const {
        for (const auto& root : scene->objects())
            if (root->name() == "PanelTestCanvas")
                for (engine::Transform* child : root->transform()->children())
                    if (child->gameObject()->name() == name) return child->gameObject();
        return nullptr;
    }
    // A click as the event system delivers it.
    void Click(const std::string& operation) {
        engine::SceneObject* button = ButtonNamed(operation);
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the null
        // button from being used below.
        ASSERT_NE(button, nullptr) << operation;
        engine::PointerEventData pointer(nullptr);
        button->GetComponent<Varnel::Input::InputListener>()->OnPointerClick(pointer);
        RunFrames(5);  // the panel's package loads
    }

    // Not owned: the scene manager keeps the scene, and the pointer is set at the end of SetUp.
    engine::Scene* scene = nullptr;
};

TEST_F(PanelTestSceneTest, EveryOperationHasOneLabelledButtonThatReachesIt) {
    std::set<std::string> seen;
    // The list of operations leads and the scene is checked against it, so an operation added
    // without a button in the scene fails here.
    for (const PirraSceneTest::Operation& op : PirraSceneTest::Operations()) {
        SCOPED_TRACE(op.name);
        EXPECT_TRUE(seen.insert(op.name).second) << "listed twice";
        engine::SceneObject* button = ButtonNamed(op.name);
        ASSERT_NE(button, nullptr);
        auto* listener = button->GetComponent<Varnel::Input::InputListener>();
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->methodName, op.name);
        ASSERT_NE(listener->target.Get(), nullptr);
        EXPECT_NE(listener->target->GetComponent<PirraSceneTest>(), nullptr);
        // A button finds its operation by component and method name, so the pair must be
        // registered; otherwise a correctly labelled button would lead nowhere.
        EXPECT_NE(Varnel::Input::InputListenerOperations::Find(listener->componentName, listener->methodName), nullptr);
        auto* label = button->GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), op.name);
    }
    // The component is looked for on the root objects themselves, not on their children.
    PirraSceneTest* component = nullptr;
    for (const auto& root : scene->objects())
        if (auto* c = root->GetComponent<PirraSceneTest>()) component = c;
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->MainPackageLoaded());
    EXPECT_TRUE(MorvaneUI::UIManger::UIPackages().count(PirraSceneTest::kMainPackageName));
}

TEST_F(PanelTestSceneTest, TheDailyButtonsOpenTheirPanelsWithTheArchivePrepared) {
    // open points to IsOpen for the panel's type, which lets panels of different types share one
    // table. board tells whether the press makes a new Blackboard.
    const struct {
        const char* operation;
        bool (*open)();
        bool board;
    } cases[] = {
        {"OpenSignInPanel", &IsOpen<Brivo::SignInPanelMediator>, true},
        {"OpenOnlineRewardPanel", &IsOpen<Brivo::OnlineRewardPanelMediator>, true},
        {"OpenSettingPanel", &IsOpen<Brivo::SettingPanelMediator>, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const auto boards = [] { return engine::SceneObject::FindObjectsOfType<Brivo::Blackboard>().size(); };
        // Counted before each click and compared as growth, so boards left by earlier cases do not
        // matter.
        const std::size_t before = boards();
        Click(c.operation);
        EXPECT_TRUE(c.open());
        EXPECT_EQ(boards(), before + (c.board ? 1u : 0u)) << "a new board at each press that asks for one";
        EXPECT_NO_THROW(Brivo::ArchiveKit::Database());
        // Each case starts with no panel open, so the check after its click cannot be met by an
        // earlier panel.
        MorvaneUI::UIManger::CloseAll();
    }
    // The message is built only when the check fails, and then the list has a first element to
    // show.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PanelTestSceneTest, TheHudButtonsPublishTheirFixedValues) {
    // published lists the lines in the order they must arrive. The last button publishes two
    // messages, so 2003 has to come before 2004.
    const struct {
        const char* operation;
        std::vector<std::string> published;
    } cases[] = {
        {"ChangeGoldValue", {"GoldCup 10"}},
        {"ChangeChaseValue", {"Chase 200"}},
        {"ChangeStarPowerValue", {"StarPower 8"}},
        {"ChangePlotFragmentValue", {"PlotFragment C 1"}},
        {"ChangePlotFragmentValue2", {"PlotFragment B 1"}},
        {"ChangePlotFragmentValue3", {"PlotFragment A 1"}},
        {"ChangePlotFragmentValue4", {"PlotFragment D 2"}},
        {"ChangeDoubleModeValue", {"DoubleMode 800"}},
        {"ChangeHpValue", {"Hp 1"}},
        {"ChangePropSkill", {"PropSkill 2003"}},
        {"ChangePropSkill2", {"PropSkill 2003", "PropSkill 2004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Made anew in each round and before the click, so it holds the lines of this one button.
        HudMessages messages;
        Click(c.operation);
        EXPECT_EQ(messages.lines, c.published);
    }
}

}  // namespace
