// The seven-day sign-in on its real templates over a clock the test moves: one card claimable per
// day, in order, each paid once; the sequence ends after the seventh card; every claim redraws
// every card; a row of an unknown reward type still uses up its day.
#include <string>
#include <vector>

#include "DailyPanelKit.h"

#include "engine/scene/Transform.h"
#include "framework/tables/AllTables.h"
#include "framework/tables/TableHelper.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/SignInBigItemMediator.h"
#include "meta/panels/SignInItemMediator.h"
#include "meta/panels/SignInPanelMediator.h"
#include "meta/views/SignInItem.h"
#include "meta/views/SignInPanel.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::ArchiveKit;
using Brivo::SignInItemMediator;
using Brivo::SignInPanelMediator;
using Brivo::UIPanelType;

// Drawn reduces the active flags of a card's scene objects to one of these states, and ExpectCards
// works out the state it wants from the number of claims.
enum class Card { Claimed, Claimable, Waiting };

// Comparing the states as text makes a failed check print words instead of enum numbers.
const char* Name(Card c) { return c == Card::Claimed ? "claimed" : c == Card::Claimable ? "claimable" : "waiting"; }

class SignInPanelTest : public dailykit::DailyPanelTest {
protected:
    // The checks here don't stop a test, so the pointer can still come back null and callers
    // assert it themselves. Later shows ignore the result and go on using the first pointer, which
    // relies on a close hiding the same mediator instead of destroying it.
    SignInPanelMediator* Show() {
        SignInPanelMediator* panel = Open<SignInPanelMediator>(UIPanelType::SignInPanel);
        EXPECT_TRUE(panel && panel->IsVisible);
        return panel;
    }
    static void Hide() { MorvaneUI::UIManger::ClosePanel<SignInPanelMediator>(); }

    // What a card shows, checked against itself: a card is exactly one of the three.
    static Card Drawn(const SignInItemMediator& item) {
        // The view is dereferenced without a check, so the panel must have been shown before a
        // card is read.
        const MorvaneUIExport::SignInItem& v = *item.View();
        const bool claimable = Active(v.ImgCanReceive) && Active(v.BgCanReceive);
        const bool claimed = Active(v.BgMask) && Active(v.ImgReceived);
        EXPECT_EQ(Active(v.ImgCanReceive), Active(v.BgCanReceive)) << "day " << item.DayIndex() + 1;
        EXPECT_EQ(Active(v.BgMask), Active(v.ImgReceived)) << "day " << item.DayIndex() + 1;
        // A waiting card keeps its button active just like a claimable one. The button therefore
        // says nothing about whether a press will pay, and the tests press waiting cards to show
        // that it doesn't.
        EXPECT_NE(claimed, Active(v.BtnReceive)) << "day " << item.DayIndex() + 1 << ": a claimed card has no button";
        EXPECT_EQ(claimable, item.GetReceiveState()) << "day " << item.DayIndex() + 1;
        return claimed ? Card::Claimed : claimable ? Card::Claimable : Card::Waiting;
    }
    // The cards in order: `claimed` claimed, then the next one claimable or waiting, then waiting.
    static void ExpectCards(const SignInPanelMediator& panel, int claimed, bool nextClaimable) {
        // A failed ASSERT in this helper leaves the helper, not the test that called it.
        const std::vector<SignInItemMediator*> items = panel.Items();
        ASSERT_EQ(items.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            // With two cards claimed and the next one claimable, indices 0 and 1 want claimed, 2
            // wants claimable and 3 to 6 want waiting. With seven claimed no index equals the
            // count, so the flag has no effect.
            const Card want = i < claimed ? Card::Claimed : i == claimed && nextClaimable ? Card::Claimable : Card::Waiting;
            EXPECT_STREQ(Name(Drawn(*items[i])), Name(want)) << "day " << i + 1;
        }
    }
    // Days count from 1 and the items from 0. A day outside the seven makes at() throw instead of
    // reading past the end.
    static void Claim(const SignInPanelMediator& panel, int day) { Press(panel.Items().at(day - 1)->View()->BtnReceive.Get()); }
};

TEST_F(SignInPanelTest, SevenDaysClaimOneCardEachInOrderThenNothingIsClaimableOnAnyLaterDay) {
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().single.Data;
    ASSERT_EQ(rows.size(), 7u);
    SignInPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr) << (errors.empty() ? "" : errors.front());
    {
        SCOPED_TRACE("a fresh archive");
        ExpectCards(*panel, 0, true);
    }
    // These totals start at the archive's balance and grow by the table's amounts, so the checks
    // hold whatever a fresh archive starts with.
    int coins = ArchiveKit::Coin();
    int diamonds = ArchiveKit::Diamond();
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        Claim(*panel, day);
        // A reward other than Coin is added to the expected diamonds, so this sum fits a table
        // holding just Coin and Diamond rows.
        const auto& row = rows[static_cast<std::size_t>(day - 1)];
        (row.Reward == "Coin" ? coins : diamonds) += row.Num;
        EXPECT_EQ(ArchiveKit::Coin(), coins);
        EXPECT_EQ(ArchiveKit::Diamond(), diamonds);
        EXPECT_EQ(ArchiveKit::GetSignInDay(), day);
        // The clock has not moved since the claim, so the next card is still waiting.
        ExpectCards(*panel, day, false);

        // The next card waits for the next day: pressing it, or the claimed one, pays nothing.
        if (day < 7) Claim(*panel, day + 1);
        Claim(*panel, day);
        EXPECT_EQ(ArchiveKit::Coin(), coins);
        EXPECT_EQ(ArchiveKit::Diamond(), diamonds);
        EXPECT_EQ(ArchiveKit::GetSignInDay(), day);
        // Closing and reopening on the same day must not make the next card claimable.
        Hide();
        Show();
        ExpectCards(*panel, day, false);

        Hide();
        // The day changes while the panel is closed, so the cards must pick up the new day when
        // they are shown again. After the seventh claim the new day offers nothing.
        NextDay();
        Show();
        ExpectCards(*panel, day, day < 7);
    }
    EXPECT_EQ(Stored()["SignInDay"], 7) << "each claim is saved";
    // The clock is not set back between rounds, so the gaps add up to 1, 3 and 33 days beyond the
    // day on which the loop above ended.
    for (int later : {1, 2, 30}) {
        SCOPED_TRACE("after the seventh claim, " + std::to_string(later) + " more days");
        Hide();
        for (int i = 0; i < later; ++i) NextDay();
        Show();
        ExpectCards(*panel, 7, false);
        // Pressing all seven cards, not just the last, shows that the sequence does not start over
        // at the first card.
        for (int day = 1; day <= 7; ++day) Claim(*panel, day);
        EXPECT_EQ(ArchiveKit::GetSignInDay(), 7);
        EXPECT_EQ(ArchiveKit::Coin(), coins);
        EXPECT_EQ(ArchiveKit::Diamond(), diamonds);
    }
}

TEST_F(SignInPanelTest, TheSeventhCardIsTheBigOneAndEachCardSitsAtItsMark) {
    SignInPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    const std::vector<SignInItemMediator*> items = panel->Items();
    ASSERT_EQ(items.size(), 7u);
    engine::Transform* marks = panel->View()->ItemPositon->transform();
    RunFrames(5);  // the icons' group loads
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        // The cast succeeds just for the big card's mediator, so this fails both when the last
        // card is an ordinary one and when an earlier card is big.
        EXPECT_EQ(dynamic_cast<Brivo::SignInBigItemMediator*>(items[i]) != nullptr, i == 6);
        EXPECT_EQ(items[i]->gameObject()->name().find("SignInBigItem") != std::string::npos, i == 6)
            << "made from the big template: " << items[i]->gameObject()->name();
        EXPECT_EQ(items[i]->transform()->parent(), panel->View()->ItemContainer->transform());
        // Cards and marks hang under different parents, so the comparison uses position(), not the
        // local one.
        const glm::vec3 at = items[i]->transform()->position(), mark = marks->GetChild(i)->position();
        EXPECT_NEAR(at.x, mark.x, 1e-3f);
        EXPECT_NEAR(at.y, mark.y, 1e-3f);
        EXPECT_EQ(items[i]->View()->TxtDayNum->text(), std::to_string(i + 1));
        EXPECT_FALSE(items[i]->View()->ImgRewardIcon->sprite().key.empty()) << "the icon " << items[i]->Row().Icon;
    }
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Hide();
    Show();
    // Equal vectors of pointers mean the same card objects in the same order.
    EXPECT_EQ(panel->Items(), items) << "a later show redraws the cards it made, it makes no new ones";
}

TEST_F(SignInPanelTest, OneClaimPublishesOneRefreshThatRedrawsEveryCard) {
    SignInPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Every card drawn wrongly on purpose: only a redraw of each card puts it right.
    for (SignInItemMediator* item : panel->Items()) {
        // In a fresh archive no card is claimed, so this look is false for all seven. After the
        // claim it is right for the first card alone, and the other six must lose the mask and get
        // their button back.
        item->View()->BgMask->SetActive(true);
        item->View()->ImgReceived->SetActive(true);
        item->View()->BtnReceive->gameObject()->SetActive(false);
    }
    // The counter has to exist before the claim, or it would miss the message.
    metatest::Counter<Brivo::UIMessage::RefreshSignInItem> refreshes;
    Claim(*panel, 1);
    EXPECT_EQ(refreshes.count, 1);
    ExpectCards(*panel, 1, false);
}

TEST_F(SignInPanelTest, EachRewardTypePaysItsCurrencyAndAnUnknownOneStillUsesUpTheDay) {
    // The amounts are gains over the balance read just before the claim, so the cases don't depend
    // on each other's payouts.
    struct Case {
        const char* reward;
        int coins;
        int diamonds;
    };
    const Case cases[] = {{"Coin", 40, 0}, {"Diamond", 0, 40}, {"Gem", 0, 0}, {"", 0, 0}};
    SignInPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    SignInItemMediator* first = panel->Items().at(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("reward \"") + c.reward + "\"");
        // Each case uses up the day. Without this reset the first card would count as claimed from
        // the second case on and would pay nothing.
        ArchiveKit::Database()->SignInDay = 0;
        ArchiveKit::Database()->HasSignInToday = false;
        // This is a copy, so changing the reward leaves the shared table as it was for other
        // tests.
        Morvane::Excel2Json::Export::TableSingle row = first->Row();
        row.Reward = c.reward;
        row.Num = 40;
        // Index 0 matches the sign-in day set back to 0 above, which makes this card the next in
        // order.
        first->Init(row, 0);
        const int coins = ArchiveKit::Coin(), diamonds = ArchiveKit::Diamond();
        // The claim is called directly here, without going through the button.
        first->SignIn();
        EXPECT_EQ(ArchiveKit::Coin(), coins + c.coins);
        EXPECT_EQ(ArchiveKit::Diamond(), diamonds + c.diamonds);
        EXPECT_EQ(ArchiveKit::GetSignInDay(), 1) << "the day is used up whatever the reward";
        EXPECT_TRUE(ArchiveKit::hasSignIn());
        EXPECT_EQ(Stored()["SignInDay"], 1);
    }
}

}  // namespace
