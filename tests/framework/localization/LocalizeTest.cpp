// Localisation: language choice at start-up and later, following the device language, texts by
// key with escapes and format markers, the language-changed notice, and broken documents.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/common/Errors.h"
#include "framework/localization/Localize.h"
#include "framework/localization/LocalizeInPlaying.h"
#include "framework/localization/LocalizeKeys.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using engine::LogType;
using frameworktest::LogRecorder;
using frameworktest::TempFolder;
using frameworktest::ThrownMessage;
using MorvaneLocalize::Localize;
using MorvaneLocalize::LocalizeImpl;
using MorvaneLocalize::LocalizeInPlaying;

// The tests read and write this preference directly to stand for an earlier run, so it must equal
// the key LocalizeImpl uses.
constexpr const char* kPrefsKey = "PLAYER_PREF_MORVANE_LOCALIZE_LANGUAGE_NAME_KEY";

// Two languages in document order English, 简体中文, and one the start-up map names.
const char* kDocument = R"({
  "Keys": ["home_play", "two_lines", "crlf", "score", "no_text", "plain"],
  "DataDictionary": {
    "English": ["Play", "first\\nsecond", "a\\r\\nb", "A%sB%s", null, "plain"],
    "简体中文": ["开始", "第一\\n第二", "甲\\r\\n乙", "甲%s乙%s", null, "普通"],
    "Türkçe": ["Oyna", "bir\\niki", "a\\r\\nb", "A%sB%s", null, "düz"]
  }
})";

// The start-up sequence's device-language map.
std::string StartupLanguageName(const std::string& system) {
    if (system == "Japanese") return "日本語";
    if (system == "Portuguese") return "Português";
    if (system == "Spanish") return "Español";
    if (system == "Thai") return "Thai";
    if (system == "Turkish") return "Türkçe";
    if (system == "Vietnamese") return "Việt Nam";
    // Both Chinese variants share the one simplified text list.
    if (system == "ChineseSimplified" || system == "ChineseTraditional") return "简体中文";
    // Any other device language, such as "German", ends up here, so the map always yields a name.
    return "English";
}

// Gives each test its own preferences file, an uninitialised LocalizeImpl and a count of
// language-changed notices. Tests save a language first where they need one, since Initialize
// reads it.
class LocalizeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Prefs::OpenShared(folder.File("prefs.json"));
        // The event is static and outlives a test. Without clearing it first, a leftover
        // subscription could count one notice twice.
        Localize::OnLanguageChanged.Clear();
        Localize::OnLanguageChanged.Add(MorvaneUtils::TimerCallback(&CountChange));
        changes = 0;
    }
    void TearDown() override {
        Localize::OnLanguageChanged.Clear();
        // Drops the facade's static holder, so the next test that uses Localize makes a new one
        // and loads its own document.
        LocalizeInPlaying::SetNull();
        engine::AppInfo::ResetForTests();
        engine::AssetStore::Reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    static void CountChange() { ++changes; }
    static std::string Saved() { return engine::Prefs::Shared().GetString(kPrefsKey); }
    // Writes past the service, as if an earlier run had made the choice: no check of the name and
    // no notice.
    static void Save(const std::string& language) {
        engine::Prefs::Shared().SetString(kPrefsKey, language);
        engine::Prefs::Shared().Save();
    }

    // Static because CountChange is subscribed as a plain function without an object; SetUp
    // therefore has to zero it.
    static inline int changes = 0;
    TempFolder folder;
    LogRecorder log;
    LocalizeImpl impl;
};

TEST_F(LocalizeFixture, NothingSavedStartsInTheFirstLanguageWithoutSavingOrNotifying) {
    impl.Initialize(kDocument);
    // With nothing saved, document order decides, and "English" is the first entry of
    // DataDictionary.
    EXPECT_EQ(impl.LanguageName(), "English");
    EXPECT_TRUE(log.Has("语言未进行设置,使用第一顺位语言:English", LogType::Log));
    EXPECT_FALSE(engine::Prefs::Shared().HasKey(kPrefsKey));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(impl.Get("home_play"), "Play");
}

TEST_F(LocalizeFixture, SavedLanguageWinsAndAnInvalidOneFallsBackToTheFirst) {
    Save("简体中文");
    impl.Initialize(kDocument);
    EXPECT_EQ(impl.LanguageName(), "简体中文");
    EXPECT_EQ(impl.Get("home_play"), "开始");

    Save("Deutsch");
    // The saved language is read during Initialize, so a second service plays the next start.
    LocalizeImpl other;
    other.Initialize(kDocument);
    EXPECT_EQ(other.LanguageName(), "English");
    EXPECT_TRUE(log.Has("当前语言：Deutsch 无效,改为第一顺位语言:English", LogType::Warning));
    EXPECT_EQ(Saved(), "Deutsch") << "the stored value stays until the next SetLanguage";
    EXPECT_EQ(changes, 0);
}

// Following the device counts as a choice: it is saved and announced. Once any language is saved,
// the device is ignored and nothing is raised.
TEST_F(LocalizeFixture, FollowSystemAppliesTheDeviceLanguageOnlyAtFirstStart) {
    struct Case {
        const char* name;
        const char* saved;   // nullptr: nothing saved
        const char* device;
        const char* language;  // loaded afterwards
        const char* savedAfter;
        int notices;
    };
    const Case cases[] = {
        // Forced: raised even though nothing was loaded before in another language.
        {"Turkish device, first start", nullptr, "Turkish", "Türkçe", "Türkçe", 1},
        {"English device, first start, same language", nullptr, "German", "English", "English", 1},
        {"a saved choice wins over the device", "简体中文", "Turkish", "简体中文", "简体中文", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves "Türkçe" saved. Without this the second row would no longer be a
        // first start and would ignore its device language.
        engine::Prefs::Shared().DeleteAll();
        if (c.saved) Save(c.saved);
        engine::AppInfo::SetSystemLanguage(std::string(c.device));
        changes = 0;
        LocalizeImpl service;
        service.Initialize(kDocument);
        // In the second row "German" maps to "English", which Initialize has already loaded, yet
        // the choice is still saved and one notice raised.
        service.FollowSystem(StartupLanguageName);
        EXPECT_EQ(service.LanguageName(), c.language);
        EXPECT_EQ(Saved(), c.savedAfter);
        EXPECT_EQ(changes, c.notices);
    }
}

TEST_F(LocalizeFixture, FollowSystemToALanguageTheDocumentLacksFallsBackWithAnError) {
    Save("简体中文");
    impl.Initialize(kDocument);
    // Removing the key after Initialize keeps 简体中文 loaded while the preferences look unused, so
    // the fallback to English shows as a real change of language.
    engine::Prefs::Shared().DeleteKey(kPrefsKey);  // as at a first start
    engine::AppInfo::SetSystemLanguage(std::string("Japanese"));

    impl.FollowSystem(StartupLanguageName);

    EXPECT_EQ(impl.LanguageName(), "English");
    EXPECT_EQ(impl.Get("home_play"), "Play");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // The error is the last line logged and names the language that was asked for, not the one
    // used instead.
    EXPECT_NE(log.lines.back().text.find("日本語"), std::string::npos) << log.lines.back().text;
    EXPECT_FALSE(engine::Prefs::Shared().HasKey(kPrefsKey)) << "a later document with 日本語 is still followed";
    // The fallback still raises one notice, so subscribers can refresh their texts.
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizeFixture, SetLanguageSavesAndNotifiesOnlyOnChangeOrForce) {
    impl.Initialize(kDocument);

    // English is already loaded by Initialize, so this call changes nothing but the stored
    // preference.
    impl.SetLanguage("English", false);
    EXPECT_EQ(Saved(), "English") << "saved again even without a change";
    EXPECT_EQ(changes, 0);

    impl.SetLanguage("简体中文", false);
    EXPECT_EQ(impl.Get("home_play"), "开始");
    EXPECT_EQ(changes, 1);

    // Force raises the notice although the language stays the same, which takes the count from 1
    // to 2.
    impl.SetLanguage("简体中文", true);
    EXPECT_EQ(changes, 2);

    // Force does not get round the check of the name. The throw comes before anything is loaded,
    // saved or raised, as the next four checks show.
    const std::string message = ThrownMessage<MorvaneUtils::FrameworkError>([&] { impl.SetLanguage("Klingon", true); });
    EXPECT_EQ(message, "找不到匹配语言：Klingon");
    EXPECT_EQ(impl.LanguageName(), "简体中文");
    EXPECT_EQ(Saved(), "简体中文");
    EXPECT_EQ(changes, 2);

    // Prefs survive a reload from disk: the choice was saved, not only set.
    engine::Prefs::Shared().Reload();
    EXPECT_EQ(Saved(), "简体中文");
}

TEST_F(LocalizeFixture, TextsResolveLineBreakEscapesAndMissingKeysReadUnknown) {
    impl.Initialize(kDocument);
    // The raw string holds two backslashes, which JSON reads as one, so the parsed text contains a
    // backslash and an n. Get turns that pair into a real line feed.
    EXPECT_EQ(impl.Get("two_lines"), "first\nsecond");
    EXPECT_EQ(impl.Get("crlf"), "a\r\nb");
    // The second round asks again for the same failures, so an answer kept from the first round
    // must not differ from a fresh one.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(impl.Get("no_such_key"), "#unknown#");
        // This key is listed but its text is null, which reads the same as a key that does not
        // exist.
        EXPECT_EQ(impl.Get("no_text"), "#unknown#");
        EXPECT_EQ(impl.GetFormat("no_such_key", {"1"}), "#unknown#");
    }
    // The caches are per language: a change of language serves the new texts.
    impl.SetLanguage("简体中文", false);
    EXPECT_EQ(impl.Get("two_lines"), "第一\n第二");
}

// Arguments are matched to "%s" by position, and a mismatch in number is never an error.
TEST_F(LocalizeFixture, FormatFillsMarkersInOrder) {
    impl.Initialize(kDocument);
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"5", "3"}, "A5B3"},
        {{"5"}, "A5B"},          // a marker without an argument vanishes
        {{"5", "3", "9"}, "A5B3"},  // arguments beyond the markers are dropped
        {{}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(impl.GetFormat("score", c.args), c.expected);
    }
    // Without markers the text comes back unchanged and the argument is dropped.
    EXPECT_EQ(impl.GetFormat("plain", {"x"}), "plain");
    // Line-break escapes are resolved on the formatted path too, not just in Get.
    EXPECT_EQ(impl.GetFormat("two_lines", {"x"}), "first\nsecond");
}

TEST_F(LocalizeFixture, BrokenDocumentsFailClearly) {
    // Here fault is a part of the expected message, so wording around it may change without
    // breaking a row.
    struct Case {
        const char* name;
        const char* document;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", "{\"Keys\": [", "not valid JSON"},
        {"no language", R"({"Keys": ["a"], "DataDictionary": {}})", "Localize 初始化失败，至少需要有一种语言类型"},
        {"texts not strings", R"({"Keys": ["a"], "DataDictionary": {"English": [1]}})", "text 0 of language \"English\""},
        {"fewer texts than keys", R"({"Keys": ["a", "b"], "DataDictionary": {"English": ["x"]}})", "has 1 texts for 2 keys"},
        {"a key twice", R"({"Keys": ["a", "a"], "DataDictionary": {"English": ["x", "y"]}})", "key \"a\" is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each row, so the last check cannot see texts loaded by an earlier one.
        LocalizeImpl service;
        try {
            service.Initialize(c.document);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
        // Several of these documents do list "a" with a text, so this shows that a failed
        // Initialize leaves nothing half loaded to be served.
        EXPECT_EQ(service.Get("a"), "#unknown#");
    }
}

TEST_F(LocalizeFixture, ABrokenLanguageListLeavesTheLoadedLanguageAndTheSavedChoice) {
    // Thai has one text for two keys, yet Initialize accepts the document. The same fault in
    // English, the language loaded at start, is rejected in the test above, so the count is
    // checked when a language is loaded.
    impl.Initialize(R"({"Keys": ["a", "b"], "DataDictionary": {"English": ["x", "y"], "Thai": ["only one"]}})");
    // The throw has to come before the language is replaced, saved or announced; the checks below
    // hold that order.
    EXPECT_THROW(impl.SetLanguage("Thai", false), std::out_of_range);
    EXPECT_EQ(impl.LanguageName(), "English");
    EXPECT_EQ(impl.Get("b"), "y");
    EXPECT_FALSE(engine::Prefs::Shared().HasKey(kPrefsKey)) << "the next start must not load the broken list";
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizeFixture, FacadeMakesItsHolderOnFirstUseAndReadsTheBuiltInDocument) {
    // Document and content root must be in place before the first facade call, because that call
    // makes the holder and loads the texts.
    folder.Write("content/MorvaneLocalize_AllInOne.json", kDocument);
    engine::AssetStore::SetContentRoot(folder.File("content"));

    // The small document has no such key, so the answer is "#unknown#", but the call has already
    // created the holder.
    EXPECT_EQ(Localize::Get(MorvaneLocalize::LocalizeKeys::messagebox_yes), "#unknown#");
    LocalizeInPlaying* holder = LocalizeInPlaying::Instance();
    // Arguments of different types become text before they fill the markers: 7 gives "7" and 1.5
    // gives "1.5".
    EXPECT_EQ(Localize::GetFormat("score", 7, 1.5), "A7B1.5");
    // A bool is written with a capital, "True", not as 1 or "true".
    EXPECT_EQ(Localize::GetFormat("score", "x", true), "AxBTrue");
    // Building again while a holder exists keeps that holder.
    Localize::Build();
    EXPECT_EQ(LocalizeInPlaying::Instance(), holder);

    // Once its object is destroyed the holder reads as absent and is made anew.
    engine::SceneObject::DestroyImmediate(holder->gameObject());
    EXPECT_FALSE(LocalizeInPlaying::HasInstance());
    // The new holder loads the document again, so the content root must still be set at this
    // point.
    EXPECT_EQ(Localize::Get("home_play"), "Play");
    EXPECT_TRUE(LocalizeInPlaying::HasInstance());
}

TEST_F(LocalizeFixture, AMissingDocumentFailsTheFirstCallAndLeavesAServiceWithoutTexts) {
    // Nothing is written to this folder, so the built-in document cannot be found.
    engine::AssetStore::SetContentRoot(folder.File("empty-content"));
    const std::string message = ThrownMessage<MorvaneUtils::FrameworkError>([] { Localize::Build(); });
    EXPECT_EQ(message, "未找到 MorvaneLocalize_AllInOne.json 请执行'Morvane/Localize/一键导出localize'");
    // The holder is created before loading fails and it stays, which is why the calls below answer
    // "#unknown#" instead of throwing again.
    EXPECT_TRUE(LocalizeInPlaying::HasInstance());
    EXPECT_EQ(Localize::Get("home_play"), "#unknown#");
    EXPECT_EQ(Localize::GetFormat("score", 1), "#unknown#");
    // Even "English" is refused, since no language was loaded from any document.
    EXPECT_THROW(Localize::Impl().SetLanguage("English", false), MorvaneUtils::FrameworkError);
    // With no language at all there is nothing to fall back to.
    EXPECT_THROW(Localize::FollowSystem(StartupLanguageName), MorvaneUtils::FrameworkError);
}

TEST(LanguageChangedEvent, SubscribersComeAndGoFromAnyThread) {
    MorvaneLocalize::LanguageChangedEvent event;
    // Static because a member function of a local struct cannot reach the automatic variables of
    // the enclosing function.
    static std::atomic<int> raised{0};
    struct Listener {
        void OnChanged() { ++raised; }
    };
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    // Sized once up front, so the addresses handed to the threads stay valid; growing the vector
    // would move the listeners.
    std::vector<Listener> listeners(kThreads * kPerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while the thread runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Each thread owns its own block, for example 200 to 399 for t = 1, so the event
                // is the only thing the threads share.
                Listener* l = &listeners[t * kPerThread + i];
                event.Add(MorvaneUtils::TimerCallback(l, &Listener::OnChanged));
                // The odd listeners leave again, 100 of each 200. The callback is built anew, so
                // Remove has to match by object and method.
                if (i % 2) event.Remove(MorvaneUtils::TimerCallback(l, &Listener::OnChanged));
            }
        });
    }
    // All threads must be done before the raise, or the count would depend on timing. Four threads
    // leave 4 * 100 = 400 subscribers.
    for (auto& thread : threads) thread.join();
    event.Raise();
    EXPECT_EQ(raised.load(), kThreads * kPerThread / 2) << "no subscription lost or kept by a race";

    // A subscriber that removes itself during a raise is called this once.
    raised = 0;
    MorvaneLocalize::LanguageChangedEvent single;
    struct SelfRemover {
        MorvaneLocalize::LanguageChangedEvent* event;
        void OnChanged() {
            ++raised;
            // Runs while Raise is still calling subscribers, so the event has to allow its list to
            // change during a raise.
            event->Remove(MorvaneUtils::TimerCallback(this, &SelfRemover::OnChanged));
        }
    } remover{&single};
    single.Add(MorvaneUtils::TimerCallback(&remover, &SelfRemover::OnChanged));
    single.Raise();
    // The first raise has already removed the only subscriber, so this one calls nobody and the
    // count stays at 1.
    single.Raise();
    EXPECT_EQ(raised.load(), 1);
    EXPECT_FALSE(single.HasSubscribers());
}

}  // namespace
