// What the root does when the player's data asks for it: the tutorial on the root's object, the
// run's pick-up counters, the session's statistics, the meta archive of the same player, the
// meta game's role levels and the character the menu shows on arrival.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "engine/scene/SceneObject.h"
#include "framework/archive/Archive.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "level/LevelManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/archive/ArchiveVer1001.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/SessionStatistics.h"
#include "runmodes/TutorialSystem.h"
#include "tests/meta/MetaTestSupport.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/chars/CharacterCatalogue.h"
#include "tests/support/RootGame.h"

namespace {

using Brivo::AccessoryType;
using Brivo::Enums::Character;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using testing_support::RootGame;

// Each test gets its own game, with its database started in a new temporary folder, so player data
// set by one test does not reach the next.
class RootDataHost : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<RootGame>(folder.path());
        // A fatal failure here makes gtest skip the test body, so no test runs against a database
        // that did not start.
        ASSERT_TRUE(game->StartDatabase());
    }
    // Destroys the game while the folder and the log capture still exist. handler() and data()
    // dereference the game, so they are valid only between SetUp and this point.
    void TearDown() override { game.reset(); }
    Brivo::DataHandler& handler() { return *game->handler; }
    Brivo::UserData& data() { return game->data(); }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<RootGame> game;
};

TEST_F(RootDataHost, TheTutorialIsAddedToTheRootOnlyWhileNotDone) {
    ASSERT_EQ(Brivo::TutorialSystem::Instance(), nullptr);
    data().setIntFlag(IntValueFlag::TutorialDone, true);
    // True means the tutorial is done and nothing is added. False means it is unfinished, and the
    // first such call adds a TutorialSystem to the root's object.
    EXPECT_TRUE(handler().CheckTutorial());
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), nullptr);

    data().setIntFlag(IntValueFlag::TutorialDone, false);
    EXPECT_FALSE(handler().CheckTutorial());
    Brivo::TutorialSystem* tutorial = Brivo::TutorialSystem::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->gameObject(), game->main->gameObject());
    EXPECT_FALSE(handler().CheckTutorial());
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), tutorial) << "one tutorial only";
    // Instance() gives a single pointer even if a second component were added, so the components
    // are counted as well.
    EXPECT_EQ(game->main->gameObject()->GetComponents<Brivo::TutorialSystem>().size(), 1u);
}

TEST_F(RootDataHost, AnUnfinishedGlideLessonStartsTheTutorial) {
    // The main tutorial is marked done so that only the glide flag can be the reason a tutorial
    // appears.
    data().setIntFlag(IntValueFlag::TutorialDone, true);
    data().setIntFlag(IntValueFlag::GlideTutorialDone, true);
    handler().CheckGlideTutorial();
    EXPECT_EQ(Brivo::TutorialSystem::Instance(), nullptr) << "a finished glide lesson needs no tutorial";
    // Passing false clears the flag set above, so the same check now starts a tutorial.
    handler().GlideTutorialDone(false);
    handler().CheckGlideTutorial();
    EXPECT_NE(Brivo::TutorialSystem::Instance(), nullptr);
}

TEST_F(RootDataHost, ARunCountsPickUpsAndShowsTheCount) {
    std::vector<std::int32_t> coinMessages;
    std::vector<std::int32_t> fragmentMessages;
    // The handlers write to the two local vectors by reference, so the operation has to be
    // released before they go out of scope.
    MorvaneEvent::EventOperation listening = MorvaneEvent::EventKit::NewOperation(
        {MorvaneEvent::MakeProxy<Brivo::UIMessage::GameCoinChange>(
             [&](const Brivo::UIMessage::GameCoinChange& m) { coinMessages.push_back(m.CoinNum); }),
         MorvaneEvent::MakeProxy<Brivo::CurrentGameCharSkinFragment>(
             [&](const Brivo::CurrentGameCharSkinFragment& m) { fragmentMessages.push_back(m.curnetFragmentCount); })});
    handler().CoinsGiven(5, true);
    handler().CharSkinFragmentGiven(1);
    EXPECT_TRUE(coinMessages.empty());  // outside a run nothing is published
    EXPECT_TRUE(fragmentMessages.empty());
    // A LevelManager in the scene is what makes this a run; the calls made before it exists are
    // neither published nor added to its counters.
    auto* level = engine::SceneObject::Create("Level")->AddComponent<Brivo::LevelManager>();
    // Pick-ups are counted, not amounts: 5 coins add one, 0 adds nothing and 2 add one, so the
    // counter ends at 2 and the messages carry 1, then 2. Likewise 4 fragments add one and 0 adds
    // none.
    handler().CoinsGiven(5, true);
    handler().CoinsGiven(0, true);
    handler().CoinsGiven(2, false);
    handler().CharSkinFragmentGiven(4);
    handler().CharSkinFragmentGiven(0);
    EXPECT_EQ(level->currentLevelGetCoinNum, 2);
    EXPECT_EQ(coinMessages, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(level->currentLevelGetSkinFragmentNum, 1);
    EXPECT_EQ(fragmentMessages, (std::vector<std::int32_t>{1}));
    listening.Release();
}

TEST_F(RootDataHost, EverySessionOpenMakesTheSessionsStatistics) {
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        // With the pointer emptied and the open flag cleared, statistics found afterwards can only
        // come from this OpenSession call. The second pass repeats this after a session has
        // already been opened.
        game->main->sessionStatisticsValues.reset();
        handler()._sessionOpen = false;
        handler().OpenSession();
        EXPECT_NE(game->main->sessionStatisticsValues, nullptr);
    }
}

TEST_F(RootDataHost, TheMenuShowsAnUnlockedNonCopyCharacter) {
    auto* registry = engine::SceneObject::Create("ResLoad")->AddComponent<Brivo::ResLoad>();
    registry->saveValueLimitsAsset = game->registry->saveValueLimitsAsset;
    chars_test::FillCatalogue(*registry);
    struct Case {
        const char* name;
        Character stored;
        // Whether Roduredo, the source that RudiVe is a copy of, is unlocked.
        bool sourceUnlocked;
        Character shown;
        // What Roduredo is expected to wear afterwards, whichever character is shown.
        AccessoryType sourceWears;
    };
    // The third row differs from the first only in the stored character: RudiVe is replaced by
    // Roduredo, and the stored Cape is gone. In the fourth row that source is locked too, so the
    // choice falls through to Yolvar. DiroVude's own lock is not set by the loop, so the second
    // row relies on it being locked in fresh data.
    const Case cases[] = {
        {"unlocked", Character::Roduredo, true, Character::Roduredo, AccessoryType::Cape},
        {"locked gives way to character 1", Character::DiroVude, false, Character::Yolvar, AccessoryType::None},
        {"a copy becomes its source, without an accessory", Character::RudiVe, true, Character::Roduredo,
         AccessoryType::None},
        {"a copy of a locked source", Character::RudiVe, false, Character::Yolvar, AccessoryType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Corvell values are the ones that belong to Roduredo. They are written again on each
        // pass because MenuLoading_Done can change both the selected character and the equipped
        // accessory.
        data().setIntFlag(IntValueFlag::Character_CorvellUnlocked, c.sourceUnlocked);
        data().setIntFlag(IntValueFlag::Accessory_CapeUnlocked, true);
        data().setInt(IntValues::Corvell_AccessoryEquipped, static_cast<int>(AccessoryType::Cape));
        data().setInt(IntValues::CurrentCharacter, static_cast<int>(c.stored));
        game->main->MenuLoading_Done();
        EXPECT_EQ(handler().SelectedCharacter(), c.shown);
        EXPECT_EQ(handler().GetCharactersEquippedAccessory(Character::Roduredo), c.sourceWears);
    }
}

// The data handler has the meta archive opened when it is created, so the meta game's coins and
// diamonds belong to the same player as the runner's save.
TEST(RootDataHostArchive, OpensForThePlayerWhenTheDataHandlerIsCreated) {
    testing_support::LogCapture log;
    const std::string before = Brivo::App::SDKUserID;
    for (const char* user : {"econ_player_one", "econ_player_two"}) {
        SCOPED_TRACE(user);
        testing_support::TempFolder folder;
        // Set before the game is built, because the archive is opened for this id during
        // construction. StartDatabase is not called, so the record below does not depend on it.
        Brivo::App::SDKUserID = user;
        RootGame game(folder.path());
        auto* record = MorvaneArchive::Archive::DataAs<MorvaneArchive::ArchiveVer1001>();
        ASSERT_NE(record, nullptr);
        // The second pass would fail here if the first player's archive were still the open one.
        EXPECT_EQ(record->UserID.value_or(""), user);
    }
    // The id is static and outlives this test, so the earlier value is put back for the tests that
    // follow.
    Brivo::App::SDKUserID = before;
    EXPECT_EQ(log.Errors(), 0);
}

// The selected character's attributes come from its role's levels in the meta archive.
class RootRoleLevels : public metatest::MetaTest {};

TEST_F(RootRoleLevels, TheArchivesRoleLevelPicksTheAttributesRow) {
    // The archive has to be open before the role is unlocked and levelled, as both calls change
    // its data.
    OpenArchive();
    auto* handler = engine::SceneObject::Create("Main")->AddComponent<Brivo::DataHandler>();
    handler->userData = std::make_shared<Brivo::UserData>();
    // Both pointers refer to one object, so the handler and its base work on the same player data.
    handler->userDataBase = handler->userData;
    Brivo::ArchiveKit::UnlockRole(1002, false);
    Brivo::ArchiveKit::SetRoleLv(1002, Brivo::AttributeType::HpAttribute, false, 2);  // hp level 1 -> 3
    // Roduredo is role 1002 in the archive, so selecting it makes the levels set above the ones
    // that count.
    handler->SelectedCharacter(Character::Roduredo);
    // Checks the level by itself first, so a wrong level is told apart from a wrong table row.
    ASSERT_EQ(Varnel::PlayerDataHost::Get().RoleAttributeLevel(Brivo::AttributeType::HpAttribute, 1002), 3);
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    // Guards the rows[2] access below. Levels start at 1 and rows at 0, so level 3 reads index 2.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_FLOAT_EQ(handler->GetCharacterAttributes(Brivo::AttributeType::HpAttribute), static_cast<float>(rows[2].Hp));
}

}  // namespace
