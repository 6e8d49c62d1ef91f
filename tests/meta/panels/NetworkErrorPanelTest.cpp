// The network error notice on its real template: a retry without Wi-Fi opens the Wi-Fi settings
// and holds the button; a return to the app checks again one second later (a newer return replaces
// a pending check); closing cancels a pending check and reports the close once.
#include <string>

#include "DailyPanelKit.h"

#include "engine/loop/Loop.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/panels/NetworkErrorPanelMediator.h"
#include "meta/views/NetworkErrorPanel.h"
#include "ui/widgets/ButtonScale.h"

namespace {

using Brivo::NetworkErrorPanelMediator;
using Brivo::UIPanelType;
using engine::NetworkReachability;

// Drives the network error panel with real button presses, a set reachability and app focus
// notices, then reads the state back from the drawn canvas groups. Show opens the panel with
// counters as its callbacks, Failed and RetryUsable sample it, and Seconds runs enough frames for
// the delayed check to fall due. Reachability is global state in AppInfo, so SetUp puts it back to
// carrier data before each test and Connect changes it from there. The delayed check follows a
// return of focus, so the tests notify focus before they let time pass.
class NetworkErrorPanelTest : public dailykit::DailyPanelTest {
protected:
    void SetUp() override {
        DailyPanelTest::SetUp();
        engine::AppInfo::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // The callbacks capture the fixture, so a close by any route lands in the same counters. The
    // check is an EXPECT because this function returns a value; callers stop on null with
    // ASSERT_NE. Tests go on reading the returned pointer after a close, so they rely on the panel
    // object outliving it.
    NetworkErrorPanelMediator* Show() {
        NetworkErrorPanelMediator::OpenData callbacks;
        callbacks.OnClickClose = [this] { ++clickClose; };
        callbacks.OnCloseDone = [this] { ++closeDone; };
        NetworkErrorPanelMediator* panel = Open<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, callbacks);
        EXPECT_TRUE(panel && panel->IsVisible && panel->View());
        return panel;
    }
    static void Connect(bool wifi) {
        engine::AppInfo::SetInternetReachability(wifi ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // A missing group is neither shown nor hidden. A lost template node therefore makes both flags
    // in Failed false, which its EXPECT_NE reports, instead of passing as hidden.
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
        const engine::CanvasGroup* g = group.Get();
        return g && g->alpha() == 1.0f && g->blocksRaycasts() && g->interactable();
    }
    static bool Hidden(const engine::Ref<engine::CanvasGroup>& group) {
        const engine::CanvasGroup* g = group.Get();
        return g && g->alpha() == 0.0f && !g->blocksRaycasts() && !g->interactable();
    }
    // The failed state (retry offered) or the restored one (continue offered), and nothing between.
    static bool Failed(const NetworkErrorPanelMediator& panel) {
        const MorvaneUIExport::NetworkErrorPanel& v = *panel.View();
        // All four groups must agree. If ImgFailed were hidden while the retry was still shown,
        // both flags would be false and the expectation below would fail, so a half-switched panel
        // is caught on every call.
        const bool failed = Shown(v.ImgFailed) && Shown(v.BtnRetryCanvasGroup) && Hidden(v.ImgSucceed) && Hidden(v.BtnCloseCanvasGroup);
        const bool restored = Hidden(v.ImgFailed) && Hidden(v.BtnRetryCanvasGroup) && Shown(v.ImgSucceed) && Shown(v.BtnCloseCanvasGroup);
        EXPECT_NE(failed, restored) << "exactly one of the two states";
        return failed;
    }
    // This flag is separate from the canvas group's: after a retry without Wi-Fi the group still
    // counts as shown, so Failed holds, while the button itself refuses presses.
    static bool RetryUsable(const NetworkErrorPanelMediator& panel) { return panel.View()->BtnRetryButtonScale->interactable(); }
    static void Retry(const NetworkErrorPanelMediator& panel) { Press(panel.View()->BtnRetryButtonScale.Get()); }
    // Counts on frames of 0.02 s: 1.1 s gives 55 frames and 0.9 s gives 45. Adding 0.5 before the
    // cast rounds to the nearest frame, so a float quotient just under 55 does not lose one.
    static void Seconds(float s) { RunFrames(static_cast<int>(s / 0.02f + 0.5f)); }

    int clickClose = 0;
    int closeDone = 0;
};

TEST_F(NetworkErrorPanelTest, ARetryWithoutWifiOpensTheWifiSettingsAndHoldsTheRetryButton) {
    for (NetworkReachability none : {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::NotReachable}) {
        SCOPED_TRACE(static_cast<int>(none));
        engine::AppInfo::SetInternetReachability(none);
        // Each pass expects exactly one OpenWifiSettings, so the first pass's call must not be
        // counted in the second.
        Channel().calls.clear();
        NetworkErrorPanelMediator* panel = Show();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Failed(*panel));
        EXPECT_TRUE(RetryUsable(*panel));
        Retry(*panel);
        EXPECT_EQ(Channel().Count("OpenWifiSettings"), 1);
        EXPECT_TRUE(panel->IsVisible) << "the panel stays open";
        EXPECT_TRUE(Failed(*panel));
        EXPECT_FALSE(RetryUsable(*panel));
        MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
        EXPECT_TRUE(RetryUsable(*panel)) << "the next open starts with a usable retry";
    }
    EXPECT_EQ(clickClose, 0) << "the panel keeps the click-close callback and never calls it";
}

TEST_F(NetworkErrorPanelTest, BackInTheAppTheConnectionIsCheckedOneSecondLater) {
    NetworkErrorPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    Retry(*panel);
    {
        SCOPED_TRACE("still without Wi-Fi: the retry is offered again");
        engine::Loop::NotifyFocus(false);
        engine::Loop::NotifyFocus(true);
        EXPECT_TRUE(panel->HasPendingCheck());
        Seconds(1.1f);
        EXPECT_FALSE(panel->HasPendingCheck());
        EXPECT_TRUE(Failed(*panel));
        EXPECT_TRUE(RetryUsable(*panel));
    }
    {
        SCOPED_TRACE("with Wi-Fi: the restored state, whose button closes the panel");
        Retry(*panel);
        Connect(true);
        engine::Loop::NotifyFocus(true);
        // 45 frames after the return the check is still waiting although Wi-Fi is already there;
        // the next 0.2 s carries the time to 1.1 s, past the due moment.
        Seconds(0.9f);
        EXPECT_TRUE(Failed(*panel)) << "not before the second is over";
        Seconds(0.2f);
        EXPECT_FALSE(Failed(*panel));
        Press(panel->View()->BtnCloseButtonScale.Get());
        EXPECT_FALSE(panel->IsVisible);
        EXPECT_EQ(closeDone, 1);
    }
}

TEST_F(NetworkErrorPanelTest, TwoReturnsWithinOneSecondScheduleOneCheck) {
    NetworkErrorPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    Retry(*panel);
    engine::Loop::NotifyFocus(true);
    Seconds(0.6f);
    // Wi-Fi comes back before the first check would be due at 1.0 s. Had that check survived, it
    // would have shown the restored state by 1.2 s; the second, started at 0.6 s, is due at 1.6 s
    // and is seen at 1.7 s.
    Connect(true);
    engine::Loop::NotifyFocus(true);
    Seconds(0.6f);
    EXPECT_TRUE(Failed(*panel)) << "the first check was replaced: nothing ran 1 s after the first return";
    EXPECT_FALSE(RetryUsable(*panel));
    EXPECT_TRUE(panel->HasPendingCheck());
    Seconds(0.5f);
    EXPECT_FALSE(Failed(*panel)) << "the second check ran 1 s after the second return";
}

TEST_F(NetworkErrorPanelTest, ClosingWhileACheckWaitsCancelsItAndReportsTheCloseOnce) {
    NetworkErrorPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    engine::Loop::NotifyFocus(true);
    // Gives a check that escaped the cancel something to show: it would find Wi-Fi and switch to
    // the restored state. Without this line the panel would look failed either way.
    Connect(true);
    MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
    EXPECT_EQ(closeDone, 1);
    EXPECT_FALSE(panel->HasPendingCheck());
    Seconds(2.0f);
    EXPECT_TRUE(Failed(*panel)) << "the cancelled check never ran";
    MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
    EXPECT_EQ(closeDone, 1) << "a closed panel does not close again";

    // A panel opened again without close callbacks reports nothing of the first opener.
    Open<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, NetworkErrorPanelMediator::OpenData{});
    MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
    EXPECT_EQ(closeDone, 1);
}

TEST_F(NetworkErrorPanelTest, ARetryWithWifiClosesThePanelAndReportsTheClose) {
    Connect(true);
    NetworkErrorPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Failed(*panel)) << "every show starts failed";
    // No focus notice is sent in this test, so the close comes from the retry press itself and not
    // from a delayed check.
    Retry(*panel);
    EXPECT_FALSE(panel->IsVisible);
    EXPECT_EQ(closeDone, 1);
    EXPECT_EQ(Channel().Count("OpenWifiSettings"), 0);
    EXPECT_EQ(clickClose, 0);
}

}  // namespace
