// The HUD's own elements following the run on a fixed clock: counters (also while hidden), the life
// bar, the energy battery, the power-up timers, the skill cooldown, the pause, the banner offset and
// the flight of a collected object to its HUD element.
#include "HudTestKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/hud/PropSkillItemMediator.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"

namespace hudtest {
namespace {

using Brivo::GamePanelMediator;
using Brivo::UIMessage;
using MorvaneEvent::EventKit;

TEST_F(HudTest, CountersFollowTheirMessagesAlsoWhileTheHudIsHidden) {
    ASSERT_NE(Open(0), nullptr);
    EventKit::Publish(UIMessage::GameCoinChange(42));
    EventKit::Publish(Brivo::CurrentGameCharSkinFragment{3});
    EXPECT_EQ(TextOf(ui().TxtCoinNumRichText), "42");
    EXPECT_EQ(TextOf(ui().TxtCharSkinFragmentNumRichText), "3");
    // Closing hides the panel but keeps the mediator, its view and its subscriptions, which is why
    // ui() can still be read below.
    MorvaneUI::UIManger::ClosePanel<GamePanelMediator>();
    EventKit::Publish(UIMessage::GameCoinChange(1234));
    EXPECT_EQ(TextOf(ui().TxtCoinNumRichText), "1234");
    // The streamed front() is evaluated only when the check fails, so it never reads from an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, LifeBarIsTheShareOfTheLargestLifeSeen) {
    ASSERT_NE(Open(0), nullptr);
    // The starting maximum comes from the table's second attributes row (Hp 80), not from the
    // first (Hp 30).
    EXPECT_FLOAT_EQ(hud->maxLife, 80.0f) << "the full life of the last attributes row";
    struct Step {
        float life, fill, full;
    };
    // The order matters, because the maximum rises and does not fall back. Life 100 lifts it from
    // 80 to 100, so the later 25 fills 25/100 = 0.25 and not 25/80.
    const Step steps[] = {{40.0f, 0.5f, 80.0f}, {80.0f, 1.0f, 80.0f}, {100.0f, 1.0f, 100.0f}, {25.0f, 0.25f, 100.0f}, {0.0f, 0.0f, 100.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.life);
        hud->UpdateCurrentLifeRemainCount(s.life);
        EXPECT_FLOAT_EQ(FillOf(ui().ImgHpItemShow), s.fill);
        EXPECT_FLOAT_EQ(hud->maxLife, s.full);
    }
}

TEST_F(HudTest, EnergyBatteryHiddenOutsideBreakPointRunsAndCountsOnlyWhileShown) {
    ASSERT_NE(Open(0), nullptr);
    engine::SceneObject* battery = ui().EnergyBattery.Get()->gameObject();
    EXPECT_FALSE(battery->activeSelf()) << "no break-point mission: hidden at show";
    // The text is whatever the template holds, so it is remembered rather than spelled out.
    const std::string before = TextOf(ui().EnergyBatteryCounterText);
    EventKit::Publish(Brivo::RefreshEnergyBattery{2});
    EXPECT_EQ(TextOf(ui().EnergyBatteryCounterText), before) << "hidden: no text change";

    // Init both shows the battery and sets the total. A later refresh replaces the count alone, so
    // 3 reads as 3/5.
    EventKit::Publish(Brivo::InitEnergyBattery{5});
    EXPECT_TRUE(battery->activeSelf());
    EXPECT_EQ(TextOf(ui().EnergyBatteryCounterText), "0/5");
    EventKit::Publish(Brivo::RefreshEnergyBattery{3});
    EXPECT_EQ(TextOf(ui().EnergyBatteryCounterText), "3/5");
    EventKit::Publish(Brivo::HideEnergyBattery{});
    EXPECT_FALSE(battery->activeSelf());
    // Hiding freezes the last text: the 4 is dropped and 3/5 stays.
    EventKit::Publish(Brivo::RefreshEnergyBattery{4});
    EXPECT_EQ(TextOf(ui().EnergyBatteryCounterText), "3/5");
}

TEST_F(HudTest, PowerUpTimersEmptyOverTheirTimeRestartOnTheSameIdAndFourAtMost) {
    ASSERT_NE(Open(0), nullptr);
    // The four items exist from the start and are reused, so a power-up claims an idle item
    // instead of creating one. The reference stays in use for the whole test.
    const auto& items = hud->PropSkillItems();
    ASSERT_EQ(items.size(), 4u);
    for (const auto* item : items) {
        EXPECT_FALSE(item->IsActive);
        EXPECT_FALSE(item->gameObject()->activeSelf());
    }

    EventKit::Publish(UIMessage::GamePropSkillChange(11001));
    EXPECT_TRUE(items[0]->IsActive);
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    RunSeconds(1.0f);
    // Both readings fall inside the 5 s of power-up 11001, at about 1 s and 2.5 s. They are
    // compared with each other, so the test does not depend on an exact fill.
    const float early = FillOf(items[0]->ImgPropBgImage);
    RunSeconds(1.5f);
    const float midway = FillOf(items[0]->ImgPropBgImage);
    EXPECT_LT(early, 1.0f);
    EXPECT_LT(midway, early) << "the fill empties";
    EXPECT_GT(midway, 0.0f);
    EXPECT_TRUE(items[0]->IsActive);
    EXPECT_TRUE(Shown(items[0]->PropCanvasGroup));
    ASSERT_NE(items[0]->ImgPropImage.Get(), nullptr);
    // The sprite key carries the table row's GameIcon, here DoubleCoins, between a fixed prefix
    // and the extension.
    EXPECT_EQ(items[0]->ImgPropImage.Get()->sprite().key, "Sprites/Mini_Skill_DoubleCoins.png") << "the row's icon";

    // The same power-up again restarts its own item from full.
    EventKit::Publish(UIMessage::GamePropSkillChange(11001));
    // Five frames are 0.1 s of 5 s, so a restarted fill is still nearly full and lies above the
    // reading taken after a whole second. A timer that simply ran on would be below it.
    RunFrames(5);
    EXPECT_GT(FillOf(items[0]->ImgPropBgImage), early);
    EXPECT_FALSE(items[1]->IsActive);

    // Three new ids fill items 1 to 3 beside the restarted 11001. Ids 11003 and 11004 share an
    // icon but still take an item each, so it is the id that tells them apart.
    for (int id : {11002, 11003, 11004}) EventKit::Publish(UIMessage::GamePropSkillChange(id));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(items[i]->IsActive) << i;
    EventKit::Publish(UIMessage::GamePropSkillChange(11005));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(items[i]->propSkillId, 11005) << "a fifth one shows nowhere";

    // All four timers started within the last few frames and last 5 s, so 5.5 s outlasts them all.
    RunSeconds(5.5f);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(items[i]->IsActive);
        EXPECT_FALSE(items[i]->gameObject()->activeSelf());
        EXPECT_FALSE(Shown(items[i]->PropCanvasGroup));
    }
    // Free again: the next power-up takes the first item.
    EventKit::Publish(UIMessage::GamePropSkillChange(11005));
    EXPECT_EQ(items[0]->propSkillId, 11005);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, AHiddenRunningTimerStaysActiveUntilItsCountdownEnds) {
    ASSERT_NE(Open(0), nullptr);
    // The pointer is kept across the reopen below, which relies on the items surviving a close and
    // a new show.
    auto* item = hud->PropSkillItems()[0];
    EventKit::Publish(UIMessage::GamePropSkillChange(11002));
    RunSeconds(1.0f);
    // A new run's show hides the timers.
    Reopen(1);
    // Visibility and running state are separate here: the object is switched off while IsActive
    // stays true, so the item still counts as taken.
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(item->IsActive);
    // The countdown has had 1 s, then three frames (0.06 s) in the reopen, and now 4.5 s. That
    // makes 5.56 s, past the 5 s of 11002.
    RunSeconds(4.5f);
    EXPECT_FALSE(item->IsActive) << "its countdown ran out while hidden";
}

TEST_F(HudTest, AnUnknownPowerUpIsAnErrorAndTakesNoItem) {
    ASSERT_NE(Open(0), nullptr);
    // The propSkill table has no row with this id, so the lookup fails before an item is claimed.
    EventKit::Publish(UIMessage::GamePropSkillChange(99999));
    for (const auto* item : hud->PropSkillItems()) EXPECT_FALSE(item->IsActive);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("99999"), std::string::npos) << errors.back();
}

TEST_F(HudTest, SkillButtonCoolsDownOverTheRoleSkillTime) {
    ASSERT_NE(Open(0), nullptr);
    auto* button = static_cast<engine::Button*>(ui().SkillButtonScale.Get());
    ASSERT_NE(button, nullptr);
    // The click handler is called directly with the button, so no pointer input is needed. Role
    // 1001 leads to skill 2001, whose SkillTime is 2 s.
    hud->OnBtnClick(button);
    EXPECT_FALSE(button->interactable());
    // One second is half of the cooldown, so the fill must lie strictly between empty and full.
    RunSeconds(1.0f);
    EXPECT_GT(FillOf(ui().SkillProgressImage), 0.0f);
    EXPECT_LT(FillOf(ui().SkillProgressImage), 1.0f);
    EXPECT_FALSE(Shown(ui().ImgSkillShowCanvasGroup));
    EXPECT_TRUE(Shown(ui().ImgSkillHIdeCanvasGroup));
    // The total is now 2.1 s, five frames past the end of the cooldown, which leaves room for
    // rounding and for the frame that finishes it.
    RunSeconds(1.1f);
    EXPECT_TRUE(button->interactable());
    EXPECT_FLOAT_EQ(FillOf(ui().SkillProgressImage), 1.0f);
    EXPECT_TRUE(Shown(ui().ImgSkillShowCanvasGroup));
    EXPECT_FALSE(Shown(ui().ImgSkillHIdeCanvasGroup));
}

TEST_F(HudTest, PauseStopsTheGameTime) {
    ASSERT_NE(Open(0), nullptr);
    // The time scale is static state, so it is set to a known value first and put back afterwards.
    // EXPECT rather than ASSERT below lets the test reach that last line even when the check
    // fails.
    engine::Time::setTimeScale(1.0f);
    hud->OnBtnClick(ui().BtnPause.Get());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(HudTest, TheBannerSwitchMovesTheTopAreaDownByTheBannerHeight) {
    ASSERT_NE(Open(0), nullptr);
    engine::RectTransform* top = ui().TopArea.Get();
    // Each case is compared with this first position and not with the case before, so an offset
    // that piled up over several shows, or was not taken back, would fail.
    const glm::vec2 authored = top->anchoredPosition();
    struct Case {
        const char* value;
        float dy;
        bool banner;
    };
    const Case cases[] = {{"1", -150.0f, true}, {"0", 0.0f, false}, {"", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The switch is set before the panel is shown again, since the offset is applied on
        // showing. Resetting the ad manager keeps the banner of one case from counting in the
        // next.
        Brivo::ABTest::rc_showbanner = c.value;
        Brivo::AdManager::ResetForTests();
        Reopen(0);
        EXPECT_EQ(top->anchoredPosition(), authored + glm::vec2(0.0f, c.dy));
        EXPECT_EQ(Brivo::AdManager::IsBannerShown(), c.banner);
    }
}

class FlightTest : public HudTest {
protected:
    // A pick-up in the world with a collider, flown to the coin counter.
    Brivo::CollectableObjFlyToTargetArgsRef Request() {
        // The request is built after Open, because the target comes from hud. The object and its
        // collider are kept as Refs beside it, so a test can still ask about them after the
        // flight.
        engine::SceneObject* pickUp = engine::SceneObject::Create("pickUp");
        pickUp->transform()->setPosition({1.0f, 2.0f, 30.0f});
        collider = pickUp->AddComponent<engine::BoxCollider>();
        // Shared ownership lets the tests read from use_count whether the HUD holds the request: 1
        // means that only the test does.
        auto args = std::make_shared<Brivo::CollectableObjFlyToTargetArgs>();
        args->objectToFly = pickUp;
        args->targetRect = hud->GetTargetRectTransformOfCharSkinFragment();
        args->allowChangingParent = true;
        args->viewportPosition = true;
        args->useDummyObject = true;
        args->destroyAtEnd = true;
        args->CallbackEnd = [this] { ++arrivals; };
        object = pickUp;
        return args;
    }
    // This Ref reads null once its object is destroyed, so the test can ask for it without holding
    // a dangling pointer.
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::BoxCollider> collider;
    int arrivals = 0;
};

TEST_F(FlightTest, TheObjectFliesForTheClipLengthThenArrivesOnceAndIsDestroyed) {
    ASSERT_NE(Open(0), nullptr);
    auto args = Request();
    EventKit::Publish(args);
    EXPECT_GT(args.use_count(), 1) << "the HUD keeps the request while it flies";
    EXPECT_FALSE(collider.Get()->enabled()) << "no more hits while flying";
    // The first 0.4 s end inside the flight and the next 0.6 s end after it, so the clip length
    // lies between 0.4 and 1 s.
    RunSeconds(0.4f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(object.Get() != nullptr);
    RunSeconds(0.6f);
    EXPECT_EQ(arrivals, 1);
    // Destruction is deferred, so the queue is flushed before the Ref is expected to be null.
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(object.Get(), nullptr);
    // The extra half second would show a callback that fired again on later frames.
    RunSeconds(0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(args.use_count(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FlightTest, AnObjectDestroyedMidwayNeverArrives) {
    ASSERT_NE(Open(0), nullptr);
    auto args = Request();
    EventKit::Publish(args);
    RunSeconds(0.2f);
    // At 0.2 s the object is still on its way. The second that follows is longer than a whole
    // flight, so a late arrival would be seen.
    engine::SceneObject::Destroy(object.Get());
    RunSeconds(1.0f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(args.use_count(), 1) << "the request is let go, so its sender settles the pick-up";
}

TEST_F(FlightTest, ARequestWithoutTargetIsNotFlown) {
    ASSERT_NE(Open(0), nullptr);
    auto args = Request();
    args->targetRect = nullptr;
    EventKit::Publish(args);
    // The count is read straight after Publish with no frame between, so the request must be
    // turned down during the call itself. The collider then stays on, as no flight has begun.
    EXPECT_EQ(args.use_count(), 1) << "not kept: the sender pays at once";
    EXPECT_TRUE(collider.Get()->enabled());
    RunSeconds(1.0f);
    EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace hudtest
