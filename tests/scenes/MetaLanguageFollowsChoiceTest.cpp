// The meta game's captions follow the language picked in the menu, and the stored pick again after
// a restart of the start-up's translation step (player data in a temporary folder).
#include <gtest/gtest.h>

#include <string>

#include "app/loading/Loading.h"
#include "core/loc/Loc.h"
#include "core/logging/Log.h"
#include "engine/assets/AssetStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localize.h"
#include "framework/localization/LocalizeInPlaying.h"
#include "meta/ui/FollowLegacyLanguage.h"
#include "meta/ui/LocalizedLabel.h"
#include "scenes/menu/LanguageSelect.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RootGame.h"

namespace {

using MorvaneLocalize::Localize;
using MorvaneLocalize::LocalizeImpl;
using MorvaneLocalize::LocalizeInPlaying;
using Varnel::Loc;
using Game = testing_support::RootGame;

class MetaLanguageFollowsChoice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";
        engine::Prefs::OpenShared(folder / "prefs.json");
        Loc::instance.reset();
        LocalizeInPlaying::SetNull();
    }
    void TearDown() override {
        Loc::instance.reset();
        LocalizeInPlaying::SetNull();
        // The session the harness opens arms the error-report budget; later tests expect plain errors.
        Varnel::Log::ExceptionsToLog.store(0);
    }
    static void LoadTranslations() {
        engine::SceneObject* object = engine::SceneObject::Create("Loading");
        object->SetActive(false);
        object->AddComponent<Brivo::Loading>()->loadTranslations();
    }
    static void Choose(const std::string& language) {
        const int id = Loc::instance->getLangId(language);
        ASSERT_GT(id, 0) << language;
        engine::SceneObject* object = engine::SceneObject::Create("LanguageSelect");
        object->AddComponent<Brivo::LanguageSelect>()->LanguageSelected(std::to_string(id - 1));
    }
    // The main panel's play caption as its template makes it.
    static engine::Text* PlayCaption() {
        engine::SceneObject* object = engine::SceneObject::Create("TxtPlay");
        object->SetActive(false);
        engine::Text* text = object->AddComponent<engine::Text>();
        text->setText("PLAY");
        object->AddComponent<Brivo::LocalizedLabel>()->Key = "home_play";
        object->SetActive(true);
        return text;
    }
    // A restart: a new holder of the meta localisation, whose own stored language is a stale one.
    static void RestartMetaLocalisation(const std::string& staleOwnChoice) {
        LocalizeInPlaying::SetNull();
        engine::Prefs::Shared().SetString(LocalizeImpl::kLanguagePrefsKey, staleOwnChoice);
        engine::Prefs::Shared().Save();
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(MetaLanguageFollowsChoice, ThePickedLanguageRedrawsTheCaptionAndTheStoredPickComesBackAfterARestart) {
    const struct {
        const char* legacyName;
        const char* metaName;
        const char* caption;
        const char* stale;
    } cases[] = {
        {"ChineseSimplified", "简体中文", "开始", "English"},
        {"English", "English", "Play", "简体中文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legacyName);
        {
            Game game(folder.path());
            game.Launch();
            LoadTranslations();
            ASSERT_TRUE(Loc::instance) << log.All();
            engine::Text* caption = PlayCaption();
            Choose(c.legacyName);
            EXPECT_EQ(Localize::Impl().LanguageName(), c.metaName);
            EXPECT_EQ(caption->text(), c.caption) << "the shown caption redraws at the pick";
            game.Settle();
        }
        Loc::instance.reset();
        RestartMetaLocalisation(c.stale);
        Game game(folder.path());
        game.Launch();
        LoadTranslations();
        ASSERT_TRUE(Loc::instance);
        EXPECT_EQ(Localize::Impl().LanguageName(), c.metaName) << "the stored legacy pick, not the meta's own";
        EXPECT_EQ(PlayCaption()->text(), c.caption);
        game.Settle();
    }
}

TEST_F(MetaLanguageFollowsChoice, ALanguageTheMetaTableLacksKeepsItsOwn) {
    Game game(folder.path());
    game.Launch();
    LoadTranslations();
    ASSERT_TRUE(Loc::instance);
    Choose("English");
    ASSERT_EQ(Localize::Impl().LanguageName(), "English");
    engine::Text* caption = PlayCaption();
    // The shipped tables share their languages, so a legacy language the meta table lacks is asked for directly.
    Brivo::FollowLegacyLanguage("Klingon", "tlhIngan Hol");
    EXPECT_EQ(Localize::Impl().LanguageName(), "English");
    EXPECT_EQ(caption->text(), "Play");
    game.Settle();
}

}  // namespace
