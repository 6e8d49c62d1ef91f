// The revive offer on its real template: the countdown ends the run when nobody answers; coins and
// a video continue it; whatever closes the panel cancels the countdown; and a video's reward counts
// once and only while its offer is open.
#include <string>

#include "RunPanelRig.h"
#include "engine/ui/Text.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/views/RevivePanel.h"
#include "tests/meta/MetaTestSupport.h"

namespace paneltest {
namespace {

using Brivo::ArchiveKit;
using Brivo::RevivePanelMediator;
using Brivo::UIPanelType;

// Plays the offer's possible answers against a still runner and reads the outcome from how often
// it recorded "continued" and "ended". Each test opens the panel through OpenOffer, which clears
// those records first, so the counts belong to one offer even inside a loop of cases. A test then
// presses a button, delivers the channel's stored callback or just lets frames pass. The looped
// tests run on beyond the countdown before their last checks, which catches a late second outcome
// and leaves the panel closed for the next case.
class RevivePanel : public RunPanelRig {
protected:
    RevivePanelMediator* OpenOffer() {
        runner->Clear();
        RevivePanelMediator* panel = Open<RevivePanelMediator>(UIPanelType::RevivePanel);
        EXPECT_TRUE(Visible<RevivePanelMediator>()) << log.All();
        return panel;
    }
    static bool IsOpen() { return Visible<RevivePanelMediator>(); }
    // The archive call takes a difference, not a total, so the wanted amount is turned into one.
    // With 1 coin left and 2 wanted it adds 1; with 1 left and 0 wanted it adds -1.
    void SetReviveCoins(int coins) { ArchiveKit::AddReviveCoin(coins - ArchiveKit::ReviveCoinNumber(), true); }
};

TEST_F(RevivePanel, UnansweredTheCountdownShowsTwoOneZeroThenEndsTheRunAndCloses) {
    RevivePanelMediator* panel = OpenOffer();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    // The digit shown next, and when it changed.
    std::vector<std::pair<int, float>> steps;
    const float start = engine::Time::time();
    // 99 is no digit's index, so the first pass records the value the panel opened with as
    // steps[0]. The three digits then follow as steps[1] to steps[3].
    int last = 99;
    // The 4 s limit ends the loop if the panel never closes; the checks below then fail instead of
    // the test hanging.
    while (IsOpen() && engine::Time::time() - start < 4.0f) {
        if (panel->IconIndex() != last) steps.emplace_back(last = panel->IconIndex(), engine::Time::time() - start);
        Frame();
    }
    const float ended = engine::Time::time() - start;
    // This has to abort the test, because the lines below index up to steps[3].
    ASSERT_EQ(steps.size(), 4u);
    const float want[] = {0.0f, 0.8f, 1.6f, 2.4f};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE("digit " + std::to_string(3 - i));
        // IconIndex names the digit to come, one below the one on display. While 2 shows it is 1,
        // while 1 shows it is 0, and while 0 shows it is -1.
        EXPECT_EQ(steps[i].first, 2 - i);
        // The first digit waits for its picture group to load; each later step is 0.8 s on.
        EXPECT_NEAR(steps[i].second - steps[1].second, want[i] - want[1], 0.05f);
    }
    EXPECT_LT(steps[1].second, 0.2f);
    // Three digits of 0.8 s each make the 2.4 s, so the 0 also stays for its full time before the
    // run ends.
    EXPECT_NEAR(ended - steps[1].second, 2.4f - 0.0f, 0.1f) << "the run ends 2.4 s after the first digit";
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(runner->Count("ended"), 1);
    EXPECT_EQ(runner->Count("continued"), 0);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(RevivePanel, TwoReviveCoinsContinueTheRunFewerDoNothing) {
    struct Case {
        int coins;
        bool revives;
        int coinsAfter;
    };
    // A revive costs two coins: 3 leaves 1 and 2 leaves 0. A single coin is not taken, so the
    // balance stays at 1.
    const Case cases[] = {{3, true, 1}, {2, true, 0}, {1, false, 1}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " revive coins");
        SetReviveCoins(c.coins);
        RevivePanelMediator* panel = OpenOffer();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        auto* coins = panel->View()->TxtReviveNum.Get();
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->text(), std::to_string(c.coins));
        // Ten frames are about 0.17 s, which puts the press well inside the countdown.
        Frames(10);
        Press(panel->View()->BtnContinueButtonScale.Get());
        EXPECT_EQ(ArchiveKit::ReviveCoinNumber(), c.coinsAfter);
        // No frame runs between the press and this check, so a revive has to close the panel
        // within the press itself.
        EXPECT_EQ(IsOpen(), !c.revives);
        EXPECT_EQ(runner->Count("continued"), c.revives ? 1 : 0);
        // Past the countdown: a revive is never ended afterwards; without one the run ends.
        Frames(3 * 60);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(runner->Count("ended"), c.revives ? 0 : 1);
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(RevivePanel, AVideoRewardRevivesOnceAndOnlyWhileItsOfferIsOpen) {
    struct Case {
        const char* name;
        float rewardAfter;  // seconds after the press
        int rewards;        // how often the channel reports it
        bool revives;
    };
    const Case cases[] = {
        {"rewarded during the countdown", 0.5f, 1, true},
        {"the reward reported twice", 0.5f, 2, true},
        {"rewarded after the countdown ended the run", 3.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RevivePanelMediator* panel = OpenOffer();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        Press(panel->View()->BtnReliveButtonScale.Get());
        ASSERT_FALSE(Channel().calls.empty());
        EXPECT_EQ(Channel().calls.back(), "ShowVideo RevivePanel");
        EXPECT_TRUE(IsOpen()) << "the offer waits for the video's answer";
        // At 60 frames a second 0.5 s is 30 frames, inside the countdown. 3.0 s is 180 frames,
        // past its 2.4 s and the short load before it, so the panel has already closed by itself
        // when the reward arrives.
        Frames(static_cast<int>(c.rewardAfter * 60));
        // The callback is copied out of the channel so that it can be called twice, or after the
        // offer has gone.
        Pellon::Action reward = Channel().videoSuccess;
        ASSERT_TRUE(reward);
        for (int i = 0; i < c.rewards; ++i) reward();
        Frames(4 * 60);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(runner->Count("continued"), c.revives ? 1 : 0);
        EXPECT_EQ(runner->Count("ended"), c.revives ? 0 : 1);
    }
}

TEST_F(RevivePanel, WithoutAVideoThePlayerIsToldAndTheCountdownGoesOn) {
    Channel().hasVideo = false;
    metatest::Counter<Brivo::PopUpToastMessage> toasts;
    RevivePanelMediator* panel = OpenOffer();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    Press(panel->View()->BtnReliveButtonScale.Get());
    EXPECT_EQ(toasts.count, 1);
    // SecondsUntil gives -1 when the panel is still open at the limit, so this one comparison
    // demands both that it closes and that the press did not cut the countdown short.
    EXPECT_GT(SecondsUntil([] { return !IsOpen(); }, 4.0f), 2.0f);
    EXPECT_EQ(runner->Count("ended"), 1);
}

TEST_F(RevivePanel, ClosingCancelsTheCountdownAndAReopenStartsItAgainAtTwo) {
    RevivePanelMediator* panel = OpenOffer();
    ASSERT_NE(panel, nullptr);
    Frames(60);
    // After 60 frames, 1 s, the 2 and the 1 have been shown and the 0 is due at about 1.6 s.
    EXPECT_EQ(panel->IconIndex(), 0) << "two digits shown";
    MorvaneUI::UIManger::ClosePanel<RevivePanelMediator>();
    Frames(3 * 60);
    EXPECT_EQ(runner->Count("ended"), 0) << "a closed panel never ends the run";

    // Opening clears the runner's records again. The checks below still read the first pointer, so
    // they rely on the reopened panel being the same object.
    OpenOffer();
    Frames(5);
    EXPECT_EQ(panel->IconIndex(), 1) << "the countdown starts again at 2";
    EXPECT_GT(SecondsUntil([] { return !IsOpen(); }, 4.0f), 2.0f);
    EXPECT_EQ(runner->Count("ended"), 1);
}

}  // namespace
}  // namespace paneltest
