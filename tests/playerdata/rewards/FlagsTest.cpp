/*
 * Checks the yes-or-no state kept as flags in the save: sound and notification settings, the first
 * collision, and which tutorials are done. Calls go through the handler, and the result is read
 * either from the raw flag or from the host's counters of requested tutorials. Some calls that
 * look like questions also act, by setting a flag or asking for a tutorial, so the number and
 * order of calls matter.
 */
#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Flags = RewardsFixture;

TEST_F(Flags, SettingsReadAsTheNegationOfTheirMutedFlags) {
    using Handler = Brivo::DataHandler;
    struct Case {
        const char* name;
        IntValueFlag flag;
        // Getter and setter share one name and differ only in their parameters. Lambdas without
        // captures pick the right overload and still convert to plain function pointers.
        bool (*get)(const Handler&);
        void (*set)(Handler&, bool);
    };
    const Case cases[] = {
        {"music", IntValueFlag::MusicMuted, [](const Handler& h) { return h.isMusicEnabled(); },
         [](Handler& h, bool on) { h.isMusicEnabled(on); }},
        {"sounds", IntValueFlag::SoundsMuted, [](const Handler& h) { return h.isEffectSoundsEnabled(); },
         [](Handler& h, bool on) { h.isEffectSoundsEnabled(on); }},
        {"notifications", IntValueFlag::NotificationsDisabled,
         [](const Handler& h) { return h.IsNotificationsEnabled(); },
         [](Handler& h, bool on) { h.IsNotificationsEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.get(*handler)) << "a fresh save has everything on";
        // Switching a setting off sets its flag. A cleared flag thus means on, which is why a
        // fresh save starts with everything enabled.
        c.set(*handler, false);
        EXPECT_TRUE(data->getIntFlag(c.flag));
        EXPECT_FALSE(c.get(*handler));
        c.set(*handler, true);
        EXPECT_FALSE(data->getIntFlag(c.flag));
    }
}

// The question itself sets the flag, so only the first call gets true. A caller that needs the
// answer twice has to keep it.
TEST_F(Flags, FirstCollisionIsReportedOncePerSave) {
    EXPECT_TRUE(handler->CheckIfFirstCollision());
    EXPECT_FALSE(handler->CheckIfFirstCollision());
    EXPECT_FALSE(handler->CheckIfFirstCollision());
    EXPECT_TRUE(data->getIntFlag(IntValueFlag::FirstCollisionDone));
}

// The root keeps one tutorial however often it is asked for (tests/app/root).
TEST_F(Flags, TheTutorialIsAskedForOnlyWhileNotDone) {
    const auto& notices = game->host.notices;
    data->setIntFlag(IntValueFlag::TutorialDone, true);
    EXPECT_TRUE(handler->CheckTutorial());
    EXPECT_EQ(notices.tutorialsAdded, 0);

    data->setIntFlag(IntValueFlag::TutorialDone, false);
    // False means the tutorial is still to be done, and the same call requests it. The handler
    // does not remember having asked, so a second call raises the counter to 2.
    EXPECT_FALSE(handler->CheckTutorial());
    EXPECT_EQ(notices.tutorialsAdded, 1);
    EXPECT_FALSE(handler->CheckTutorial());
    EXPECT_EQ(notices.tutorialsAdded, 2);
    EXPECT_EQ(notices.glideTutorialsStarted, 0);
}

TEST_F(Flags, GlideAndStuntLessonsKeepTheirOwnFlags) {
    // With the main tutorial marked done, the outcome below depends on the glide flag alone.
    data->setIntFlag(IntValueFlag::TutorialDone, true);
    data->setIntFlag(IntValueFlag::GlideTutorialDone, true);
    handler->CheckGlideTutorial();
    EXPECT_EQ(game->host.notices.glideTutorialsStarted, 0) << "a finished glide lesson needs no tutorial";
    // Takes the new value and so can also reopen a finished lesson; the next check then starts it.
    handler->GlideTutorialDone(false);
    handler->CheckGlideTutorial();
    EXPECT_EQ(game->host.notices.glideTutorialsStarted, 1);

    EXPECT_FALSE(handler->IsStuntTutorialDone());
    handler->SetStuntTutorialDone(true);
    EXPECT_TRUE(data->getIntFlag(IntValueFlag::StuntTutorialDone));
}

}  // namespace
}  // namespace rewards_test
