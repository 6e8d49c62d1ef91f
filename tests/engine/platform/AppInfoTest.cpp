/*
 * Checks the facts the engine settles about its process: the data folder, the language, the memory
 * size, the device id and where a quit request goes. AppInfo keeps static state, so the fixture
 * resets it around each test, and a reset in the middle of a test plays the part of a restart.
 * Tests that change environment variables do so through a guard that restores them when it leaves
 * scope. Tests that need a data folder steer AppInfo into a temporary one, through the environment
 * or the setter, before asking for anything stored there.
 */
#include "engine/platform/AppInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::AppInfo;
using testing_support::TempFolder;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. LANG is set twice in one test below,
        // and saving again would make the destructor restore the test's own value.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // An empty optional means the variable did not exist, which differs from one set to
            // "". The text is copied at once because a later setenv may invalidate the pointer
            // getenv returned.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Null removes the variable, while "" leaves it set but empty. The precedence test relies
        // on both.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override { AppInfo::ResetForTests(); }
    void TearDown() override { AppInfo::ResetForTests(); }

    // Gives just the permission bits. A path that cannot be read gives 0, so a missing folder can
    // never pass as 0700.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0u;
    }
};

TEST_F(AppInfoTest, DataFolderComesFromTheEnvironmentAndIsOwnerOnly) {
    TempFolder home;
    EnvGuard env;
    env.Set("HOME", home.path().c_str());
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(AppInfo::DefaultDataPath(), home / ".local/share/brivo") << "a relative XDG_DATA_HOME is not used";
    // No reset comes between the two checks, so DefaultDataPath has to read the environment again
    // on the second call.
    env.Set("XDG_DATA_HOME", (home / "xdg").c_str());
    EXPECT_EQ(AppInfo::DefaultDataPath(), home / "xdg/brivo");

    // The test makes neither xdg nor brivo itself, yet the folder must exist, with mode 0700, once
    // this getter returns.
    const std::string data = AppInfo::persistentDataPath();
    EXPECT_EQ(data, home / "xdg/brivo");
    EXPECT_TRUE(engine::Files::DirectoryExists(data));
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(AppInfo::DataFilePath("prefs.json"), home / "xdg/brivo/prefs.json");
}

TEST_F(AppInfoTest, ExplicitDataFolderIsMadeAbsoluteAndOwnerOnly) {
    TempFolder dir;
    ASSERT_TRUE(AppInfo::SetPersistentDataPath(dir / "given/data"));
    EXPECT_EQ(AppInfo::persistentDataPath(), dir / "given/data");
    EXPECT_EQ(Mode(dir / "given/data"), 0700u);

    const auto cwd = std::filesystem::current_path();
    // The working folder is changed just for the call and put back before the path is read. "rel"
    // must therefore be resolved when it is set, not when it is asked for.
    std::filesystem::current_path(dir.path());
    ASSERT_TRUE(AppInfo::SetPersistentDataPath("rel"));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(AppInfo::persistentDataPath(), dir / "rel");

    // A regular file in the folder's place has to make the setter return false.
    std::ofstream(dir / "a-file") << "x";
    EXPECT_FALSE(AppInfo::SetPersistentDataPath(dir / "a-file"));
}

TEST_F(AppInfoTest, LanguageNamesFromLocales) {
    // The rows mix charset suffixes, an @ modifier, both separators and bare language codes.
    // Chinese is divided by region or script: SG and a bare zh give the simplified name, TW and HK
    // the traditional one.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},          {"ja_JP.UTF-8", "Japanese"},      {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},      {"zh", "ChineseSimplified"},      {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},     {"zh-Hant-TW", "ChineseTraditional"}, {"ko_KR.eucKR", "Korean"},
        {"fr_CA", "French"},                 {"de_DE@euro", "German"},         {"es_MX", "Spanish"},
        {"ru_RU.KOI8-R", "Russian"},         {"pt_BR", "Portuguese"},          {"it", "Italian"},
        {"nb_NO", "Norwegian"},              {"C", "Unknown"},                 {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},                {"", "Unknown"},                  {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(AppInfo::LanguageFromLocale(locale), name);
    }
}

TEST_F(AppInfoTest, LanguageVariablesAreReadInPrecedenceOrder) {
    EnvGuard env;
    // All three are cleared first, or the settings of the machine running the test would decide
    // the result.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(AppInfo::systemLanguage(), "Unknown");
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(AppInfo::systemLanguage(), "German");
    env.Set("LC_MESSAGES", "ko_KR.UTF-8");
    EXPECT_EQ(AppInfo::systemLanguage(), "Korean");
    env.Set("LC_ALL", "");
    EXPECT_EQ(AppInfo::systemLanguage(), "Korean") << "an empty variable counts as unset";
    env.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(AppInfo::systemLanguage(), "Japanese");
    // An explicit language wins even over LC_ALL, which still says Japanese here.
    AppInfo::SetSystemLanguage("French");
    EXPECT_EQ(AppInfo::systemLanguage(), "French");
}

TEST_F(AppInfoTest, MemoryFromMeminfo) {
    // Kilobytes are divided by 1024 and rounded down: 16318712 / 1024 is 15936.2, giving 15936,
    // and 1023 kB gives 0. Text without a usable number also gives 0.
    const std::pair<const char*, int> cases[] = {
        {"MemTotal:       16318712 kB\nMemFree:  1 kB\n", 15936},
        {"MemFree: 5 kB\nMemTotal:\t2048 kB\n", 2},
        {"MemTotal: 1023 kB\n", 0},
        {"MemTotal: lots\n", 0},
        {"", 0},
    };
    for (const auto& [text, mb] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AppInfo::MemoryMegabytesFromMeminfo(text), mb);
    }
    EXPECT_GT(AppInfo::systemMemorySize(), 0) << "this machine's /proc/meminfo";
    AppInfo::SetSystemMemorySize(512);
    EXPECT_EQ(AppInfo::systemMemorySize(), 512);
}

TEST_F(AppInfoTest, DeviceIdIsMadeOnceAndSurvivesARestart) {
    TempFolder dir;
    ASSERT_TRUE(AppInfo::SetPersistentDataPath(dir.path()));
    const std::string id = AppInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(AppInfo::IsValidDeviceId(id)) << id;
    EXPECT_EQ(AppInfo::deviceUniqueIdentifier(), id);

    // After this reset the same id can come only from the file, so the folder is named again
    // before asking.
    AppInfo::ResetForTests();
    ASSERT_TRUE(AppInfo::SetPersistentDataPath(dir.path()));
    EXPECT_EQ(AppInfo::deviceUniqueIdentifier(), id) << "read back from the data folder";
}

// A file cut short (a full disk, a copy interrupted) loses the line break the id is stored with; a
// shortened id would be another player's, so it is kept aside like a broken one.
TEST_F(AppInfoTest, BrokenOrCutStoredDeviceIdIsKeptAsideAndReplaced) {
    // The second text has only allowed characters, so the missing line break alone gives it away.
    for (const char* stored : {"abc/../def", "3f2a9c1e-77b0-4c", ""}) {
        SCOPED_TRACE(stored);
        AppInfo::ResetForTests();
        TempFolder dir;
        ASSERT_TRUE(AppInfo::SetPersistentDataPath(dir.path()));
        std::ofstream(dir / "device-id") << stored;
        std::vector<std::string> errors;
        // The callback refers to the local errors list, so it is removed before this pass ends.
        const auto cb = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(text);
        });
        const std::string id = AppInfo::deviceUniqueIdentifier();
        engine::Log::RemoveCallback(cb);

        EXPECT_TRUE(AppInfo::IsValidDeviceId(id));
        EXPECT_NE(id, stored);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("device id"), std::string::npos) << errors[0];
        // One file is the new device-id, the other holds the old content under a different name.
        // Index 1 relies on device-id being listed first.
        const auto files = engine::Files::ListFiles(dir.path(), false);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(engine::Files::ReadAllText(files[1]), stored) << "the old content is kept";
        EXPECT_EQ(engine::Files::ReadAllText(dir / "device-id"), id + "\n");
    }
}

TEST_F(AppInfoTest, StoredIdWithALineBreakIsAccepted) {
    TempFolder dir;
    ASSERT_TRUE(AppInfo::SetPersistentDataPath(dir.path()));
    // A hand-edited file may end in CRLF; both characters are stripped from the id.
    std::ofstream(dir / "device-id") << "Hand-Made-42\r\n";
    EXPECT_EQ(AppInfo::deviceUniqueIdentifier(), "Hand-Made-42");

    for (const char* bad : {"", "a b", "ü", "x/y", "a_b"}) EXPECT_FALSE(AppInfo::IsValidDeviceId(bad)) << bad;
    // Each letter here is allowed, so the length of 65 is the sole reason for refusal.
    EXPECT_FALSE(AppInfo::IsValidDeviceId(std::string(65, 'a')));
}

TEST_F(AppInfoTest, QuitGoesToTheHookOrTheLoop) {
    int asked = -1;
    AppInfo::SetQuitHook([&](int code) { asked = code; });
    AppInfo::Quit(3);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(engine::Loop::isQuitting());

    // An empty hook hands quitting back to the loop. It also drops the lambda that refers to the
    // local variable asked.
    AppInfo::SetQuitHook({});
    AppInfo::Quit(4);
    EXPECT_TRUE(engine::Loop::isQuitting());
    EXPECT_EQ(engine::Loop::exitCode(), 4);
    // The fixture resets AppInfo but not the loop, so without this line later tests in the process
    // would find it already quitting.
    engine::Loop::ResetForTests();
}

}  // namespace
