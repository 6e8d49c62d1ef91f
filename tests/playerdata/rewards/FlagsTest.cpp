#include "app/root/Main.h"
#include "runmodes/TutorialSystem.h"
#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Flags = RewardsFixture;

TEST_F(Flags, SettingsReadAsTheNegationOfTheirMutedFlags) {
    struct Case {
        const char* name;
        IntValueFlag flag;
        bool (Brivo::DataHandler::*get)() const;
        void (Brivo::DataHandler::*set)(bool);
    };
    const Case cases[] = {
        {"music", IntValueFlag::MusicMuted, &Brivo::DataHandler::isMusicEnabled, &Brivo::DataHandler::isMusicEnabled},
        {"sounds", IntValueFlag::SoundsMuted, &Brivo::DataHandler::isEffectSoundsEnabled,
         &Brivo::DataHandler::isEffectSoundsEnabled},
        {"notifications", IntValueFlag::NotificationsDisabled, &Brivo::DataHandler::IsNotificationsEnabled,
         &Brivo::DataHandler::IsNotificationsEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((handler->*c.get)()) << "a fresh save has everything on";
        (handler->*c.set)(false);
        EXPECT_TRUE(data->getIntFlag(c.flag));
        EXPECT_FALSE((handler->*c.get)());
        (handler->*c.set)(true);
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
