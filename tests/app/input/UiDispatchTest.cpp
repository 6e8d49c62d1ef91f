/*
 * Follows touches that begin on a button through the handler, the listener and the event table,
 * and checks when they click, when they become gestures and when they do neither. A click shows as
 * an entry in `ran`, a gesture as a swipe on the recording character, so reading both tells where
 * a touch went. Clicks are queued and need a frame to reach the table. The last kind of touch
 * comes from TryClickInputListener, which reports its outcome as a code.
 */
#include <string>
#include <vector>

#include "ListenerTestKit.h"

namespace inputtest {
namespace {

using Varnel::Input::ID;
using Varnel::Input::InputListener;

class UiDispatch : public ListenerFixture {
protected:
    void SetUp() override {
        ListenerFixture::SetUp();
        MakePlaceholderEventSystem();
        canvas = MakeCanvas();
        play = MakeListener(canvas, "Play", kButton, ID::Button_StartGame, "2");
        Record(ID::Button_StartGame);
        // Gives the new canvas and button a first frame before a touch arrives.
        Frame();
    }
    static constexpr glm::vec2 kButton{540, 300};
    // 800 px above the button's top edge, so clear of it.
    static constexpr glm::vec2 kEmpty{540, 1200};
    engine::SceneObject* canvas = nullptr;
    InputListener* play = nullptr;
};

TEST_F(UiDispatch, ATapOnAButtonClicksOnceAndNeverReachesTheGestures) {
    Touch(0, TouchPhase::Began, kButton);
    Frame();
    EXPECT_TRUE(Slot(0).CheckFlag(Varnel::Input::TouchInfoBase::Flag_PressingGraphicsComponentBegan));
    EXPECT_EQ(Slot(0).target.Get(), play->transform()) << "the press target";
    for (int i = 1; i <= 3; ++i) {
        // Steps of 13 px would be a swipe elsewhere. The finger ends at y 339, below the button's
        // top edge at 400, so the click still counts.
        Touch(0, TouchPhase::Moved, kButton + glm::vec2(0, 13.0f * static_cast<float>(i)));
        Frame();
    }
    Lift(0, kButton + glm::vec2(0, 39));
    EXPECT_TRUE(character->calls.empty()) << "a touch that began on the UI makes no swipe";
    EXPECT_EQ(ran, (std::vector<std::string>{"Button_StartGame:2@Play"}));
    EXPECT_EQ(clickSounds, 1);
}

TEST_F(UiDispatch, TouchesOffTheUiOrWithoutThePlaceholderGoToTheGestures) {
    Drag(0, kEmpty, {13, 0}, 1);
    Lift(0, kEmpty + glm::vec2(13, 0));
    EXPECT_EQ(character->swipes.size(), 1u) << "off the UI";

    // Another event system current: the UI check steps aside and the button is just screen.
    engine::SceneObject* other = engine::SceneObject::Create("OtherEventSystem");
    engine::EventSystem::setCurrent(other->AddComponent<engine::EventSystem>());
    Frame();
    Drag(1, kButton, {13, 0}, 1);
    Lift(1, kButton + glm::vec2(13, 0));
    EXPECT_EQ(character->swipes.size(), 2u);
    EXPECT_TRUE(ran.empty());
}

TEST_F(UiDispatch, APressDraggedOffTheButtonDoesNotClick) {
    Touch(0, TouchPhase::Began, kButton);
    Frame();
    Touch(0, TouchPhase::Moved, kEmpty);
    Frame();
    Lift(0, kEmpty);
    // Leaves time for a queued event to run; without it an empty `ran` could just mean too early.
    Frame();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(clickSounds, 1) << "pointer-up still reaches the press target";
    EXPECT_EQ(Slot(0).touchId, Varnel::Input::ObjectDragListBase::badFingerId);
}

TEST_F(UiDispatch, AutomationClicksAListenerByIdAndArgument) {
    struct Case {
        const char* name;
        glm::vec2 at;
        ID id;
        const char* arg;
        bool slotsTaken;
        std::int32_t code;
        bool runs;
    };
    const Case cases[] = {
        {"the listener with that id and argument", kButton, ID::Button_StartGame, "2", false, 0, true},
        {"nothing there", kEmpty, ID::Button_StartGame, "2", false, 1, false},
        {"both slots taken", kButton, ID::Button_StartGame, "2", true, 2, false},
        {"another id", kButton, ID::Button_Pause, "2", false, 5, false},
        {"another argument", kButton, ID::Button_StartGame, "3", false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        if (c.slotsTaken) {
            // Both fingers are far from the button, so they fill the two slots without pressing
            // anything.
            Touch(5, TouchPhase::Began, {100, 1800});
            Touch(6, TouchPhase::Began, {900, 1800});
            Frame();
        }
        // Starts from zero so the exact count can be checked: 1 for the automated touch, 2 when
        // the listener clicks as well, and 0 when no slot was free and no touch was made.
        input->inputUsedForFrame = 0;
        EXPECT_EQ(input->TryClickInputListener(c.at, static_cast<std::int32_t>(c.id), c.arg), c.code);
        // The listener's click marks it too.
        EXPECT_EQ(input->inputUsedForFrame, c.code == 2 ? 0 : c.code == 0 ? 2 : 1);
        Frame();
        EXPECT_EQ(!ran.empty(), c.runs) << "the listener queued the event";
        if (c.slotsTaken) {
            EXPECT_EQ(log.Count("No room for touch"), 1);
            Touch(5, TouchPhase::Ended, {100, 1800});
            Touch(6, TouchPhase::Ended, {900, 1800});
            Frame();
        }
        // The next case needs both slots free, or it would end with code 2.
        Frame();
        EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
    }
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

TEST_F(UiDispatch, APressOnTheUiReachesTheGesturesOnlyWhenReleasedOffIt) {
    Touch(0, TouchPhase::Began, kButton);
    Frame();
    for (int i = 1; i <= 8; ++i) {  // up and off the button, 13 px a frame
        // The button's top edge is at y 400: the seventh move reaches 391, the eighth 404, and the
        // lift comes at 417. The finger is thus off the button for one move before it is released,
        // and that move must not swipe either.
        Touch(0, TouchPhase::Moved, kButton + glm::vec2(0, 13.0f * static_cast<float>(i)));
        Frame();
    }
    EXPECT_TRUE(character->swipes.empty()) << "not while it moves";
    Lift(0, kButton + glm::vec2(0, 13.0f * 9.0f));
    ASSERT_EQ(character->swipes.size(), 1u) << "the release off the UI is a swipe";
    EXPECT_EQ(character->swipes[0], SWIPETYPE::Up);
    EXPECT_TRUE(ran.empty());

    // Released on the button: no gesture at all.
    Touch(1, TouchPhase::Began, kButton);
    Frame();
    // Ends at x 566, within the button's right edge at 690. The count of 1 is the swipe from the
    // first touch.
    Touch(1, TouchPhase::Moved, kButton + glm::vec2(13, 0));
    Frame();
    Lift(1, kButton + glm::vec2(26, 0));
    EXPECT_EQ(character->swipes.size(), 1u);
}

}  // namespace
}  // namespace inputtest
