// Translated labels: what they show on their first frame, on enabling and after a language change.
#include <gtest/gtest.h>

#include "app/root/RegisterAppRootComponents.h"
#include "core/loc/Loc.h"
#include "core/loc/LocalizationUIElement.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/RegisterUIComponents.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Loc;
using Varnel::LocalizationUIElement;
using ID = Loc::ID;

// Each test gets an empty scene and a small table with language 1 (English) loaded; loadLang(2)
// switches to the German column, turning "Chests" into "Truhen". The table, the scenes and the
// loop settings are shared by the whole process, so they are cleared on both sides of a test.
class LocalizationUIElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        // With a fixed step of 1/60 s a call of RunFrame does not depend on how fast the machine
        // runs the test.
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        Loc::instance.reset();
        Loc::instantiate("key\tEnglish\tDeutsch\nnative\tEnglish\tDeutsch\n"
                         "none\t\t\nchests\tChests\tTruhen\nopen\tOpen for\tOffen fur");
        Loc::instance->loadLang(1);
    }
    void TearDown() override {
        Loc::instance.reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
    }

    // A label with the element; its creation step has run, its first frame has not.
    static std::pair<engine::Text*, LocalizationUIElement*> Label(ID id, const std::string& authoredText = "") {
        engine::SceneObject* object = engine::SceneObject::Create("label");
        // The object is off while it is put together, so enabling happens once, with the id
        // already set. Added to an active object, the element would be enabled before its id is
        // known.
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        // The authored text goes in before the element is enabled, so the tests can tell whether
        // enabling replaced it or left it alone.
        text->setText(authoredText);
        auto* element = object->AddComponent<LocalizationUIElement>();
        element->id = id;
        object->SetActive(true);
        return {text, element};
    }

    testing_support::LogCapture log;
};

TEST_F(LocalizationUIElementTest, ShowsTheLoadedLanguageAndFollowsChanges) {
    auto [text, element] = Label(ID::txt_chests);
    // Enabling already wrote the text.
    EXPECT_EQ(text->text(), "Chests");
    engine::Loop::RunFrame();
    EXPECT_EQ(element->currentLang, 1);

    // Loading another language changes the table; here the label is brought up to date by the
    // explicit refresh, which also notes the language it has written.
    Loc::instance->loadLang(2);
    element->refresh();
    EXPECT_EQ(text->text(), "Truhen");
    EXPECT_EQ(element->currentLang, 2);

    // Same language: an unforced refresh leaves the label alone, a forced one rewrites it.
    text->setText("changed by hand");
    // The unforced refresh goes by the language last written, not by the text: currentLang is 2
    // and language 2 is loaded, so the hand-made change is not noticed.
    element->refresh(false);
    EXPECT_EQ(text->text(), "changed by hand");
    element->refresh(true);
    EXPECT_EQ(text->text(), "Truhen");

    // Switched off while the language changes: enabling again catches up.
    element->setEnabled(false);
    // The element last wrote language 2, so on enabling it finds a difference from the loaded 1
    // and writes the label again without a call of refresh.
    Loc::instance->loadLang(1);
    element->setEnabled(true);
    EXPECT_EQ(text->text(), "Chests");
}

TEST_F(LocalizationUIElementTest, IdNoneKeepsTheLabelsOwnText) {
    auto [text, element] = Label(ID::loc_none, "Score 12");
    engine::Loop::RunFrame();
    Loc::instance->loadLang(2);
    // The refresh is forced and the language has changed, the two things that make an ordinary
    // label rewrite itself; the id alone has to hold it back.
    element->refresh(true);
    EXPECT_EQ(text->text(), "Score 12");
}

TEST_F(LocalizationUIElementTest, WithoutATableNothingIsWritten) {
    // The table goes away before the label is made, so enabling, the first frame and the forced
    // refresh all run without one. currentLang stays 0, as no language was ever written.
    Loc::instance.reset();
    auto [text, element] = Label(ID::txt_chests, "authored");
    engine::Loop::RunFrame();
    element->refresh(true);
    EXPECT_EQ(text->text(), "authored");
    EXPECT_EQ(element->currentLang, 0);
}

TEST_F(LocalizationUIElementTest, WrittenTextsAndNumbers) {
    struct Case {
        bool isANumber;
        const char* value;
        const char* shown;
    };
    // A number is cut into groups of three from the right, each followed by a space, the last one
    // too: "1234567" gives "1 ", "234 " and "567 ". "12" fits in one group and gets no space at
    // all.
    for (const Case c : {Case{false, "1234567", "1234567"}, Case{true, "1234567", "1 234 567 "},
                         Case{true, "12", "12"}}) {
        // With the id loc_none no translation competes with the value that SetText writes.
        auto [text, element] = Label(ID::loc_none);
        element->isANumber = c.isANumber;
        element->SetText(c.value);
        EXPECT_EQ(element->textString, c.shown);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(element->text(), c.shown);
    }
    // No label: the value is kept and nothing fails.
    auto* bare = engine::SceneObject::Create("bare")->AddComponent<LocalizationUIElement>();
    // Without a text component the getters have to fall back to fixed answers: an empty text, size
    // 0 and MiddleLeft. The value itself is still held in textString.
    bare->SetText("kept");
    EXPECT_EQ(bare->textString, "kept");
    EXPECT_EQ(bare->text(), "");
    EXPECT_EQ(bare->fontSize(), 0);
    EXPECT_EQ(bare->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Content names a label's text by id name or number; a name that is no id is refused with the name.
TEST_F(LocalizationUIElementTest, AuthoredLabels) {
    // The prefabs below name their components by type, so the types have to be registered before
    // the first load.
    engine::RegisterUIComponents();
    Brivo::RegisterAppRootComponents();
    // The id is pasted in as raw JSON, so the caller chooses its kind: a quoted string is looked
    // up as a name, a bare 1 is taken as a number.
    auto label = [](const std::string& id) {
        return R"({"name": "Label", "components": [{"type": "Text"},
                   {"type": "LocalizationUIElement", "fields": {"id": )" + id + R"(}}]})";
    };
    assettest::TempContent content({{"Prefabs/ByName.prefab", label(R"("txt_open_for")")},
                                    {"Prefabs/ByNumber.prefab", label("1")},
                                    {"Prefabs/Unknown.prefab", label(R"("txt_nope")")},
                                    {"Prefabs/Outside.prefab", label("254")}});
    // The store is emptied before it is pointed at the temporary content, so nothing loaded
    // earlier can answer for these keys.
    engine::AssetStore::Reset();
    engine::AssetStore::SetContentRoot(content.root());
    struct Case {
        const char* key;
        const char* shown;  // empty: the file is refused
        const char* error;
    };
    for (const Case c : {Case{"Prefabs/ByName.prefab", "Open for", ""}, Case{"Prefabs/ByNumber.prefab", "Chests", ""},
                         Case{"Prefabs/Unknown.prefab", "", "unknown text id \"txt_nope\""},
                         Case{"Prefabs/Outside.prefab", "", "text id out of range: 254"}}) {
        SCOPED_TRACE(c.key);
        std::string error;
        auto prefab = engine::AssetStore::Load<engine::TemplateAsset>(c.key, &error);
        // A refusal may show up as a failed load or as a failed instantiation; both end as a null
        // object. For the same reason the message is searched for in the error text and the log
        // together.
        engine::SceneObject* object = prefab ? prefab->Instantiate() : nullptr;
        if (*c.shown == 0) {
            EXPECT_FALSE(object);
            EXPECT_NE((error + log.All()).find(c.error), std::string::npos) << error << log.All();
            continue;
        }
        ASSERT_TRUE(object) << error;
        EXPECT_EQ(object->GetComponent<engine::Text>()->text(), c.shown);
    }
    // The store still points into the directory owned by the local content object, so it is reset
    // before that object goes out of scope.
    engine::AssetStore::Reset();
}

}  // namespace
