// The shop's free card: diamonds for a rewarded video once every four hours. Its cooldown ends at a
// wall-clock time kept in the archive, so it survives a restart, and a clock set back cannot make
// the wait longer than one cooldown.
#include <string>
#include <vector>

#include "ShopTestRig.h"
#include "engine/ui/Text.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/GemBundleMediator.h"
#include "meta/panels/GemCardMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/views/GemCard.h"

namespace shoptest {
namespace {

using Brivo::ArchiveKit;
using Brivo::GemCardMediator;
using Brivo::ShopPanelMediator;
using Brivo::UIPanelType;

// In seconds, the unit of the wall clock: 4 * 3600 = 14400, which the card shows as "04:00:00".
constexpr int kCooldown = 14400;
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class ShopFreeCard : public ShopRig {
protected:
    // Gives the first card in the bundle that reports itself free. The result is null when the
    // shop did not open, has no bundle or holds no such card, so it needs a check before use.
    GemCardMediator* OpenFreeCard() {
        ShopPanelMediator* shop = Open<ShopPanelMediator>(UIPanelType::ShopPanel);
        if (!shop || !shop->Bundle()) return nullptr;
        for (GemCardMediator* card : shop->Bundle()->Cards())
            if (card->IsFree()) return card;
        return nullptr;
    }
    static const std::string& TimeText(GemCardMediator* card) { return card->View()->TxtTime.Get()->text(); }
    // The card as it shows a running cooldown of `text`, or a claimable one.
    static void ExpectCooling(GemCardMediator* card, bool cooling, const std::string& text) {
        // A failed ASSERT leaves this helper but not the test that called it, so a test that goes
        // on using the card asserts the pointer itself.
        ASSERT_NE(card, nullptr);
        const MorvaneUIExport::GemCard* view = card->View();
        EXPECT_EQ(TimeText(card), text);
        EXPECT_EQ(view->TxtTime.Get()->color(), cooling ? kGrey : kBlack);
        EXPECT_EQ(Clickable(view->BtnFreeButtonScale.Get()), !cooling);
        EXPECT_EQ(Shown(view->Time.Get()), cooling);
        EXPECT_EQ(Shown(view->ImgHideFree.Get()), cooling);
        EXPECT_EQ(Shown(view->ImgVideoHide.Get()), cooling);
        EXPECT_EQ(Shown(view->ImgShowFree.Get()), !cooling);
        EXPECT_EQ(Shown(view->ImgVideoShow.Get()), !cooling);
    }
    // Presses the free button and lets the video pay out.
    void Claim(GemCardMediator* card) {
        // Press does nothing on a button that cannot be clicked. On a fresh channel that leaves
        // videoSuccess empty, and the assertion below reports it instead of calling an empty
        // callback.
        Press(card->View()->BtnFreeButtonScale.Get());
        ASSERT_TRUE(Channel().videoSuccess) << "no video was shown";
        Channel().videoSuccess();
    }
    std::int64_t StoredEnd() {
        // A change reaches the file a little after it is made. Restart waits the same three frames
        // before it ends the game.
        Frames(3);
        // Despite its name the key holds the end of the cooldown: the claim's wall-clock time plus
        // 14400, or 0 while nothing has been claimed.
        return StoredJson()["ShopFreeStartTimeMs"].get<std::int64_t>();
    }
};

TEST_F(ShopFreeCard, AClaimPaysOnceStartsFourHoursInGreyAndCountsDownOnceASecond) {
    GemCardMediator* card = OpenFreeCard();
    ASSERT_NE(card, nullptr);
    ExpectCooling(card, false, "00:00:00");
    Claim(card);
    EXPECT_EQ(Channel().videos, std::vector<std::string>{"Shop"});
    EXPECT_EQ(ArchiveKit::Diamond(), 20);
    ExpectCooling(card, true, "04:00:00");
    EXPECT_EQ(StoredEnd(), static_cast<std::int64_t>(metatest::kWallClock) + kCooldown) << "the end is wall-clock time";

    // The channel reporting the reward again, or a press on the grey button, pays nothing.
    Channel().videoSuccess();
    Press(card->View()->BtnFreeButtonScale.Get());
    EXPECT_EQ(Channel().videos.size(), 1u);
    EXPECT_EQ(ArchiveKit::Diamond(), 20);

    // Frames of 0.1 s with the clock going along: the text changes every tenth frame, a second less.
    std::vector<std::pair<int, std::string>> changes;
    const double start = wall_;
    std::string last = TimeText(card);
    // Four changes ten frames apart fit well within 60 frames; the bound ends the loop if the text
    // stops changing.
    for (int frame = 1; frame <= 60 && changes.size() < 4; ++frame) {
        // Integer division moves the clock in whole seconds: frames 1 to 9 add 0, frames 10 to 19
        // add 1.
        SetWallClock(start + frame / 10);
        Frames(1);
        if (TimeText(card) != last) changes.emplace_back(frame, last = TimeText(card));
    }
    ASSERT_EQ(changes.size(), 4u);
    const char* expected[] = {"03:59:59", "03:59:58", "03:59:57", "03:59:56"};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].second, expected[i]);
        // The first change has no fixed frame, because StoredEnd already ran three frames of the
        // running second. The distance between two changes is what must be ten.
        if (i > 0) {
            EXPECT_EQ(changes[i].first - changes[i - 1].first, 10);
        }
    }
    ExpectCooling(card, true, "03:59:56");

    // A closed shop's card stands still; the next opening shows the time left then.
    Close<ShopPanelMediator>();
    // Ten seconds after the claim 14390 are left, which is 03:59:50. The 30 frames are three
    // seconds in which an open card would have ticked.
    SetWallClock(start + 10);
    Frames(30);
    EXPECT_EQ(TimeText(card), "03:59:56");
    OpenFreeCard();
    ExpectCooling(card, true, "03:59:50");
}

TEST_F(ShopFreeCard, TheCardIsClaimableAgainOnceTheCooldownHasPassed) {
    const struct {
        const char* name;
        double later;
        bool cooling;
        const char* text;
    } cases[] = {
        {"one second before the end", kCooldown - 1, true, "00:00:01"},
        {"at the end", kCooldown, false, "00:00:00"},
        {"a day later", 86400, false, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // MoveClock counts from where the clock stands, so without this reset the cases would add
        // up.
        SetWallClock(metatest::kWallClock);
        // The argument is the moment the cooldown starts, not its end: 14399 seconds later one
        // second is still left, and at 14400 the card is claimable.
        ArchiveKit::SetShopFreeTimeStamp(static_cast<std::int64_t>(metatest::kWallClock), true);
        MoveClock(c.later);
        GemCardMediator* card = OpenFreeCard();
        ExpectCooling(card, c.cooling, c.text);
        Close<ShopPanelMediator>();
    }
}

TEST_F(ShopFreeCard, ARefusedOrMissingVideoChangesNothing) {
    GemCardMediator* card = OpenFreeCard();
    ASSERT_NE(card, nullptr);
    Press(card->View()->BtnFreeButtonScale.Get());
    ASSERT_TRUE(Channel().videoFail);
    Channel().videoFail();
    Channel().videoSuccess();  // a channel reporting a reward after the refusal
    EXPECT_EQ(ArchiveKit::Diamond(), 0);
    EXPECT_EQ(StoredEnd(), 0);
    ExpectCooling(card, false, "00:00:00");

    Channel().hasVideo = false;
    // The channel keeps the callback of the earlier press. Unless it is cleared, the check below
    // would find that one and not show whether this press started a video.
    Channel().videoSuccess = nullptr;
    metatest::Counter<Brivo::PopUpToastMessage> toasts;
    Press(card->View()->BtnFreeButtonScale.Get());
    EXPECT_EQ(toasts.count, 1) << "the player is told there is no video";
    EXPECT_FALSE(Channel().videoSuccess);
    EXPECT_EQ(ArchiveKit::Diamond(), 0);
    ExpectCooling(card, false, "00:00:00");
}

TEST_F(ShopFreeCard, TwoVideosStartedBeforeEitherPaidPayOneCooldownOnce) {
    GemCardMediator* card = OpenFreeCard();
    ASSERT_NE(card, nullptr);
    Press(card->View()->BtnFreeButtonScale.Get());
    // ShowVideo overwrites the channel's callback, so the first is copied out before the second
    // press. Nothing has been paid yet, so no cooldown has greyed the button.
    Pellon::Action first = Channel().videoSuccess;
    Press(card->View()->BtnFreeButtonScale.Get());
    Pellon::Action second = Channel().videoSuccess;
    ASSERT_TRUE(first && second);
    first();
    second();
    EXPECT_EQ(ArchiveKit::Diamond(), 20);
}

TEST_F(ShopFreeCard, TheCooldownSurvivesARestartAndAClockSetBackWaitsNoLongerThanOneCooldown) {
    Claim(OpenFreeCard());
    ASSERT_EQ(ArchiveKit::Diamond(), 20);

    struct Case {
        const char* name;
        double clock;  // from the claim
        float remaining;
        bool cooling;
    };
    // The stored end stays at claim + 14400. A day back leaves 100800 seconds, cut to 14400; a
    // minute back leaves 14460, cut as well. The order matters: had the first cut been saved, the
    // end would be claim - 72000, already past in the next case. Five seconds beyond the end gives
    // 0, not -5.
    const Case cases[] = {
        {"restarted 100 s later", 100, kCooldown - 100, true},
        {"the clock set back a day", -86400, kCooldown, true},
        {"the clock set back a minute", -60, kCooldown, true},
        {"the clock set forward past the end", kCooldown + 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Each offset counts from the claim, not from the previous case.
        SetWallClock(metatest::kWallClock + c.clock);
        EXPECT_EQ(ArchiveKit::TimeRemainingSec(), c.remaining);
        GemCardMediator* card = OpenFreeCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Clickable(card->View()->BtnFreeButtonScale.Get()), !c.cooling);
    }
    EXPECT_EQ(ArchiveKit::Diamond(), 20) << "kept across the restarts";
}

}  // namespace
}  // namespace shoptest
