// Pointer and drag notices raised as events through the event system, and the interrupt that ends
// a held press or a running drag when the widget is disabled or the application loses focus.
#include <string>
#include <vector>

#include "tests/engine/ui/UiTestKit.h"

#include "ui/widgets/PointerHandleEvent.h"

namespace uitest {
namespace {

using engine::PointerPhase;
using MorvaneUI::PointerHandleEvent;
using MorvaneUI::PointerInterruptType;

// Sends pointer phases to a pad in the middle of the canvas and writes the name of each event it
// raises into `heard`, so one comparison checks both which events came and in what order. The
// press and drag flags are read alongside, since they decide what an interrupt reports. Interrupts
// are caused by disabling the widget, by a loss of focus or by a direct call.
class PointerHandleEventTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        module = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
        handle = MakeImage(canvas, "Pad", {400, 300}, {200, 200})->AddComponent<PointerHandleEvent>();
        const auto record = [this](const char* what) {
            // The returned listener outlives this call, so it takes `what` by value; the pointer
            // stays valid because string literals are passed.
            return [this, what](PointerEventData&) { heard.push_back(what); };
        };
        handle->OnDown.AddListener(record("down"));
        handle->OnUp.AddListener(record("up"));
        handle->OnEnter.AddListener(record("enter"));
        handle->OnExit.AddListener(record("exit"));
        handle->OnBeginDragEvent.AddListener(record("begin"));
        handle->OnDragEvent.AddListener(record("drag"));
        handle->OnEndDragEvent.AddListener(record("end"));
        handle->OnInterrupt.AddListener([this](PointerInterruptType t) {
            heard.push_back(t == PointerInterruptType::InterruptDown ? "interrupt-down" : "interrupt-drag");
        });
    }
    void Down() { module->ProcessPointer(0, {400, 300}, PointerPhase::Down); }
    void DragTo(float x) { module->ProcessPointer(0, {x, 300}, PointerPhase::Move); }

    PointerInputModule* module = nullptr;
    SceneObject* canvas = nullptr;
    PointerHandleEvent* handle = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(PointerHandleEventTest, APressAndADragRaiseTheirEventsAndTrackTheirFlags) {
    Down();
    EXPECT_TRUE(handle->TriggerDown);
    // The first move both begins the drag and counts as a drag, so two moves give one "begin" and
    // two "drag".
    DragTo(420);
    DragTo(460);
    EXPECT_TRUE(handle->TriggerDrag);
    module->ProcessPointer(0, {460, 300}, PointerPhase::Up);
    EXPECT_FALSE(handle->TriggerDown);
    EXPECT_FALSE(handle->TriggerDrag);
    // A lifted finger leaves the pad as well.
    EXPECT_EQ(heard, (Heard{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"}));
}

TEST_F(PointerHandleEventTest, DisablingCutsOffWhatIsHeldDownFirst) {
    struct Case {
        const char* name;
        bool drag;
        Heard interrupts;
    };
    const Case cases[] = {
        {"press held", false, {"interrupt-down"}},
        {"press and drag held", true, {"interrupt-down", "interrupt-drag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the widget disabled, and a disabled one would not take the press.
        handle->setEnabled(true);
        Down();
        if (c.drag) {
            DragTo(420);
            DragTo(460);
        }
        // Drops the events of the press and drag, so only what the disabling raises is compared.
        heard.clear();
        handle->setEnabled(false);
        EXPECT_EQ(heard, c.interrupts);
        EXPECT_FALSE(handle->TriggerDown);
        EXPECT_FALSE(handle->TriggerDrag);
        // Lifts the finger in the pointer module as well, so the next case begins with a fresh
        // press.
        module->ProcessPointer(0, {460, 300}, PointerPhase::Up);
    }
}

TEST_F(PointerHandleEventTest, ADragAloneIsInterruptedAsADrag) {
    // Set by hand, because a drag made through the pointer comes with a held press and would
    // report both interrupts.
    handle->TriggerDrag = true;
    handle->Interrupt();
    EXPECT_EQ(heard, (Heard{"interrupt-drag"}));
    // The first interrupt cleared the flag, so repeating it raises nothing.
    handle->Interrupt();  // nothing left to cut off
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PointerHandleEventTest, LosingFocusInterruptsGainingItDoesNot) {
    Down();
    heard.clear();
    // The press is still held here, so the silence comes from the focus value and not from a lack
    // of anything to interrupt.
    handle->OnApplicationFocus(true);
    EXPECT_TRUE(heard.empty());
    handle->OnApplicationFocus(false);
    EXPECT_EQ(heard, (Heard{"interrupt-down"}));
}

TEST_F(PointerHandleEventTest, WithoutInterruptListenersTheFlagsStay) {
    handle->RemoveAllOnInterruptEvent();
    EXPECT_EQ(handle->OnDragEvent.listenerCount(), 1u);  // only the interrupt was emptied
    Down();
    handle->setEnabled(false);
    // The flags are cleared together with raising the interrupt; with no listener neither happens,
    // and the press still reads as held after disabling.
    EXPECT_TRUE(handle->TriggerDown);
}

TEST_F(PointerHandleEventTest, RemoveAllEventSilencesEveryEvent) {
    handle->RemoveAllEvent();
    Down();
    DragTo(420);
    DragTo(460);
    module->ProcessPointer(0, {460, 300}, PointerPhase::Up);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(handle->TriggerDown);  // the flags still follow the pointer
}

}  // namespace
}  // namespace uitest
