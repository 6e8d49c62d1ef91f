/*
 * Checks that a preferences store keeps its values exactly across restarts and that an interrupted
 * save does not break its file. A store reads its file on construction, changes live in memory,
 * and Save writes them out, so the tests act out a restart by opening a second store on the same
 * path. Damage is provoked with hand-written files, and interrupted saves with forked children
 * killed by SIGKILL. ErrorLog captures what the store reports meanwhile; the shared store is
 * static, so its test resets the surrounding state itself.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::Files;
using engine::Prefs;
using testing_support::TempFolder;

// Collects error lines for the length of a test.
class ErrorLog {
public:
    // The callback captures this, so the object has to stay where it was built until the
    // destructor removes the callback.
    ErrorLog()
        : id_(engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
              if (type == engine::LogType::Error) lines.push_back(text);
          })) {}
    ~ErrorLog() { engine::Log::RemoveCallback(id_); }
    // Declared ahead of id_, so the vector already exists when the constructor registers the
    // callback that fills it.
    std::vector<std::string> lines;

private:
    engine::Log::CallbackId id_;
};

// Every test gets an empty folder, and File() names a store that does not exist until the first
// Save.
class PrefsTest : public ::testing::Test {
protected:
    std::string File() const { return dir_ / "prefs.json"; }
    TempFolder dir_;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    const std::string longKey = "#key_String__" + std::string(5000, 'k');
    // Text full of quotes, backslashes and non-ASCII characters, which must come back unchanged
    // after being stored inside another JSON document.
    const std::string document = R"({"version":3,"items":[{"k":"a\"b","v":[1,2,{"x":null}]}],"text":"中文\n\t"})";
    // The explicit length keeps the bytes after the NUL: 3 + 1 + 6 characters and two bytes that
    // UTF-8 never uses make 12.
    const std::string bytes("nul\0inside\xFF\xFE", 12);
    {
        Prefs prefs(File());
        prefs.SetInt("#key_Int32__fire_base_version", 3);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("weight", 0.1f);
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        // JSON has no number for NaN or the infinities, so these need a form of their own in the
        // file. NaN also never equals itself, hence the isnan check below.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        prefs.SetString(longKey, "long keys work");
        prefs.SetString("#key_String__firebaseData", document);
        prefs.SetString("bytes", bytes);
        // 0xC3 opens a two-byte UTF-8 sequence that is never finished, so the key cannot be stored
        // as plain JSON text.
        prefs.SetString(std::string("key\xC3", 4), "a key that is not UTF-8");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    const Prefs back(File());
    EXPECT_EQ(back.GetInt("#key_Int32__fire_base_version"), 3);
    EXPECT_EQ(back.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(back.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(back.GetFloat("weight"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(back.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isnan(back.GetFloat("nan")));
    EXPECT_EQ(back.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(back.GetString(longKey), "long keys work");
    EXPECT_EQ(back.GetString("#key_String__firebaseData"), document);
    EXPECT_EQ(back.GetString("bytes"), bytes);
    EXPECT_EQ(back.GetString(std::string("key\xC3", 4)), "a key that is not UTF-8");
    EXPECT_TRUE(back.HasKey("empty"));
    EXPECT_EQ(back.Keys().size(), 12u);
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsZeroValues) {
    Prefs prefs(File());
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");

    EXPECT_EQ(prefs.GetInt("none"), 0);
    EXPECT_EQ(prefs.GetFloat("none"), 0.0f);
    EXPECT_EQ(prefs.GetString("none"), "");
    EXPECT_EQ(prefs.GetInt("none", 9), 9) << "a given default answers a missing key";
    EXPECT_EQ(prefs.GetString("none", "dflt"), "dflt");

    // A key of another type is not missing: it answers the asked type's zero, not the default.
    EXPECT_EQ(prefs.GetInt("f", 9), 0);
    EXPECT_EQ(prefs.GetInt("s", 9), 0);
    EXPECT_EQ(prefs.GetFloat("i", 9.0f), 0.0f);
    EXPECT_EQ(prefs.GetString("i", "dflt"), "");

    prefs.SetString("i", "now a text");
    EXPECT_EQ(prefs.GetInt("i"), 0) << "a set replaces the type too";
    EXPECT_EQ(prefs.GetString("i"), "now a text");
}

TEST_F(PrefsTest, DeleteIsVisibleAtOnceAndOnlySaveReachesTheDisk) {
    {
        Prefs prefs(File());
        prefs.SetInt("kept", 1);
        prefs.SetInt("gone", 2);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("gone");
        EXPECT_FALSE(prefs.HasKey("gone")) << "before any save";
        // The scope ends without a Save; destroying a store writes nothing, as the next block
        // confirms.
        prefs.SetInt("unsaved", 3);
    }
    {
        Prefs prefs(File());
        EXPECT_TRUE(prefs.HasKey("gone")) << "the delete was never saved";
        EXPECT_FALSE(prefs.HasKey("unsaved"));
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    const Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetInt("kept"), 1);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsClean) {
    struct Case {
        const char* name;
        std::string text;
        // Entries that must survive. A fault in the document as a whole drops everything, while a
        // single bad entry costs only itself: 4294967296 is 2^32 and does not fit a 32-bit int, so
        // big is dropped and the other two stay.
        std::size_t keptEntries;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"format\":\"brivo-prefs\",\"version\":1,\"values\":[{\"key\":", 0, "not JSON"},
        {"empty file", "", 0, "not JSON"},
        {"another file", R"({"name":"something else"})", 0, "not a preferences file"},
        {"newer build", R"({"format":"brivo-prefs","version":2,"values":[]})", 0, "newer build"},
        {"values not a list", R"({"format":"brivo-prefs","version":1,"values":{}})", 0, "no list"},
        {"one bad entry",
         R"({"format":"brivo-prefs","version":1,"values":[{"key":"a","type":"int","value":1},)"
         R"({"key":"big","type":"int","value":4294967296},{"key":"b","type":"string","value":"two"}]})",
         2, "1 of its 3 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string file = dir / "prefs.json";
        std::ofstream(file, std::ios::binary) << c.text;
        // Must exist before the store, because loading, and with it the error, happens in the
        // store's constructor.
        ErrorLog errors;
        Prefs prefs(file);

        EXPECT_EQ(prefs.Keys().size(), c.keptEntries);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(file), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
        const auto files = Files::ListFiles(dir.path(), false);
        // One file means the damaged one was renamed, not copied; the original name is free until
        // the Save below, which makes it two.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_NE(files[0].find("prefs.json.corrupt-"), std::string::npos) << files[0];
        EXPECT_EQ(Files::ReadAllText(files[0]), c.text) << "the damaged bytes are kept as they were";
        EXPECT_NE(errors.lines[0].find(files[0]), std::string::npos) << "the error names where it went";

        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Files::ListFiles(dir.path(), false).size(), 2u);
        EXPECT_EQ(Prefs(file).GetInt("fresh"), 1);
    }
}

TEST_F(PrefsTest, FailedSaveKeepsTheValuesAndSaysSo) {
    // Construction accepts the missing folder; Save fails since it does not create it.
    Prefs prefs(dir_ / "missing-folder/prefs.json");
    prefs.SetInt("x", 5);
    ErrorLog errors;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("x"), 5);
}

TEST_F(PrefsTest, LoadingClearsTemporariesOfAnInterruptedSave) {
    {
        Prefs prefs(File());
        prefs.SetInt("x", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // The name carries another process's pid, the mark by which loading knows it for a leftover.
    std::ofstream(dir_ / ".prefs.json.tmp-1-0") << "{\"format\":\"brivo-pr";
    const Prefs prefs(File());
    EXPECT_EQ(prefs.GetInt("x"), 1);
    EXPECT_EQ(Files::ListFiles(dir_.path(), false), std::vector<std::string>{File()});
}

// The content a crashing writer saves in round n: self-checking, and large enough that writing the
// file takes a good share of each save, so random kills land inside writes.
constexpr std::size_t kPayload = 300'000;

// All three values derive from the round number, so a file mixing two rounds cannot pass
// IsSomeRound. Round 27, for example, gives a payload of the letter b and a half of 13.5.
void FillRound(Prefs& prefs, int n) {
    prefs.SetInt("round", n);
    prefs.SetString("payload", std::string(kPayload, static_cast<char>('a' + n % 26)));
    prefs.SetFloat("half", n * 0.5f);
}

// A missing round reads as -1 and fails at once, so an empty store is not taken for round 0.
bool IsSomeRound(const Prefs& prefs) {
    const int n = prefs.GetInt("round", -1);
    return n >= 0 && prefs.GetString("payload") == std::string(kPayload, static_cast<char>('a' + n % 26)) &&
           prefs.GetFloat("half") == n * 0.5f;
}

TEST_F(PrefsTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    {
        Prefs first(File());
        FillRound(first, 0);
        ASSERT_TRUE(first.Save());
    }
    // The fixed seed repeats the delays, not the kill points, which still depend on the machine's
    // speed.
    std::mt19937 rng(12345);
    int lastRound = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves round after round until it is killed, at whatever point that comes.
            engine::Log::SetEchoToStderr(false);
            // It says so once its first save is on disk, so every round moves the file on at least
            // once however slow the machine is, and the kill then lands at a random point after that.
            Prefs prefs(File());
            // Continues from the round on disk, so numbers rise across all attempts and lastRound
            // can be compared between them.
            for (int n = prefs.GetInt("round") + 1;; ++n) {
                FillRound(prefs, n);
                prefs.Save();
                if (ready[1] >= 0) {
                    const char go = 1;
                    if (::write(ready[1], &go, 1) != 1) ::_exit(1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ::close(ready[1]);
        char go = 0;
        // With the parent's copy of the write end closed, a child that dies before saving makes
        // read return 0 instead of blocking for ever.
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the child has saved once";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The child has been reaped, so nothing writes to the folder any more while it is loaded
        // and listed.
        ErrorLog errors;
        const Prefs after(File());
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        ASSERT_TRUE(IsSomeRound(after)) << "the file holds one whole round";
        EXPECT_GE(after.GetInt("round"), lastRound) << "and never an older one than before";
        lastRound = after.GetInt("round");
        EXPECT_EQ(Files::ListFiles(dir_.path(), false), std::vector<std::string>{File()})
            << "the killed writer's temporary is cleared on load";
    }
    // Twenty children with one save each reach round 20, so 21 also needs one of them to have
    // finished a second save.
    EXPECT_GE(lastRound, 21) << "every child saved at least once, so the kills came while it was saving";
}

// The same, at fixed points: killed between writing the new file and renaming it over the old one.
TEST_F(PrefsTest, ASaveKilledBeforeItsRenameLeavesThePreviousFile) {
    {
        Prefs first(File());
        FillRound(first, 1);
        ASSERT_TRUE(first.Save());
    }
    // Both stages come before the rename, where the new text exists only in the temporary.
    for (const auto stage : {Files::WriteStage::HalfWritten, Files::WriteStage::Synced}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Files::SetWriteStageHookForTests([stage](Files::WriteStage s) {
                if (s == stage) ::raise(SIGKILL);
            });
            Prefs prefs(File());
            FillRound(prefs, 2);
            prefs.Save();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const Prefs after(File());
        EXPECT_TRUE(IsSomeRound(after));
        // IsSomeRound would accept round 2 as well, so the number is checked separately.
        EXPECT_EQ(after.GetInt("round"), 1);
    }
}

TEST(SharedPrefs, LivesInTheDataFolderAndKeepsItsIdentityWhenReopened) {
    TempFolder dir;
    engine::AppInfo::ResetForTests();
    ASSERT_TRUE(engine::AppInfo::SetPersistentDataPath(dir / "data"));
    Prefs::OpenShared(engine::AppInfo::DataFilePath("prefs.json"));
    Prefs& shared = Prefs::Shared();
    shared.SetString("language", "English");
    ASSERT_TRUE(shared.Save());
    EXPECT_TRUE(Files::FileExists(dir / "data/prefs.json"));

    shared.SetString("language", "unsaved");
    Prefs::OpenShared(dir / "data/prefs.json");
    EXPECT_EQ(&Prefs::Shared(), &shared) << "references taken earlier stay good";
    EXPECT_EQ(shared.GetString("language"), "English") << "reopening reads the file again";
    // The shared store outlives the folder, so it is moved off this test's file to a path where
    // none exists.
    Prefs::OpenShared(dir / "elsewhere.json");
    engine::AppInfo::ResetForTests();
}

}  // namespace
