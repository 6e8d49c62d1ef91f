// The online reward cards on their real templates: the claim state and countdown from today's
// online time, the free claim, the video claim that pays only on the video's success, the countdown
// ticking down to a free card, an unknown reward type paying nothing, and the daily reset.
#include <string>
#include <vector>

#include "DailyPanelKit.h"

#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/tables/AllTables.h"
#include "framework/tables/TableHelper.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/OnlineRewardItemMediator.h"
#include "meta/panels/OnlineRewardPanelMediator.h"
#include "meta/views/OnlineRewardItem.h"

namespace {

using Brivo::ArchiveKit;
using Brivo::OnlineRewardItemMediator;
using Brivo::OnlineRewardPanelMediator;
using Brivo::UIPanelType;
using Type = OnlineRewardItemMediator::ReceiveType;

// Tests the online reward cards by giving the first card a chosen row, setting today's online
// seconds, publishing the refresh message and reading the drawn buttons back. FirstCardWith opens
// the panel and swaps the row, Drawn compares the visible button with the card's own state, and
// Name turns that state into a word so that a mismatch is readable. Claims run through the card
// into the archive, whose balances and claim counts are compared with values taken beforehand. A
// video claim pays only when the test fires the callback the channel kept. After a row is changed,
// a refresh has to come before the card is read.
const char* Name(Type t) { return t == Type::Free ? "free" : t == Type::Video ? "video" : "unable"; }

class OnlineRewardPanelTest : public dailykit::DailyPanelTest {
protected:
    OnlineRewardPanelMediator* Show() {
        OnlineRewardPanelMediator* panel = Open<OnlineRewardPanelMediator>(UIPanelType::OnlineRewardPanel);
        EXPECT_TRUE(panel && panel->IsVisible);
        return panel;
    }
    static void Hide() { MorvaneUI::UIManger::ClosePanel<OnlineRewardPanelMediator>(); }
    static void Refresh() { MorvaneEvent::EventKit::Publish(Brivo::UIMessage::RefreshOnlineRewardItem{}); }

    // The first card given another row; the panel's refresh draws it.
    OnlineRewardItemMediator* FirstCardWith(int receiveTime, const char* reward = "Coin", int num = 100) {
        // ASSERT macros cannot be used in a function that returns a value, so a missing card is
        // reported with ADD_FAILURE and a null that the caller must check.
        OnlineRewardPanelMediator* panel = Show();
        if (!panel || panel->Items().empty()) {
            ADD_FAILURE() << "no cards";
            return nullptr;
        }
        OnlineRewardItemMediator* card = panel->Items().front();
        // A local copy of the row: fields that are not set below, such as the icon, keep the
        // table's values, and the shared table is not changed for later tests.
        Morvane::Excel2Json::Export::TableOnlineReward row = card->Row();
        row.ReceiveTime = receiveTime;
        row.Reward = reward;
        row.Num = num;
        // Index 0 ties the card to the first claim counter in the archive, the one the tests read
        // with OnlineRewardReceivedTimes(0).
        card->Init(row, 0);
        return card;
    }
    // The drawn buttons agree with the state, and exactly one shows.
    static Type Drawn(const OnlineRewardItemMediator& card) {
        const MorvaneUIExport::OnlineRewardItem& v = *card.View();
        const bool free = Active(v.BtnClaim), video = Active(v.BtnVideoClaim), unable = Active(v.BtnCanNotClaim);
        // The bools add up as integers, so two visible buttons give 2 and none gives 0. The second
        // case matters because the line below would otherwise take a card without buttons for an
        // unable one.
        EXPECT_EQ(free + video + unable, 1) << "one button at a time";
        const Type drawn = free ? Type::Free : video ? Type::Video : Type::Unable;
        EXPECT_STREQ(Name(drawn), Name(card.GetReceiveType()));
        return drawn;
    }
    static std::string Countdown(const OnlineRewardItemMediator& card) { return card.View()->TxtCountdown->text(); }
    // The text around the clock comes from the mediator's own constants, so a change of wording
    // there does not break these tests; only the minutes and seconds are fixed here.
    static std::string Clock(const char* minutesSeconds) {
        return std::string(OnlineRewardItemMediator::kCountdownPrefix) + minutesSeconds + OnlineRewardItemMediator::kCountdownSuffix;
    }
};

TEST_F(OnlineRewardPanelTest, OneCardPerRowWithItsAmount) {
    OnlineRewardPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().onlineReward.Data;
    const std::vector<OnlineRewardItemMediator*> cards = panel->Items();
    // Must stop the test on a mismatch, since the loop indexes rows by the card's position.
    ASSERT_EQ(cards.size(), rows.size());
    RunFrames(5);  // the icons' group loads
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        EXPECT_EQ(cards[i]->ItemIndex(), static_cast<int>(i));
        EXPECT_EQ(cards[i]->View()->TxtRewardNum->text(), std::to_string(rows[i].Num));
        EXPECT_STREQ(Name(Drawn(*cards[i])), "unable") << "no card of the table is due at start";
        EXPECT_FALSE(cards[i]->View()->ImgRewardIcon->sprite().key.empty()) << "the icon " << rows[i].Icon;
    }
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OnlineRewardPanelTest, TheStateAndCountdownFollowTodaysOnlineTime) {
    struct Case {
        int receiveTime;
        float online;
        Type type;
        const char* clock;
    };
    // The clock is the wait less the online time, in whole seconds: 600 - 90 = 510 s reads 08:30.
    // At 59.5 of 60 s the remaining half second is cut to 00:00 but the card still waits, while
    // exactly 60 s is enough. With 1000 s against 300 the difference is negative and the clock
    // stays at 00:00.
    const Case cases[] = {
        {0, 0.0f, Type::Free, "00:00"},
        {600, 90.0f, Type::Unable, "08:30"},
        {4000, 0.0f, Type::Unable, "06:40"},  // 66:40: the hour is dropped
        {60, 59.5f, Type::Unable, "00:00"},   // half a second short still waits
        {60, 60.0f, Type::Free, "00:00"},
        {300, 1000.0f, Type::Free, "00:00"},
    };
    OnlineRewardItemMediator* card = FirstCardWith(0);
    ASSERT_NE(card, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.receiveTime) + " s with " + std::to_string(c.online) + " s online");
        Morvane::Excel2Json::Export::TableOnlineReward row = card->Row();
        row.ReceiveTime = c.receiveTime;
        card->Init(row, 0);
        SetOnlineSeconds(c.online);
        Refresh();
        EXPECT_STREQ(Name(Drawn(*card)), Name(c.type));
        EXPECT_EQ(Countdown(*card), Clock(c.clock));
    }
}

TEST_F(OnlineRewardPanelTest, AFreeClaimThenAVideoClaimThenNoMore) {
    OnlineRewardItemMediator* card = FirstCardWith(0, "Coin", 100);
    ASSERT_NE(card, nullptr);
    Refresh();
    const int coins = ArchiveKit::Coin();
    ASSERT_STREQ(Name(Drawn(*card)), "free");

    Press(card->View()->BtnClaim.Get());
    EXPECT_EQ(ArchiveKit::Coin(), coins + 100);
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 1);
    EXPECT_EQ(Stored()["onlineReward"]["recivedTimesArray"][0], 1) << "the claim is saved";
    EXPECT_STREQ(Name(Drawn(*card)), "video");
    // Calls the handler directly because the free button is no longer drawn: the handler has to
    // refuse by itself, not rely on a hidden button.
    card->OnBtnClaim();
    EXPECT_EQ(ArchiveKit::Coin(), coins + 100) << "a second free press pays nothing";

    Press(card->View()->BtnVideoClaim.Get());
    EXPECT_EQ(Channel().Count("ShowVideo OnlineRewardPanel"), 1);
    EXPECT_EQ(ArchiveKit::Coin(), coins + 100) << "nothing before the video reports success";
    Channel().videoSuccess();
    EXPECT_EQ(ArchiveKit::Coin(), coins + 200);
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 2);
    EXPECT_STREQ(Name(Drawn(*card)), "unable");

    // With the count at 2 both handlers must do nothing. The count picks the state of a due card:
    // 0 is free, 1 is video, 2 is unable.
    card->OnBtnVideoClaim();
    card->OnBtnClaim();
    EXPECT_EQ(Channel().Count("ShowVideo OnlineRewardPanel"), 1) << "no further video is offered";
    EXPECT_EQ(ArchiveKit::Coin(), coins + 200);
}

TEST_F(OnlineRewardPanelTest, AVideoThatFailsPaysNothingAndLeavesTheVideoClaim) {
    OnlineRewardItemMediator* card = FirstCardWith(0, "Diamond", 5);
    ASSERT_NE(card, nullptr);
    Refresh();
    card->OnBtnClaim();
    // Taken after the free claim, so the comparisons below see only what the video pays.
    const int diamonds = ArchiveKit::Diamond();
    card->OnBtnVideoClaim();
    ASSERT_TRUE(Channel().videoFail);
    Channel().videoFail();
    EXPECT_EQ(ArchiveKit::Diamond(), diamonds);
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 1);
    EXPECT_STREQ(Name(Drawn(*card)), "video");

    // The failure must also release the card for another video; if it still counted as waiting,
    // this press would show none and the payment would not come.
    card->OnBtnVideoClaim();
    Channel().videoSuccess();
    EXPECT_EQ(ArchiveKit::Diamond(), diamonds + 5) << "a later video still pays";
}

// Presses of the video claim while its video plays show no second video; a channel that reports
// one video's success twice pays once. Without a video on offer a press only tells the player, and
// a later press still shows one.
TEST_F(OnlineRewardPanelTest, TheVideoClaimPaysOnceHoweverOftenItIsPressed) {
    OnlineRewardItemMediator* card = FirstCardWith(0, "Coin", 100);
    ASSERT_NE(card, nullptr);
    Refresh();
    card->OnBtnClaim();
    const int coins = ArchiveKit::Coin();
    // A press with no video on offer must not leave the card waiting for a result, or the presses
    // after hasVideo is set again would show nothing.
    Channel().hasVideo = false;
    card->OnBtnVideoClaim();
    EXPECT_EQ(Channel().Count("ShowVideo OnlineRewardPanel"), 0);
    Channel().hasVideo = true;

    Press(card->View()->BtnVideoClaim.Get());
    Press(card->View()->BtnVideoClaim.Get());
    card->OnBtnVideoClaim();
    EXPECT_EQ(Channel().Count("ShowVideo OnlineRewardPanel"), 1) << "one video while the first plays";
    // A copy of the callback, so that it can be called twice whatever the channel does with its
    // own after the first success.
    const auto success = Channel().videoSuccess;
    ASSERT_TRUE(success);
    success();
    success();
    // One free and one video claim make a count of 2. Paying for the repeated success as well
    // would give coins + 200 and a count of 3.
    EXPECT_EQ(ArchiveKit::Coin(), coins + 100);
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 2);
    EXPECT_EQ(Stored()["onlineReward"]["recivedTimesArray"][0], 2);
    EXPECT_STREQ(Name(Drawn(*card)), "unable");
}

TEST_F(OnlineRewardPanelTest, AnUnknownRewardTypePaysAndCountsNothing) {
    // With a wait of 0 s the card is due and drawn as free, so the reward type alone is what stops
    // the claim.
    OnlineRewardItemMediator* card = FirstCardWith(0, "Gem", 100);
    ASSERT_NE(card, nullptr);
    Refresh();
    const int coins = ArchiveKit::Coin(), diamonds = ArchiveKit::Diamond();
    card->OnBtnClaim();
    EXPECT_EQ(ArchiveKit::Coin(), coins);
    EXPECT_EQ(ArchiveKit::Diamond(), diamonds);
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 0);
    EXPECT_STREQ(Name(Drawn(*card)), "free");
}

TEST_F(OnlineRewardPanelTest, TheCountdownTicksEachSecondAndTheCardBecomesFreeWhenItEnds) {
    OnlineRewardItemMediator* card = FirstCardWith(60);
    ASSERT_NE(card, nullptr);
    // 60 - 56.5 leaves 3.5 s, shown as 00:03. The half second keeps the readings away from a
    // whole-second edge: 55 frames of 0.02 s later about 2.4 s remain, shown as 00:02.
    SetOnlineSeconds(56.5f);  // the online time goes on with the frames
    Refresh();
    EXPECT_EQ(Countdown(*card), Clock("00:03"));
    EXPECT_STREQ(Name(Drawn(*card)), "unable");
    RunFrames(55);  // past the first whole second
    EXPECT_EQ(Countdown(*card), Clock("00:02"));
    EXPECT_FALSE(card->IsTimeOver());
    // Another 4 s brings the online time to about 61.6 s, past the 60 s wait. No refresh is
    // published here, so the card has to redraw by itself.
    RunFrames(200);  // past the second in which the time is reached
    EXPECT_EQ(Countdown(*card), Clock("00:00"));
    EXPECT_TRUE(card->IsTimeOver());
    EXPECT_STREQ(Name(Drawn(*card)), "free") << "the card redraws when its time is reached";

    // Once over, the countdown stays as it is until the panel refreshes.
    card->View()->TxtCountdown->setText("kept");
    // Two seconds of frames, enough for a countdown that still ticked to overwrite the marker
    // text.
    RunFrames(100);
    EXPECT_EQ(Countdown(*card), "kept");
}

TEST_F(OnlineRewardPanelTest, TheShowAfterMidnightStartsANewDayOfClaims) {
    OnlineRewardItemMediator* card = FirstCardWith(0);
    ASSERT_NE(card, nullptr);
    Refresh();
    card->OnBtnClaim();
    // A large value, so that the check for less than 60 s after the day change can only pass if
    // the online time was really reset.
    SetOnlineSeconds(5000.0f);
    Hide();
    Show();
    EXPECT_STREQ(Name(Drawn(*card)), "video") << "the same day keeps the claims";

    Hide();
    // The day changes while the panel is closed, so it is the next show that has to notice it. The
    // card pointer is used across both shows, which relies on the panel keeping its cards when it
    // closes.
    NextDay();
    Show();
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(0), 0);
    EXPECT_LT(ArchiveKit::OnlineTime(), 60.0f) << "the new day's online time starts again";
    // Free again because the claim count is back at 0 and the card still has its row with a wait
    // of 0 s, which is due however short the new day's online time is.
    EXPECT_STREQ(Name(Drawn(*card)), "free");
}

}  // namespace
