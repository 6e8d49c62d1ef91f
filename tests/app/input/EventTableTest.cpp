/*
 * Drives the event table the way a running game does: EventReceivedTarget queues a user event, and
 * the next Frame() runs it through the handler stored at the index of its ID. DefaultBehaviour is
 * the second way in and dispatches at once, without the queue or its refusals. Recording handlers
 * append to `ran`, so a test reads off what ran and in which order. The frame limit, the press
 * delay and the blockers decide which queued events get through, and the captured log shows what
 * the table reports.
 */
#include <limits>
#include <string>
#include <vector>

#include "InputTestKit.h"
#include "scenes/input/EventHandlerBase.h"

namespace inputtest {
namespace {

using Varnel::Input::EventHandlerBase;
using Varnel::Input::ID;

// Gives a test its own table on a fresh scene object. The base SetUp has to run before the table
// is created.
class EventTable : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        table = engine::SceneObject::Create("Table")->AddComponent<EventHandlerBase>();
    }
    // A handler that writes its id and argument to `ran`.
    void Record(ID id) {
        // The ID is used as an unchecked index, so it must lie inside the handler table. An entry
        // in `ran` reads "Button_Menu:a", the ID's name and the argument.
        table->handlers[static_cast<std::size_t>(id)] = [this](ID got, const std::string& arg, engine::Transform*) {
            ran.push_back(Brivo::Enums::ToString(got) + ":" + arg);
        };
    }
    EventHandlerBase* table = nullptr;
    std::vector<std::string> ran;
};

// With a limit of 1, a direct dispatch of Button_Settings uses up the frame's count, so both
// queued events are dropped and `ran` holds one entry.
TEST_F(EventTable, AtMostOneQueuedUserEventRunsPerFrameAndTheRestIsDropped) {
    struct Case {
        const char* name;
        bool firstHasHandler;
        bool dispatchFirst;
        bool block;
        std::uint8_t limit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two with handlers: the first runs", true, false, false, 1, {"Button_Menu:a"}},
        {"one without a handler does not count", false, false, false, 1, {"Button_Pause:b"}},
        {"a direct dispatch earlier in the frame counts", true, true, false, 1, {"Button_Settings:direct"}},
        {"BlockFrameEvents drops the whole queue", true, false, true, 1, {}},
        {"a limit of two runs both", true, false, false, 2, {"Button_Menu:a", "Button_Pause:b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // Empties the slots but keeps the length of the table, because valid IDs are indices into
        // it.
        table->handlers.assign(table->handlers.size(), nullptr);
        // A new table starts with a press delay and would refuse the events queued below.
        table->inputPressDelay = 0;
        table->maxUserInputsPerFrame = c.limit;
        if (c.firstHasHandler) Record(ID::Button_Menu);
        Record(ID::Button_Pause);
        Record(ID::Button_Settings);
        if (c.dispatchFirst) table->DefaultBehaviour(ID::Button_Settings, "direct", nullptr);
        // Comes before the two events are queued, so the block also covers what arrives later in
        // the same frame.
        if (c.block) table->BlockFrameEvents();
        table->EventReceivedTarget(ID::Button_Menu, "a", nullptr);
        table->EventReceivedTarget(ID::Button_Pause, "b", nullptr);
        Frame();
        EXPECT_EQ(ran, c.expected);
        EXPECT_TRUE(table->cachedEventsList.empty());
        Frame();
        EXPECT_EQ(ran, c.expected) << "nothing is kept for the next frame";

        table->EventReceivedTarget(ID::Button_Pause, "next", nullptr);
        Frame();
        EXPECT_EQ(ran.back(), "Button_Pause:next") << "the next frame starts counting again";
    }
}

// The limit of 2 is needed here: the menu handler takes the first place and the event it queues
// takes the second. The pass must therefore pick up an entry appended while it is running.
TEST_F(EventTable, AnEventThatAHandlerQueuesMayRunInTheSamePass) {
    table->inputPressDelay = 0;
    table->maxUserInputsPerFrame = 2;
    Record(ID::Button_Pause);
    table->handlers[static_cast<std::size_t>(ID::Button_Menu)] = [this](ID, const std::string&, engine::Transform*) {
        ran.push_back("menu");
        table->EventReceivedTarget(ID::Button_Pause, "queued by menu", nullptr);
    };
    table->EventReceivedTarget(ID::Button_Menu, "", nullptr);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"menu", "Button_Pause:queued by menu"}));
}

// Leaves inputPressDelay at its default, unlike the tests above. The refusal happens on arrival,
// so the queue is empty even before a frame has run.
TEST_F(EventTable, UserEventsAreRefusedDuringThePressDelayAndWhileBlocked) {
    Record(ID::Button_StartGame);
    Frame(44);  // 0.73 s of the table's life
    table->EventReceivedTarget(ID::Button_StartGame, "early", nullptr);
    EXPECT_TRUE(table->cachedEventsList.empty());
    // The check returns the condition that refuses the event as text, which lets the test tell the
    // two reasons apart.
    EXPECT_EQ(table->CheckForBlockInput(ID::Button_StartGame, "", nullptr), "inputPressDelay > 0");
    Frame(4);  // 0.8 s
    table->EventReceivedTarget(ID::Button_StartGame, "in time", nullptr);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"Button_StartGame:in time"}));

    table->inputblockers.push_back(1);
    EXPECT_EQ(table->CheckForBlockInput(ID::Button_StartGame, "", nullptr), "inputBlockers");
    table->EventReceivedTarget(ID::Button_StartGame, "blocked", nullptr);
    table->inputblockers.clear();

    // The start-game command shuts the table for good.
    table->inputPressDelay = std::numeric_limits<float>::infinity();
    // Infinity stays above zero whatever finite time is taken from it, so 100 frames, about 1.7 s,
    // do not open the table again.
    Frame(100);
    table->EventReceivedTarget(ID::Button_StartGame, "after start", nullptr);
    Frame();
    // The one entry is "in time"; the early, blocked and late events were dropped, not postponed.
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(log.Errors(), 0) << "refusals are silent";

    table->DefaultBehaviour(ID::Button_StartGame, "from code", nullptr);
    EXPECT_EQ(ran.back(), "Button_StartGame:from code") << "code's own events are not user input";
}

// Valid indices run from 0 to 122. An ID outside them leaves the frame's input unmarked, while a
// valid one marks it even when its slot has no handler.
TEST_F(EventTable, DispatchChecksTheIdAndMarksTheFramesInput) {
    struct Case {
        const char* name;
        std::int32_t id;
        bool install;
        const char* logged;  // nullptr: nothing
        bool runs;
        std::int32_t usedAfter;
    };
    const Case cases[] = {
        {"past the table", 123, false, "Ombrix.Input.ID oob 123", false, 0},
        {"negative", -1, false, "Ombrix.Input.ID oob -1", false, 0},
        {"no handler", 1, false, "handler is null Button_Menu", false, 1},
        {"an id without a member is a valid index", 58, true, nullptr, true, 1},
        {"the last index", 122, true, nullptr, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        bool handled = false;
        // Installed just for IDs inside the table, as indexing with -1 or 123 would write outside
        // it.
        if (c.install)
            table->handlers[static_cast<std::size_t>(c.id)] = [&handled](ID, const std::string&, engine::Transform*) { handled = true; };
        input->inputUsedForFrame = 0;
        table->DefaultBehaviour(static_cast<ID>(c.id), "", nullptr);
        EXPECT_EQ(handled, c.runs);
        EXPECT_EQ(input->inputUsedForFrame, c.usedAfter);
        if (c.logged)
            EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        else
            EXPECT_EQ(log.Errors(), 0) << log.All();
    }
    EXPECT_FALSE(table->HaveHandler(static_cast<ID>(123)));
    // The last case cleared the log and added no error, so this entry comes from HaveHandler,
    // whose wording differs from that of the dispatch.
    EXPECT_EQ(log.Count("Varnel.Input.ID oob 123"), 1);
    EXPECT_TRUE(table->HaveHandler(static_cast<ID>(58)));
}

// Recording a handler for None first makes SetHandlersBase find a taken slot and report it. Back's
// slot was left empty, so nothing is logged for it.
TEST_F(EventTable, TheFrameworkHandlersOfNoneAndBack) {
    Record(ID::None);
    table->SetHandlersBase();
    EXPECT_EQ(log.Count("Varnel.Input.ID.None handler set from project"), 1);
    EXPECT_EQ(log.Count("Varnel.Input.ID.Button_Back handler set from project"), 0);

    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    engine::SceneObject* button = engine::SceneObject::Create("Close");
    // The parent is what makes the logged path /Panel/Close.
    button->transform()->SetParent(panel->transform(), false);
    table->DefaultBehaviour(ID::None, "x", button->transform());
    EXPECT_TRUE(ran.empty()) << "the framework's handler replaces the project's";
    EXPECT_EQ(log.Count("Input.ID.None. arg 'x' instance /Panel/Close"), 1) << log.All();

    // Back goes to the root's escape handling, which marks the frame's input once more.
    input->inputUsedForFrame = 5;
    table->DefaultBehaviour(ID::Button_Back, "", nullptr);
    // Starting from 5 tells counting up from setting the value to 1.
    EXPECT_EQ(input->inputUsedForFrame, 6);
}

}  // namespace
}  // namespace inputtest
