// The menu's language picker against the translation table and the settings: one button per
// language, the highlight on the loaded one, a press changing every shown text and the stored
// choice surviving a restart (player data in a temporary folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/input/InputListener.h"
#include "app/input/RegisterInputComponents.h"
#include "app/loading/LoadingBase.h"
#include "core/loc/Loc.h"
#include "core/loc/LocalizationUIElement.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "scenes/menu/LanguageSelect.h"
#include "scenes/legacyui/RegisterLegacyUIComponents.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RootGame.h"

namespace {

using Brivo::LanguageSelect;
using Varnel::Database::KeyValueDevice;
using Varnel::Loc;
using Game = testing_support::RootGame;

// Three languages; the second line holds their own names.
constexpr const char* kTable =
    "key\tEnglish\tDeutsch\tFrench\n"
    "key\tEnglish\tDeutsch\tFrançais\n"
    "loc_none\t\t\t\n"
    "txt_chests\tChests\tTruhen\tCoffres\n"
    "txt_open_for\tOpen for\tÖffnen für\tOuvrir pour\n";

// Gives the object a RectTransform before it is attached; without a parent it stays a root object.
engine::SceneObject* UIObject(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    engine::RectTransform::Of(object);
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

// Builds the picker by hand on a fixed table of three languages. The table is a shared static, so
// it is replaced before each test and dropped after it. Language numbers start at 1 while buttons
// and holder children start at 0, and the tests rely on that offset throughout.
class LanguagePicker : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUIComponents();
        Varnel::Input::RegisterInputComponents();
        Brivo::RegisterLegacyUIComponents();
        selected = engine::SpriteInfo::FromKey("Sprites/UI/LanguageSelected");
        unselected = engine::SpriteInfo::FromKey("Sprites/UI/LanguageUnselected");
        Loc::instance.reset();
        Loc::instantiate(kTable);
    }
    void TearDown() override { Loc::instance.reset(); }

    // The picker as the menu authors it: a holder, a hidden button template outside it (a click
    // listener calling the picker, a label as first child) and the two sprites.
    LanguageSelect* MakePicker(int childrenAlreadyInHolder = 0) {
        engine::SceneObject* canvas = UIObject("Canvas", nullptr);
        engine::SceneObject* object = UIObject("LanguageSelect", canvas->transform());
        // Kept inactive while it is put together, so that the picker does not start before its
        // fields are set.
        object->SetActive(false);
        engine::SceneObject* holder = UIObject("Buttons", object->transform());
        // These children need an Image as well, because Highlight reads one from each child of the
        // holder.
        for (int i = 0; i < childrenAlreadyInHolder; ++i)
            UIObject("Authored" + std::to_string(i), holder->transform())->AddComponent<engine::Image>();
        // The template hangs beside the holder and not in it, so it counts neither as a button nor
        // in the highlight.
        engine::SceneObject* templ = UIObject("ButtonTemplate", object->transform());
        templ->SetActive(false);
        templ->AddComponent<engine::Image>();
        auto* listener = templ->AddComponent<Varnel::Input::InputListener>();
        listener->target = object;
        // The listener finds the picker's method by these two names, so renaming the class or the
        // method means changing them here too.
        listener->componentName = "LanguageSelect";
        listener->methodName = "LanguageSelected";
        // Must stay the first child, since Label reads the text from child 0.
        UIObject("Label", templ->transform())->AddComponent<engine::Text>();
        auto* picker = object->AddComponent<LanguageSelect>();
        picker->SelectButtonsHolder = engine::RectTransform::Of(holder);
        picker->SelectButtonTempalte = engine::RectTransform::Of(templ);
        picker->SelectedImage = selected;
        picker->UnselectedImage = unselected;
        // Here the picker makes its buttons: the tests look at them straight after this function,
        // with no frame in between.
        object->SetActive(true);
        return picker;
    }

    // Goes by position in the holder, which matches the language index only when no authored child
    // comes first.
    static engine::Transform* Button(LanguageSelect& picker, std::size_t i) {
        return picker.SelectButtonsHolder->transform()->GetChild(i);
    }
    static std::string Label(LanguageSelect& picker, std::size_t i) {
        return Button(picker, i)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text();
    }
    // Clicks through the button's listener instead of calling the picker, so the names and the
    // argument set on the button are tested with it.
    static void Press(LanguageSelect& picker, std::size_t i) {
        engine::PointerEventData pointer(nullptr);
        Button(picker, i)->gameObject()->GetComponent<Varnel::Input::InputListener>()->OnPointerClick(pointer);
    }
    // Which holder children show the selected sprite, by position.
    std::vector<bool> Highlight(LanguageSelect& picker) const {
        std::vector<bool> out;
        engine::Transform* holder = picker.SelectButtonsHolder->transform();
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            const engine::SpriteInfo& sprite = holder->GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite();
            // A child with some third sprite, or none, is a failure here; otherwise it would pass
            // as not selected.
            EXPECT_TRUE(sprite == selected || sprite == unselected) << "child " << i;
            out.push_back(sprite == selected);
        }
        return out;
    }
    // A shown text of the menu, translated by id.
    static Varnel::LocalizationUIElement* ShownText(Loc::ID id) {
        engine::SceneObject* object = UIObject("Text" + std::to_string(static_cast<int>(id)), nullptr);
        object->AddComponent<engine::Text>();
        // Inactive until its id is set, so that it looks up the right text when it is switched on.
        object->SetActive(false);
        auto* element = object->AddComponent<Varnel::LocalizationUIElement>();
        element->id = id;
        object->SetActive(true);
        return element;
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    engine::SpriteInfo selected, unselected;
};

// The labels come from the table's second line, so the third button reads "Français" and not
// "French". Each button carries its own index from 0 as argument, and loaded language 1 lights the
// first button.
TEST_F(LanguagePicker, OneButtonPerLanguageNamedInItsOwnLanguage) {
    Game game(folder.path());
    game.Launch();
    game.settings->langIndexChanged(1);
    LanguageSelect* picker = MakePicker();
    ASSERT_EQ(picker->SelectButtonsHolder->transform()->childCount(), 3u) << log.All();
    const std::vector<std::string> names{"English", "Deutsch", "Français"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Label(*picker, i), names[i]);
        EXPECT_EQ(Button(*picker, i)->gameObject()->GetComponent<Varnel::Input::InputListener>()->arg1, std::to_string(i));
        EXPECT_TRUE(Button(*picker, i)->gameObject()->activeSelf());
    }
    EXPECT_FALSE(picker->SelectButtonTempalte->gameObject()->activeSelf()) << "the template stays hidden";
    EXPECT_EQ(Highlight(*picker), (std::vector<bool>{true, false, false}));
}

// Follows one choice all the way: press, shown texts, highlight and stored setting, then a second
// game on the same folder that has only the stored name to go by.
TEST_F(LanguagePicker, APressChangesEveryShownTextAndTheChoiceSurvivesARestart) {
    {
        Game game(folder.path());
        game.Launch();
        game.settings->langIndexChanged(1);
        Varnel::LocalizationUIElement* chests = ShownText(Loc::ID::txt_chests);
        Varnel::LocalizationUIElement* openFor = ShownText(Loc::ID::txt_open_for);
        LanguageSelect* picker = MakePicker();
        EXPECT_EQ(chests->text(), "Chests");

        // Button 2 carries the argument "2" and loads language 3, whose texts are in the French
        // column.
        Press(*picker, 2);
        EXPECT_EQ(Loc::instance->loadedLang, 3) << "button i loads language i + 1";
        EXPECT_EQ(chests->text(), "Coffres");
        EXPECT_EQ(openFor->text(), "Ouvrir pour");
        EXPECT_EQ(Label(*picker, 0), "English") << "the buttons keep their own names";
        EXPECT_EQ(Highlight(*picker), (std::vector<bool>{false, false, true}));
        // What is stored is the name from the table's first line, not the label "Français" on the
        // button.
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "French");

        // Pressing the loaded language again only refreshes the highlight: nothing is loaded or stored.
        game.settings->SetSettingDevice(KeyValueDevice::Lang, "marker", false);
        chests->setText("marker");
        Press(*picker, 2);
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "marker");
        EXPECT_EQ(chests->text(), "marker");
        EXPECT_EQ(Highlight(*picker), (std::vector<bool>{false, false, true}));

        // A different language must still load after the ignored press; its name replaces the
        // marker and is the one the restart has to find.
        Press(*picker, 1);
        EXPECT_EQ(chests->text(), "Truhen");
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "Deutsch");
        game.Settle();
    }
    // The start-up picks the stored language for the new table; the new menu shows it.
    Loc::instance.reset();
    // The new table knows nothing of the earlier choice, so the language can only come back
    // through the settings in the folder.
    Loc::instantiate(kTable);
    Game game(folder.path());
    game.Launch();
    const std::string stored = game.settings->GetSettingDevice(KeyValueDevice::Lang);
    EXPECT_EQ(stored, "Deutsch");
    // Turns the stored name into a language number: "Deutsch" is the second language and gives 2,
    // which lights child 1 below.
    game.settings->langIndexChanged(Varnel::LoadingBase::ChooseLanguageId(*Loc::instance, stored));
    Varnel::LocalizationUIElement* chests = ShownText(Loc::ID::txt_chests);
    LanguageSelect* picker = MakePicker();
    EXPECT_EQ(chests->text(), "Truhen");
    EXPECT_EQ(Highlight(*picker), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.Count("int.TryParse failed"), 0) << log.All();
}

// The whole argument must be a number: "1.5" and "2a" start with a digit and are refused all the
// same. Language 2 is loaded beforehand, so a bad argument that was taken as 0 would show up as a
// change to language 1.
TEST_F(LanguagePicker, AnArgumentThatIsNoNumberChangesNothing) {
    Game game(folder.path());
    game.Launch();
    game.settings->langIndexChanged(2);
    LanguageSelect* picker = MakePicker();
    for (const char* arg : {"x", "", "1.5", "2a"}) {
        SCOPED_TRACE(std::string("'") + arg + "'");
        // The log is not cleared between the arguments, so each one is measured by the growth of
        // the count.
        const int before = log.Count("int.TryParse failed. Arg: ");
        picker->LanguageSelected(arg);
        EXPECT_EQ(log.Count("int.TryParse failed. Arg: "), before + 1);
        EXPECT_TRUE(log.Has(std::string("int.TryParse failed. Arg: ") + arg));
        EXPECT_EQ(Loc::instance->loadedLang, 2);
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "Deutsch");
    }
    EXPECT_EQ(Highlight(*picker), (std::vector<bool>{false, true, false}));
}

// The highlight goes to the child at position loaded language - 1, whatever that child is. It does
// not look for the button that belongs to the language.
TEST_F(LanguagePicker, TheHighlightFollowsTheChildPositionInTheHolder) {
    Game game(folder.path());
    game.Launch();
    game.settings->langIndexChanged(1);
    {
        SCOPED_TRACE("an authored child before the buttons takes the first highlight");
        // One authored child and three buttons make four. Language 1 lights child 0, which is the
        // authored one, while the English button at position 1 stays unlit.
        LanguageSelect* picker = MakePicker(1);
        EXPECT_EQ(Highlight(*picker), (std::vector<bool>{true, false, false, false}));
    }
    {
        SCOPED_TRACE("a table without languages makes no button");
        Loc::instance.reset();
        Loc::instantiate("key\nkey\nloc_none\n");
        // Set by hand, as this table has no language to load. The highlight must still follow the
        // number and light child 1 of the three authored ones.
        Loc::instance->loadedLang = 2;
        LanguageSelect* picker = MakePicker(3);
        EXPECT_EQ(picker->SelectButtonsHolder->transform()->childCount(), 3u);
        EXPECT_EQ(Highlight(*picker), (std::vector<bool>{false, true, false}));
    }
}

}  // namespace
