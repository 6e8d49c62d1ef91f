// The shipped localisation document: every language the start-up map can choose, every key the
// game asks for, texts in every language, and the same format markers in each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/localization/LocalizeImpl.h"
#include "framework/localization/LocalizeKeys.h"
#include "framework/utils/BuiltinText.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using MorvaneLocalize::LocalizeAllInOne;
using MorvaneLocalize::LocalizeImpl;
namespace Keys = MorvaneLocalize;

// Counts "%s" only, so "A%sB%s" gives 2 and a text without markers gives 0. Other format
// specifiers pass unnoticed.
std::size_t Markers(const std::string& text) {
    std::size_t n = 0;
    // Stepping on by 2 resumes the search just past the marker found. The loop ends on npos before
    // that step is taken.
    for (std::size_t at = 0; (at = text.find("%s", at)) != std::string::npos; at += 2) ++n;
    return n;
}

class LocalizeContent : public ::testing::Test {
protected:
    void SetUp() override {
        // SetLanguage saves its choice, so the preferences go to a temporary folder.
        engine::Prefs::OpenShared(folder.File("prefs.json"));
        engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
        std::string error;
        auto text = MorvaneUtils::LoadBuiltinText("MorvaneLocalize_AllInOne", &error);
        // A fatal failure here ends SetUp and skips the test body, so the empty result is not
        // dereferenced below.
        ASSERT_TRUE(text) << error;
        documentText = *text;
        document = LocalizeAllInOne::Parse(documentText);
    }
    void TearDown() override { engine::AssetStore::Reset(); }
    frameworktest::TempFolder folder;
    frameworktest::LogRecorder quiet;
    std::string documentText;
    LocalizeAllInOne document;
};

TEST_F(LocalizeContent, HoldsEveryLanguageTheStartUpMapNamesWithEnglishFirst) {
    ASSERT_FALSE(document.DataDictionary.empty());
    // The first language is the one loaded when nothing is saved, so its position matters as well
    // as its presence.
    EXPECT_EQ(document.DataDictionary.front().first, "English");
    for (const char* language : {"日本語", "Português", "Español", "Thai", "Türkçe", "Việt Nam", "简体中文", "English"})
        EXPECT_TRUE(document.HasLanguage(language)) << language;
}

TEST_F(LocalizeContent, EveryLanguageHasATextForEveryKeyWithTheSameMarkers) {
    const std::vector<const char*> gameKeys = {
        Keys::LocalizeKeys::messagebox_no_ad_tip, Keys::LocalizeKeys::messagebox_skin_buy_tip,
        Keys::LocalizeKeys::messagebox_skin_click_role_piece_tip, Keys::LocalizeKeys::splash_loading,
        Keys::LocalizeKeys::pasue_panel_resume, Keys::LocalizeKeys::settle_panel_chapter10,
        Keys::LocalizeKeys::sign_login_Day7, Keys::LocalizeKeys::task_week10};
    for (const char* key : gameKeys)
        EXPECT_NE(std::find(document.Keys.begin(), document.Keys.end(), key), document.Keys.end()) << key;

    LocalizeImpl service;
    service.Initialize(documentText);
    const LocalizeAllInOne::Texts& english = *document.FindLanguage("English");
    for (const auto& [language, texts] : document.DataDictionary) {
        SCOPED_TRACE(language);
        // Fatal because the loop below uses the key's index to read this language's texts.
        ASSERT_EQ(texts.size(), document.Keys.size());
        service.SetLanguage(language, false);
        for (std::size_t i = 0; i < document.Keys.size(); ++i) {
            const std::string& key = document.Keys[i];
            // Fatal because the next checks dereference the optional; a null in the document ends
            // the test here.
            ASSERT_TRUE(texts[i].has_value()) << key;
            EXPECT_FALSE(texts[i]->empty()) << key;
            // Asks the service as the game would; "#unknown#" is its answer for a missing key or a
            // null text.
            EXPECT_NE(service.Get(key), "#unknown#") << key;
            // Formatting drops arguments that have no marker, so a translation with one "%s" where
            // English has two would silently lose a value.
            EXPECT_EQ(Markers(*texts[i]), Markers(*english[i])) << key;
        }
    }
}

}  // namespace
