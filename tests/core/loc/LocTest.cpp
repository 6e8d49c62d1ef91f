// The translation table: parsing, language choice, lookups, broken tables and the game's own text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/loc/Loc.h"
#include "engine/platform/AppInfo.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Loc;
using ID = Loc::ID;

class LocTest : public ::testing::Test {
protected:
    // The table is a global instance, and creating one while another exists logs an error, so each
    // test starts without any.
    void SetUp() override { Loc::instance.reset(); }
    void TearDown() override {
        Loc::instance.reset();
        // The system language is global as well; a value set by one test must not reach the next.
        engine::AppInfo::SetSystemLanguage(std::nullopt);
    }

    // A table of two languages whose identifier lines follow the two header lines.
    static std::string Table(const std::string& body) {
        // A lookup goes by line position, not by key: the first body line is id 0, the second id 1
        // (txt_chests), the third id 2 (txt_open_for). That is why bodies start with a "none" line
        // and may use short keys. Column 0 is the key, so English is language 1 and Deutsch
        // language 2.
        return "key\tEnglish\tDeutsch\nnative\tEnglish\tDeutsch\n" + body;
    }

    testing_support::LogCapture log;
};

TEST_F(LocTest, LooksUpTheCellOfTheLoadedLanguage) {
    struct Case {
        const char* what;
        std::string body;
        int lang;
        ID id;
        std::string expected;
    };
    // In the last case the line "chests" has no tab. The search for the first one runs on into the
    // next line, finds it behind "open" and so returns "Open", without an error.
    const std::vector<Case> cases = {
        {"first column", "none\t\t\nchests\tChests\tTruhen", 1, ID::txt_chests, "Chests"},
        {"second column", "none\t\t\nchests\tChests\tTruhen", 2, ID::txt_chests, "Truhen"},
        {"carriage returns dropped", "none\t\t\r\nchests\tChests\tTruhen\r\nopen\tOpen\tOffen\r\n", 2,
         ID::txt_chests, "Truhen"},
        {"carriage return at the very end", "none\t\t\r\nchests\tChests\tTruhen\r", 2, ID::txt_chests, "Truhen"},
        {"cell before the last column ends at a tab", "none\t\t\nchests\tChests\tTruhen", 1, ID::txt_chests,
         "Chests"},
        {"empty cell", "none\t\t\nchests\t\tTruhen", 1, ID::txt_chests, ""},
        {"backslash n is a line break", "none\t\t\nchests\tTwo\\nlines\tx", 1, ID::txt_chests, "Two\nlines"},
        {"backslash alone stays", "none\t\t\nchests\tC:\\dir\tx", 1, ID::txt_chests, "C:\\dir"},
        {"backslash at the cell end stays", "none\t\t\nchests\tend\\\tx", 1, ID::txt_chests, "end\\"},
        {"several line breaks", "none\t\t\nchests\ta\\nb\\nc\tx", 1, ID::txt_chests, "a\nb\nc"},
        {"utf-8 text", "none\t\t\nchests\t宝箱\tx", 1, ID::txt_chests, "宝箱"},
        {"line short of tabs takes its cell from the next line", "none\t\t\nchests\nopen\tOpen\tOffen", 1,
         ID::txt_chests, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the previous table first keeps the error about multiple instances out of the
        // log, which must be empty at the end.
        Loc::instance.reset();
        Loc::instantiate(Table(c.body))->loadLang(c.lang);
        EXPECT_EQ(Loc::getString(c.id), c.expected);
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(LocTest, ATextEndingInALineFeedIsAccepted) {
    for (const std::string ending : {"\n", "\r\n"}) {
        SCOPED_TRACE(ending == "\n" ? "line feed" : "carriage return and line feed");
        Loc::instance.reset();
        log.Clear();
        auto loc = Loc::instantiate(Table("none\t\t" + ending + "chests\tChests\tTruhen" + ending));
        loc->loadLang(2);
        EXPECT_EQ(log.Count("translation file is broken"), 0);
        // Neither the two header lines nor the line feed at the end count as table lines.
        EXPECT_EQ(loc->LineCount(), 2);
        EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
        // The line after the last one is not in the table.
        EXPECT_EQ(Loc::getString(ID::txt_open_for), "txt_open_for");
    }
}

TEST_F(LocTest, ABrokenTableIsReportedAndLosesNothing) {
    struct Case {
        const char* what;
        std::string body;
        bool firstColumnLoads;
        const char* brokenAt;  // named in the error
    };
    const std::vector<Case> cases = {
        {"last line without the column", "none\t\t\nchests\tChests", true, "line 4 (txt_chests)"},
        {"last line without any tab", "none\t\t\nchests", false, "line 4 (txt_chests)"},
        {"an empty line in the middle swallows the tabs of the rest", "none\t\t\n\nchests\tChests", false,
         "line 4 (txt_chests)"},
        {"an empty line at the end", "none\t\t\nchests\tChests\tTruhen\n\n", false, "line 5 (txt_open_for)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loc::instance.reset();
        log.Clear();
        const std::string text = Table(c.body);
        auto loc = Loc::instantiate(text);
        loc->loadLang(1);
        EXPECT_EQ(log.Errors() == 0, c.firstColumnLoads) << log.All();
        // If the first load failed, no language is loaded and the lookup gives the id's name.
        const std::string shown = c.firstColumnLoads ? "Chests" : "txt_chests";
        EXPECT_EQ(Loc::getString(ID::txt_chests), shown);

        // Cleared so that the counts below belong to the second load alone.
        log.Clear();
        loc->loadLang(2);
        EXPECT_EQ(log.Count("translation file is broken"), 1) << log.All();
        EXPECT_EQ(log.Count(c.brokenAt), 1) << log.All();
        // The text, the languages and whatever was loaded before stay; lookups still answer.
        EXPECT_EQ(loc->allTranslations, text);
        EXPECT_EQ(loc->listLanguages, (std::vector<std::string>{"English", "Deutsch"}));
        // A failed load does not touch the current language: it stays 1 where English had loaded
        // and 0, meaning none, elsewhere.
        EXPECT_EQ(loc->loadedLang, c.firstColumnLoads ? 1 : 0);
        EXPECT_EQ(Loc::getString(ID::txt_chests), shown);
    }
}

TEST_F(LocTest, ATextLongerThanAnEntryHoldsIsCutAndReported) {
    // Above the limit of 32767, the largest value of a signed 16-bit number.
    const std::string longText(40000, 'x');
    auto loc = Loc::instantiate(Table("none\t\t\nchests\t" + longText + "\tTruhen\nopen\tOpen\tOffen"));
    loc->loadLang(1);
    EXPECT_EQ(log.Count("translation text too long, cut to 32767 characters: txt_chests"), 1) << log.All();
    EXPECT_EQ(Loc::getString(ID::txt_chests), std::string(32767, 'x'));
    // The lines after it are unharmed.
    EXPECT_EQ(Loc::getString(ID::txt_open_for), "Open");
    loc->loadLang(2);
    // This cell starts behind the 40000 characters of the English one and still reads correctly,
    // so the limit concerns the length of a text and not its position.
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
}

TEST_F(LocTest, LookupsOutsideTheTableOrWithoutALanguageNeverFail) {
    // Nothing loaded yet, no table at all, id 0, ids past the last line.
    EXPECT_EQ(Loc::getString(ID::txt_play), "");
    auto loc = Loc::instantiate(Table("none\tx\tx\nchests\tChests\tTruhen"));
    // With a table but no loaded language, the id's name stands in for the text.
    EXPECT_EQ(Loc::getString(ID::txt_chests), "txt_chests");
    loc->loadLang(1);
    // Id 0 means no text: it gives an empty string although its cell holds "x".
    EXPECT_EQ(Loc::getString(ID::loc_none), "");
    EXPECT_EQ(Loc::getString(ID::txt_play), "txt_play");
    EXPECT_EQ(Loc::getString(ID::LAST), "LAST");
    EXPECT_EQ(loc->getString(-1), "");
    // Neither a line nor an enumeration name exists for this number, so nothing is left to show.
    // The same holds for -1.
    EXPECT_EQ(loc->getString(100000), "");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LocTest, ATableOf200LinesAnswersLaterIdsWithTheirNames) {
    std::string body;
    // The line feed goes in front of each line except the first, so the text ends without one.
    // Line i holds "E" followed by i, which makes a shifted index visible.
    for (int i = 0; i < 200; ++i) body += (i ? "\n" : "") + std::string("k\tE") + std::to_string(i) + "\tD";
    auto loc = Loc::instantiate(Table(body));
    loc->loadLang(1);
    EXPECT_EQ(loc->LineCount(), 200);
    EXPECT_EQ(loc->getString(199), "E199");
    // Id 210 is past the 200 lines but still within the enumeration, so its name can be given.
    EXPECT_EQ(loc->getString(210), std::string(Loc::IdName(static_cast<ID>(210))));
    EXPECT_EQ(loc->getString(210), "txt_no_internet_connection");
}

TEST_F(LocTest, LanguageChoice) {
    auto loc = Loc::instantiate("key\tEnglish\tDeutsch\tChineseSimplified\nnative\tEnglish\tDeutsch\t简体中文\n"
                                "none\t\t\t\nchests\tChests\tTruhen\t宝箱");
    // 0 means that no language is loaded. It is also what the name searches return when they find
    // nothing, so real languages start at 1.
    EXPECT_EQ(loc->loadedLang, 0);
    EXPECT_EQ(loc->getLangId("Deutsch"), 2);
    // This search distinguishes upper and lower case, unlike setActiveLang further down, which
    // accepts "DEUTSCH".
    EXPECT_EQ(loc->getLangId("deutsch"), 0);
    EXPECT_EQ(loc->getLangId("German"), 0);
    // Native names come from the second header line, the plain ones from the first.
    EXPECT_EQ(loc->getLangIDNative("简体中文"), 3);
    EXPECT_EQ(loc->getLangIDNative("Chinese"), 0);
    EXPECT_EQ(loc->getLangName(3), "ChineseSimplified");
    for (int outside : {0, 4, -1}) EXPECT_EQ(loc->getLangName(outside), "?");
    EXPECT_TRUE(loc->isLangIdAvailable(3));
    EXPECT_FALSE(loc->isLangIdAvailable(4));
    EXPECT_EQ(loc->getLanguageNativeName(3), "简体中文");
    EXPECT_EQ(loc->getLanguageNativeName(4), "");

    struct SystemCase {
        const char* system;
        int expected;
    };
    // A name the header does not have falls back to the first column.
    for (const SystemCase c : {SystemCase{"ChineseSimplified", 3}, SystemCase{"German", 1},
                               SystemCase{"English", 1}, SystemCase{"Unknown", 1}}) {
        engine::AppInfo::SetSystemLanguage(std::string(c.system));
        // "German" falls back to 1 because the header calls that column "Deutsch"; names are
        // compared as they stand, not translated.
        EXPECT_EQ(loc->getSystemLanguageId(), c.expected) << c.system;
    }

    EXPECT_TRUE(loc->setActiveLang("DEUTSCH"));
    EXPECT_EQ(loc->loadedLang, 2);
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
    // An unknown name is reported by the return value, and the current language stays loaded.
    EXPECT_FALSE(loc->setActiveLang("Klingon"));
    EXPECT_EQ(loc->loadedLang, 2);
}

TEST_F(LocTest, LoadingALanguageOutsideTheTableKeepsTheOldOne) {
    auto loc = Loc::instantiate(Table("none\t\t\nchests\tChests\tTruhen"));
    loc->loadLang(2);
    // The table has languages 1 and 2, so these are the values just outside on either side and a
    // negative one.
    for (int id : {3, 0, -2}) {
        log.Clear();
        loc->loadLang(id);
        EXPECT_EQ(log.Count("lang id not available " + std::to_string(id)), 1) << log.All();
        EXPECT_EQ(loc->loadedLang, 2);
        EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
    }
    // The loaded language again: no rescan (an index changed behind its back stays).
    loc->translationOffsetLens[1].len = 2;
    // The shortened entry survives: "Truhen" cut to 2 characters reads "Tr", which a new scan
    // would have restored.
    loc->loadLang(2);
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Tr");
    // Switching back and forth rescans.
    loc->loadLang(1);
    loc->loadLang(2);
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
}

TEST_F(LocTest, ASecondTableReplacesTheFirstAfterAnError) {
    auto first = Loc::instantiate(Table("none\t\t\nchests\tOld\tAlt"));
    EXPECT_EQ(log.Errors(), 0);
    auto second = Loc::instantiate(Table("none\t\t\nchests\tNew\tNeu"));
    // The second table is reported as an error but still takes over, so callers must not rely on
    // the old one staying active.
    EXPECT_EQ(log.Count("multiple instances of Loc(LocalizationFunctions)"), 1);
    EXPECT_EQ(Loc::instance, second);
    // The loaded language is not carried over; the new table needs its own loadLang.
    EXPECT_EQ(second->loadedLang, 0);
    second->loadLang(1);
    EXPECT_EQ(Loc::getString(ID::txt_chests), "New");
}

TEST_F(LocTest, OverridesReplaceSingleLinesOfTheLoadedLanguage) {
    auto loc = Loc::instantiate(Table("none\t\t\nchests\tChests\tTruhen\nopen\tOpen for\tOffen fur"));
    loc->loadLang(2);
    // An override line starts with the id in place of a key, followed by the same language
    // columns. Setting the text does not index it yet; that happens in loadLangOverrides, for the
    // language loaded at that moment.
    loc->setLangOverridesText("1\tBoxes\tKisten\\nneu\n");
    loc->loadLangOverrides();
    EXPECT_EQ(log.Errors(), 0) << log.All();
    // The escaped line break is converted in overrides just as in the main table.
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Kisten\nneu");
    EXPECT_EQ(Loc::getString(ID::txt_open_for), "Offen fur");
    // Another language: the override index belongs to the old one until reloaded.
    loc->loadLang(1);
    // The override for English is "Boxes", but it does not apply until the overrides are loaded
    // again.
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Chests");
    loc->loadLangOverrides();
    EXPECT_EQ(Loc::getString(ID::txt_chests), "Boxes");

    struct BadCase {
        const char* text;
        const char* error;
    };
    // The cases are a line without a tab, a number that does not parse, an id past the three table
    // lines, a negative id, and a line without a cell for Deutsch.
    for (const BadCase c : {BadCase{"1 Boxes", "no line number "}, BadCase{"x1\tBoxes\tKisten", "int parse failed "},
                            BadCase{"7\tBoxes\tKisten", "bad line number "},
                            BadCase{"-1\tBoxes\tKisten", "bad line number "},
                            BadCase{"2\tBoxes", "translation file is broken - startIndex: "}}) {
        SCOPED_TRACE(c.text);
        log.Clear();
        loc->loadLang(2);
        loc->setLangOverridesText(c.text);
        loc->loadLangOverrides();
        EXPECT_EQ(log.Count(c.error), 1) << log.All();
        // After a bad line the override index is empty, so lookups fall back to the table's own
        // text.
        EXPECT_TRUE(loc->translationOffsetLensOverride.empty());
        EXPECT_EQ(Loc::getString(ID::txt_chests), "Truhen");
    }
}

TEST_F(LocTest, EnumerationNamesFollowTheLineOrder) {
    struct Case {
        ID id;
        const char* name;
    };
    for (const Case c : {Case{ID::loc_none, "loc_none"}, Case{ID::txt_chests, "txt_chests"},
                         Case{ID::txt_play, "txt_play"}, Case{ID::Site_SpaceStation, "Site_SpaceStation"},
                         Case{ID::txt_enjoy_your_daily, "txt_enjoy_your_daily"}, Case{ID::LAST, "LAST"}}) {
        EXPECT_EQ(Loc::IdName(c.id), c.name);
        EXPECT_EQ(Loc::IdFromName(c.name), c.id);
    }
    // LAST is itself an id with a name, so names run from 0 to 253 and 254 is the first without
    // one.
    EXPECT_EQ(static_cast<int>(ID::LAST), 253);
    EXPECT_EQ(Loc::IdName(static_cast<ID>(254)), "");
    // An unknown name gives the same result as "loc_none", so a caller cannot tell the two apart.
    EXPECT_EQ(Loc::IdFromName("txt_nothing"), ID::loc_none);
}

// The shipped translation text: one line per id, in order, and every shown text filled in English
// and Simplified Chinese.
TEST_F(LocTest, TheGamesTableHasALineForEveryIdInBothLanguages) {
    // Binary mode keeps the line endings as stored, so the table gets the exact bytes of the text.
    std::ifstream file(BRIVO_SOURCE_DIR "/content/ScriptObjectAssets/translations.txt", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    auto loc = Loc::instantiate(text.str());
    // One more than LAST, because id 0 and LAST have lines of their own: 254 in all.
    EXPECT_EQ(loc->LineCount(), static_cast<int>(ID::LAST) + 1);
    const int english = loc->getLangId("English");
    const int chinese = loc->getLangId("ChineseSimplified");
    // 0 would mean that the header lacks the language, and the loads below would then make no
    // sense.
    ASSERT_GT(english, 0);
    ASSERT_GT(chinese, 0);
    EXPECT_EQ(loc->getLanguageNativeName(chinese), "简体中文");

    std::istringstream lines(text.str());
    std::string line;
    // Skips the two header lines, so that the next line read belongs to id 0.
    std::getline(lines, line);
    std::getline(lines, line);
    for (int id = 0; id <= static_cast<int>(ID::LAST); ++id) {
        ASSERT_TRUE(std::getline(lines, line)) << id;
        // Since lookups go by position, a line added, removed or moved would shift texts to the
        // wrong ids. Comparing each key with the name of its id finds the first such place.
        EXPECT_EQ(line.substr(0, line.find('\t')), Loc::IdName(static_cast<ID>(id))) << "line of id " << id;
    }
    for (int lang : {english, chinese}) {
        loc->loadLang(lang);
        ASSERT_EQ(log.Errors(), 0) << log.All();
        // Id 0 and LAST are left out because they mark the ends of the enumeration and need no
        // text.
        for (int id = 1; id < static_cast<int>(ID::LAST); ++id)
            EXPECT_FALSE(loc->getString(id).empty()) << Loc::IdName(static_cast<ID>(id)) << " in " << lang;
    }
    loc->loadLang(english);
    EXPECT_EQ(Loc::getString(ID::txt_play), "Play");
    loc->loadLang(chinese);
    EXPECT_EQ(Loc::getString(ID::txt_settings), "设置");
}

}  // namespace
