// The localized caption: its key's text in the current language, following every language change;
// a key without text keeps the authored caption. And the real main panel's captions, opened from
// the content, in 简体中文, and the fixed captions of the network error notice, the settlement's
// buttons and the shop's free card in the templates the panels are made from.
#include "RealUiKit.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/assets/TemplateAsset.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localize.h"
#include "framework/localization/LocalizeInPlaying.h"
#include "meta/ui/LocalizedLabel.h"

namespace realui {
namespace {

using Brivo::UIManagerExtensions;
using MorvaneLocalize::Localize;
using MorvaneLocalize::LocalizeInPlaying;

// Each language's list follows the order of "Keys", so "blank" is empty in both. In this raw
// string \\n is the JSON escape for a backslash and an n; the label is expected to show a real
// line break in its place.
constexpr const char* kDocument = R"({
 "Keys": ["home_play", "blank", "two_lines"],
 "DataDictionary": {
  "English": ["Play", "", "Top\\nBottom"],
  "简体中文": ["开始", "", "上\\n下"]
 }
})";

// Gives each test its own preferences file and a fresh localisation state, and collects the
// labels' warnings. Tests that call UseDocument() read the small table above; the others read the
// texts of the real content.
class LocalizedLabelTest : public RealUiTest {
protected:
    void SetUp() override {
        RealUiTest::SetUp();
        // The process id keeps test processes running at the same time from sharing one
        // preferences file.
        folder_ = std::filesystem::temp_directory_path() / ("brivo-label-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Prefs::OpenShared((folder_ / "prefs.json").string());
        engine::Prefs::Shared().DeleteAll();
        // Drops an instance left by an earlier test; TearDown() does the same for the next one.
        LocalizeInPlaying::SetNull();
        warnings_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            // Keeps only warnings that mention LocalizedLabel, so unrelated warnings do not
            // disturb the counts.
            if (type == engine::LogType::Warning && text.find("LocalizedLabel") != std::string::npos) warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The callback writes to a member of this object, so it is removed before anything else is
        // taken down. The folder goes last, and a failure to delete it is ignored.
        engine::Log::RemoveCallback(warnings_);
        LocalizeInPlaying::SetNull();
        RealUiTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static void UseDocument() { Localize::Impl().Initialize(std::string_view(kDocument)); }
    // As a template makes it: the fields are set before the object turns active.
    static engine::Text* Caption(const std::string& authored, const std::string& key, bool active = true) {
        engine::SceneObject* object = engine::SceneObject::Create("Caption");
        // The object stays inactive until the key is set. If it were active, the label would be
        // enabled by AddComponent with an empty key, before the assignment on the same line.
        object->SetActive(false);
        engine::Text* text = object->AddComponent<engine::Text>();
        text->setText(authored);
        object->AddComponent<Brivo::LocalizedLabel>()->Key = key;
        object->SetActive(active);
        return text;
    }

    std::vector<std::string> warnings;

private:
    std::filesystem::path folder_;
    engine::Log::CallbackId warnings_ = 0;
};

TEST_F(LocalizedLabelTest, ShowsTheKeysTextInEveryLanguageAndTheCaptionWhereThereIsNone) {
    UseDocument();
    struct Case {
        const char* key;
        const char* english;
        const char* chinese;
        bool reported;
    };
    // A text can be lacking in two ways: the key is unknown, or it exists with an empty text. Both
    // keep the authored caption and both are reported.
    const Case cases[] = {
        {"home_play", "Play", "开始", false},
        {"two_lines", "Top\nBottom", "上\n下", false},
        {"no_such_key", "CAPTION", "CAPTION", true},
        {"blank", "CAPTION", "CAPTION", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Labels from earlier cases are still in the scene and hear the language changes below.
        // Since each reports a missing text only once, the "blank" case still counts 1 even though
        // the "no_such_key" label is redrawn along with it.
        warnings.clear();
        Localize::Impl().SetLanguage("English", false);
        engine::Text* text = Caption("CAPTION", c.key);
        EXPECT_EQ(text->text(), c.english);
        Localize::Impl().SetLanguage("简体中文", false);
        EXPECT_EQ(text->text(), c.chinese) << "the change notice redraws it";
        Localize::Impl().SetLanguage("English", false);
        EXPECT_EQ(text->text(), c.english);
        // The label is drawn three times here, in English, Chinese and English again, yet a
        // missing text gives one warning and not three.
        EXPECT_EQ(warnings.size(), c.reported ? 1u : 0u) << "a missing text is reported once per label";
    }
}

TEST_F(LocalizedLabelTest, ADisabledLabelCatchesUpWhenEnabledAndADestroyedOneIsNoLongerCalled) {
    UseDocument();
    Localize::Impl().SetLanguage("English", false);
    engine::Text* hidden = Caption("PLAY", "home_play", false);
    EXPECT_EQ(hidden->text(), "PLAY") << "an inactive label does not listen";
    Localize::Impl().SetLanguage("简体中文", false);
    EXPECT_EQ(hidden->text(), "PLAY");
    // Enabling reads the language in force now, so the change that the label slept through is made
    // up for without a new notice.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text(), "开始");

    engine::Text* gone = Caption("PLAY", "home_play");
    engine::SceneObject::Destroy(gone->gameObject());
    // Destroy() only marks the object; the flush carries the destruction out here, so that the
    // next notice really meets a label that is gone.
    engine::Frame::FlushDestroyed();
    Localize::Impl().SetLanguage("English", false);  // would touch the freed label if it still listened
    // The surviving label follows the change, which shows that the notice was sent and not simply
    // skipped.
    EXPECT_EQ(hidden->text(), "Play");
}

TEST_F(LocalizedLabelTest, TheRealMainPanelsCaptionsReadInSimplifiedChinese) {
    // Set before the panel opens, so the first texts checked are those drawn on opening and not
    // the result of a change notice.
    Localize::Impl().SetLanguage("简体中文", false);
    UIManagerExtensions::OpenPanel<MainPanelStandIn>(Brivo::UIPanelType::MainPanel);
    RunFrames(3);
    ASSERT_TRUE(MorvaneUI::UIManger::HasPanel<MainPanelStandIn>());
    engine::Transform* panel = MorvaneUI::UIManger::GetPanel<MainPanelStandIn>()->transform();
    struct Case {
        const char* path;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {"BottomArea/BtnPlay/TxtPlay", "开始", "Play"},
        {"BottomArea/BtnShop/Caption", "商店", "Shop"},
        {"BottomArea/BtnSelectPlayer/Caption", "角色", "Roles"},
        {"BottomArea/BtnSelectMap/Caption", "地图", "Map"},
        {"TopArea/BtnSetting/Caption", "设置", "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Transform* node = panel->Find(c.path);
        // Node and text are checked fatally in this pass, which is why the English pass below can
        // use the same paths without checks.
        ASSERT_NE(node, nullptr);
        engine::Text* text = node->gameObject()->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.chinese);
    }
    Localize::Impl().SetLanguage("English", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(panel->Find(c.path)->gameObject()->GetComponent<engine::Text>()->text(), c.english);
    }
    // GoogleTest evaluates the streamed message only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LocalizedLabelTest, TheFixedCaptionsOfTheNoticeTheSettlementAndTheFreeCardFollowTheLanguage) {
    struct Case {
        const char* path;  // below the template's root
        const char* chinese;
        const char* english;
    };
    struct Template {
        const char* key;
        std::vector<Case> captions;
    };
    // These are ordinary string literals, so \n is a real line break, unlike the escaped form in
    // kDocument. The paths must match the templates' node names exactly; a renamed node fails the
    // null check below.
    const Template templates[] = {
        {"UI/NetworkErrorPanel/NetworkErrorPanel.prefab",
         {{"Box/TxtTitle", "连接失败", "Connection failed"},
          {"Box/ImgFailed/TxtNetworkError", "网络连接已断开。\n请检查网络设置。", "Network connection lost.\nPlease check your network settings."},
          {"Box/ImgSucceed/TxtConnected", "连接成功", "Connected"},
          {"Box/BtnRetry/TxtRetry", "重新加载", "Reload"},
          {"Box/BtnClose/TxtContinue", "继续", "Continue"}}},
        {"UI/SettlementPanel/SettlementPanel.prefab",
         {{"MidleArea/Buttons/Win/BtnNext/Caption", "下一关", "Next"},
          {"MidleArea/Buttons/Win/BtnDouble/Caption", "双倍奖励", "Double rewards"},
          {"MidleArea/Buttons/Fail/BtnRetry/Caption", "继续", "Continue"}}},
        {"UI/ShopPanel/GemCard.prefab", {{"BtnFree/TxtFree", "免费", "Free"}}},
    };
    Localize::Impl().SetLanguage("简体中文", false);
    for (const Template& t : templates) {
        SCOPED_TRACE(t.key);
        const std::shared_ptr<engine::TemplateAsset> asset = engine::AssetStore::Load<engine::TemplateAsset>(t.key);
        ASSERT_NE(asset, nullptr);
        // The template is instantiated directly, without opening a panel, so the captions are the
        // work of the labels alone.
        engine::SceneObject* root = asset->Instantiate();
        ASSERT_NE(root, nullptr);
        // Answers null both for a missing node and for a node without a text component, so the one
        // assertion in the first loop covers both.
        auto textAt = [root](const char* path) -> engine::Text* {
            engine::Transform* node = root->transform()->Find(path);
            return node ? node->gameObject()->GetComponent<engine::Text>() : nullptr;
        };
        for (const Case& c : t.captions) {
            SCOPED_TRACE(c.path);
            engine::Text* text = textAt(c.path);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), c.chinese);
        }
        Localize::Impl().SetLanguage("English", false);
        for (const Case& c : t.captions) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(textAt(c.path)->text(), c.english) << "a change of language redraws it";
        }
        // Besides checking the way back, this leaves the language on Chinese for the next
        // template, whose first check expects it; the language is set before the loop only once.
        Localize::Impl().SetLanguage("简体中文", false);
        for (const Case& c : t.captions) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(textAt(c.path)->text(), c.chinese);
        }
        // Removes the copy before the next template, so its labels do not react to the language
        // changes made there.
        engine::SceneObject::Destroy(root);
        engine::Frame::FlushDestroyed();
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace realui
