#include "app/root/Main.h"
#include "runmodes/TutorialSystem.h"
#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Flags = RewardsFixture;

TEST_F(Flags, SettingsReadAsTheNegationOfTheirMutedFlags) {
    using Handler = Brivo::DataHandler;
    struct Case {
        const char* name;
        IntValueFlag flag;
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
        c.set(*handler, false);
        EXPECT_TRUE(data->getIntFlag(c.flag));
        EXPECT_FALSE(c.get(*handler));
        c.set(*handler, true);
        EXPECT_FALSE(data->getIntFlag(c.flag));
    }
}

TEST_F(Flags, FirstCollisionIsReportedOncePerSave) {
    EXPECT_TRUE(handler->CheckIfFirstCollision());
    EXPECT_FALSE(handler->CheckIfFirstCollision());
    EXPECT_FALSE(handler->CheckIfFirstCollision());
    EXPECT_TRUE(data->getIntFlag(IntValueFlag::FirstCollisionDone));
}

TEST_F(Flags, TutorialIsAddedToTheRootOnlyWhileNotDone) {
    ASSERT_EQ(Brivo::TutorialSystem::Instance(), nullptr);
    data->setIntFlag(IntValueFlag::TutorialDone, true);
    EXPECT_TRUE(handler->CheckTutorial());
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), nullptr);

    data->setIntFlag(IntValueFlag::TutorialDone, false);
    EXPECT_FALSE(handler->CheckTutorial());
    Brivo::TutorialSystem* tutorial = Brivo::TutorialSystem::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->gameObject(), game->main->gameObject());
    EXPECT_FALSE(handler->CheckTutorial());
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), tutorial) << "one tutorial only";
    EXPECT_EQ(game->main->gameObject()->GetComponents<Brivo::TutorialSystem>().size(), 1u);
}

TEST_F(Flags, GlideAndStuntLessonsKeepTheirOwnFlags) {
    data->setIntFlag(IntValueFlag::TutorialDone, true);
    data->setIntFlag(IntValueFlag::GlideTutorialDone, true);
    handler->CheckGlideTutorial();
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), nullptr) << "a finished glide lesson needs no tutorial";
    handler->GlideTutorialDone(false);
    handler->CheckGlideTutorial();
    EXPECT_NE(Brivo::TutorialSystem::Instance(), nullptr);

    EXPECT_FALSE(handler->IsStuntTutorialDone());
    handler->SetStuntTutorialDone(true);
    EXPECT_TRUE(data->getIntFlag(IntValueFlag::StuntTutorialDone));
}

}  // namespace
}  // namespace rewards_test
