// Every language of the game's own translation table, chosen in the menu's picker, is the one the
// next start loads: the choice is stored with the device settings and the start-up's translation
// step reads it back from the content's table (player data in a temporary folder).
#include <gtest/gtest.h>

#include <string>

#include "app/loading/Loading.h"
#include "core/loc/Loc.h"
#include "engine/assets/AssetStore.h"
#include "scenes/menu/LanguageSelect.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RootGame.h"

namespace {

using Varnel::Database::KeyValueDevice;
using Varnel::Loc;
using Game = testing_support::RootGame;

class LanguageChoiceRestart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";
        Loc::instance.reset();
    }
    void TearDown() override { Loc::instance.reset(); }

    // The start-up's translation step, on a loading component that never starts the sequence.
    static void LoadTranslations() {
        engine::SceneObject* object = engine::SceneObject::Create("Loading");
        object->SetActive(false);
        object->AddComponent<Brivo::Loading>()->loadTranslations();
    }
    // The picker's press of button `index` (language index + 1).
    static void Choose(int index) {
        engine::SceneObject* object = engine::SceneObject::Create("LanguageSelect");
        object->AddComponent<Brivo::LanguageSelect>()->LanguageSelected(std::to_string(index));
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(LanguageChoiceRestart, EachLanguageOfTheGamesTableIsLoadedAgainAfterARestart) {
    std::size_t languages = 0;
    {
        Game game(folder.path());
        game.Launch();
        LoadTranslations();
        ASSERT_TRUE(Loc::instance) << log.All();
        languages = Loc::instance->listLanguages.size();
        game.Settle();
    }
    ASSERT_GE(languages, 2u) << "the game ships more than one language";
    for (std::size_t i = 0; i < languages; ++i) {
        const std::string name = Loc::instance->listLanguages[i];
        SCOPED_TRACE(name);
        {
            Game game(folder.path());
            game.Launch();
            LoadTranslations();
            Choose(static_cast<int>(i));
            EXPECT_EQ(Loc::instance->loadedLang, static_cast<int>(i) + 1);
            EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), name);
            game.Settle();
        }
        Loc::instance.reset();
        Game game(folder.path());
        game.Launch();
        LoadTranslations();
        ASSERT_TRUE(Loc::instance);
        EXPECT_EQ(Loc::instance->loadedLang, static_cast<int>(i) + 1) << "the stored choice, not the system language";
        EXPECT_EQ(Loc::instance->listLanguages[Loc::instance->loadedLang - 1], name);
        game.Settle();
    }
    EXPECT_EQ(log.Count("could not be loaded"), 0) << log.All();
}

}  // namespace
