/*
 * Follows a click on a UI element to the event table. The listener takes its component and method
 * names, looks for a registered operation under them, binds the arguments by parameter type and
 * calls it. The default operation queues the element's event on the table, and the next Frame()
 * runs it into `ran`. Names can come from content, so the tests also check that an unregistered
 * name reaches nothing and is logged. Clicks share one counter of used input per frame, which
 * tests reset when they click repeatedly.
 */
#include <string>
#include <variant>
#include <vector>

#include "ListenerTestKit.h"
#include "app/input/RegisterInputComponents.h"
#include "scenes/input/InputListenerOperations.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/ui/EventData.h"

namespace inputtest {
namespace {

using Varnel::Input::ID;
using Varnel::Input::InputListener;
using Varnel::Input::InputListenerOperations;

using Listener = ListenerFixture;

// The second click finds the counter at 1 and is refused, so the counter stays at 1 and one event
// runs. An entry in `ran` reads ID, argument and the name of the instance, as in
// "Button_StartGame:2@Play".
TEST_F(Listener, AClickQueuesTheElementsEventOnTheTableOncePerFrame) {
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    InputListener* listener = MakeListener(panel, "Play", {540, 900}, ID::Button_StartGame, "2");
    Record(ID::Button_StartGame);
    engine::PointerEventData pointer(nullptr);

    listener->OnPointerClick(pointer);
    listener->OnPointerClick(pointer);  // the frame's input is used now
    EXPECT_TRUE(pointer.used());
    EXPECT_EQ(input->inputUsedForFrame, 1);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"Button_StartGame:2@Play"}));

    // Another element stands in for the clicked one.
    engine::SceneObject* stand = engine::SceneObject::Create("StandIn");
    // The instance handed to the event is the replacement's transform, while ID and argument still
    // come from the listener.
    listener->replaceTarget = stand->transform();
    Frame();
    listener->OnPointerClick(pointer);
    Frame();
    EXPECT_EQ(ran.back(), "Button_StartGame:2@StandIn");
}

// DefaultBehaviour and SetHandlersBase are real methods of the table, yet a listener cannot call
// them, because the lookup goes through the registered operations and not through what the class
// offers.
TEST_F(Listener, NamesFromContentReachOnlyRegisteredOperations) {
    struct Case {
        const char* name;
        const char* component;
        const char* method;
        bool noTarget;
        const char* logged;
    };
    const Case cases[] = {
        {"a public operation of the table that is not registered", "EventHandler", "DefaultBehaviour", false,
         "method is null. DefaultBehaviour path /Panel/Element"},
        {"another one", "EventHandler", "SetHandlersBase", false, "method is null. SetHandlersBase path /Panel/Element"},
        {"a component that is not on the target", "Nope", "eventReceivedTarget", false, "component Nope not found"},
        {"no component name", "", "eventReceivedTarget", false,
         "target, component or method null. '' method 'eventReceivedTarget' path /Panel/Element"},
        {"no target", "EventHandler", "eventReceivedTarget", true,
         "target, component or method null. 'EventHandler' method 'eventReceivedTarget' path /Panel/Element"},
    };
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    InputListener* listener = MakeListener(panel, "Element", {540, 900}, ID::None, "");
    // Would log if it ran; the framework's None handler.
    table->SetHandlersBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        listener->componentName = c.component;
        listener->methodName = c.method;
        listener->target = c.noTarget ? nullptr : tableObject;
        // A click in a frame whose input is used would be refused before the lookup this case is
        // about.
        input->inputUsedForFrame = 0;
        engine::PointerEventData pointer(nullptr);
        listener->OnPointerClick(pointer);
        EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        // A failed lookup leaves the pointer event unused but still spends the frame's input.
        EXPECT_FALSE(pointer.used());
        EXPECT_EQ(input->inputUsedForFrame, 1) << "the click was taken all the same";
        Frame();
        EXPECT_EQ(log.Count("Input.ID.None."), 0) << "nothing ran";
        EXPECT_TRUE(table->cachedEventsList.empty());
    }
}

// Keeps the bound arguments so the test can look at their types and values.
class Probe : public engine::Component {
public:
    std::vector<InputListenerOperations::Argument> got;
};

// One operation takes all six parameter types, so a single click shows every binding. Int32 and
// Float are parsed from arg1, String is arg1 unchanged, InputID is the listener's ID, Transform is
// the listener's own, and Other gets an empty value.
TEST_F(Listener, ArgumentsAreBoundByParameterType) {
    using P = InputListenerOperations::ParamType;
    // The registry may already hold the name when the test is repeated in one process.
    if (!engine::ComponentRegistry::Find("Probe")) engine::RegisterComponent<Probe>("Probe");
    InputListenerOperations::Register("Probe", "Take", {P::Int32, P::Float, P::String, P::InputID, P::Transform, P::Other},
                                      [](engine::Component& c, const std::vector<InputListenerOperations::Argument>& a) {
                                          // The operation receives the base type, so it checks the
                                          // real one itself; returning false tells the listener
                                          // that nothing was called.
                                          auto* probe = dynamic_cast<Probe*>(&c);
                                          if (!probe) return false;
                                          probe->got = a;
                                          return true;
                                      });
    engine::SceneObject* probeObject = engine::SceneObject::Create("ProbeTarget");
    Probe* probe = probeObject->AddComponent<Probe>();
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    InputListener* listener = MakeListener(panel, "Element", {540, 900}, ID::Button_Shop_ShopItemClicked, "");
    listener->target = probeObject;
    listener->componentName = "Probe";
    listener->methodName = "Take";

    struct Case {
        const char* arg1;
        std::int32_t asInt;
        float asFloat;
    };
    // The whole text must be a number, apart from spaces around it: "12abc" gives 0, not 12, and
    // "4.5" is no integer. 2147483648 is one more than the largest 32-bit integer and gives 0
    // instead of a clamped value, while the float holds it exactly.
    const Case cases[] = {{"42", 42, 42.0f}, {"-7", -7, -7.0f}, {"4.5", 0, 4.5f},  {"abc", 0, 0.0f},
                          {"12abc", 0, 0.0f}, {"", 0, 0.0f},     {" 3 ", 3, 3.0f}, {"2147483648", 0, 2147483648.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg1);
        listener->arg1 = c.arg1;
        input->inputUsedForFrame = 0;
        engine::PointerEventData pointer(nullptr);
        listener->OnPointerClick(pointer);
        // Stops the test if the operation was not called, as the lines below index the list.
        ASSERT_EQ(probe->got.size(), 6u);
        // std::get throws when the variant holds another type, so these lines check the bound type
        // along with the value.
        EXPECT_EQ(std::get<std::int32_t>(probe->got[0]), c.asInt);
        // Exact comparison works because the expected values are all representable as floats.
        EXPECT_EQ(std::get<float>(probe->got[1]), c.asFloat);
        EXPECT_EQ(std::get<std::string>(probe->got[2]), c.arg1);
        EXPECT_EQ(std::get<ID>(probe->got[3]), ID::Button_Shop_ShopItemClicked);
        EXPECT_EQ(std::get<engine::Transform*>(probe->got[4]), listener->transform());
        EXPECT_TRUE(std::holds_alternative<std::monostate>(probe->got[5]));
        EXPECT_TRUE(pointer.used());
    }
    // Registered under a component name whose component is of another type: absent, not misused.
    listener->target = tableObject;
    listener->componentName = "EventHandler";
    // The target does have an EventHandler, so the lookup succeeds and the cast inside the
    // operation is what fails. The log then reads as if the method did not exist.
    InputListenerOperations::Register("EventHandler", "Take", {P::Int32},
                                      [](engine::Component& c, const std::vector<InputListenerOperations::Argument>&) {
                                          return dynamic_cast<Probe*>(&c) != nullptr;
                                      });
    input->inputUsedForFrame = 0;
    engine::PointerEventData pointer(nullptr);
    listener->OnPointerClick(pointer);
    EXPECT_EQ(log.Count("method is null. Take"), 1);
    // Operations are registered by name outside the fixture, so both are removed to keep them from
    // later tests.
    InputListenerOperations::Unregister("EventHandler", "Take");
    InputListenerOperations::Unregister("Probe", "Take");
}

// Sound and movement are separate: the sinking is checked with isButton set, while the click sound
// depends on muteClickAudio alone.
TEST_F(Listener, ButtonsSinkWhilePressedAndEveryListenerClicksUnlessMuted) {
    engine::SceneObject* canvas = MakeCanvas();
    InputListener* listener = MakeListener(canvas, "Button", {540, 900}, ID::Button_Pause, "");
    listener->isButton = true;
    auto* rect = engine::RectTransform::Of(listener->gameObject());
    engine::PointerEventData pointer(nullptr);

    listener->OnPointerDown(pointer);
    Frame(30);
    // Half a second is enough for the button to settle 200 / 15 = 13.33 units lower, at about
    // 886.67.
    EXPECT_NEAR(rect->anchoredPosition().y, 900.0f - 200.0f / 15.0f, 0.05f);
    listener->OnPointerUp(pointer);
    // The sound comes with the release itself, the position returns one frame later, and the
    // pressed state ends one frame after that.
    EXPECT_EQ(clickSounds, 1);
    Frame();
    EXPECT_NEAR(rect->anchoredPosition().y, 900.0f, 1e-4f);
    EXPECT_TRUE(listener->buttonPressed) << "ends on the second frame after the release";
    Frame();
    EXPECT_FALSE(listener->buttonPressed);

    listener->isButton = false;
    listener->OnPointerUp(pointer);
    EXPECT_EQ(clickSounds, 2) << "not only buttons";
    listener->muteClickAudio = true;
    listener->OnPointerUp(pointer);
    EXPECT_EQ(clickSounds, 2);
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// Builds the panel from a content node instead of by hand, so the type names, field values and
// default binding are tested along with the click.
TEST_F(Listener, ListenersFromContentCallTheTableOrNothing) {
    // Makes the type names "EventHandler" and "InputListener" known before a node that uses them
    // is instantiated.
    Varnel::Input::RegisterInputComponents();
    struct Case {
        const char* name;
        const char* method;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the default binding", "eventReceivedTarget", {"Button_StartGame:2@Play"}},
        {"a name the content made up", "DefaultBehaviour", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // No componentName is given, so the listener's default applies. The text "2" in arg1
        // becomes the argument, and the number 2 in arg2 selects Button_StartGame.
        const nlohmann::json node = {
            {"name", "Panel"},
            {"components", {{{"type", "EventHandler"}}}},
            {"children",
             {{{"name", "Play"},
               {"components",
                {{{"type", "InputListener"},
                  {"fields", {{"target", ""}, {"arg1", "2"}, {"arg2", 2}, {"methodName", c.method}, {"isButton", true}}}}}}}}}};
        engine::SceneObject* panel = engine::TemplateFormat::Instantiate(node, "test panel", nullptr, false);
        ASSERT_NE(panel, nullptr) << log.All();
        auto* panelTable = panel->GetComponent<GameTable>();
        // The panel brings a new table with its own press delay, which would refuse the click.
        panelTable->inputPressDelay = 0;
        // Record installs its handler on the fixture's `table`, so that has to point at the
        // panel's table first; otherwise the handler would sit on a table the click does not
        // reach.
        table = panelTable;
        Record(Varnel::Input::ID::Button_StartGame);
        Frame();
        auto* listener = panel->transform()->GetChild(0)->gameObject()->GetComponent<InputListener>();
        ASSERT_NE(listener, nullptr);
        EXPECT_TRUE(listener->isButton);
        engine::PointerEventData pointer(nullptr);
        listener->OnPointerClick(pointer);
        Frame();
        EXPECT_EQ(ran, c.expected);
    }
}

}  // namespace
}  // namespace inputtest
