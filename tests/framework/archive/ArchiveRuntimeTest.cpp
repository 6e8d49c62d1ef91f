// The archive service: its one instance, user ids, the clock, the storage mode, a second Initialize.
#include "tests/framework/archive/ArchiveFixture.h"

namespace ArchiveTests {
namespace {

using MorvaneArchive::Archive;
using MorvaneArchive::ArchiveInRuntime;
using MorvaneArchive::DateTime;
using MorvaneArchive::DateTimeKind;
using MorvaneArchive::InitializeParams;

class ArchiveRuntimeTest : public ArchiveFixture {};

TEST_F(ArchiveRuntimeTest, ServiceOverWritesBeforeInitializeAndForgetsItsRecordOnceDestroyed) {
    ArchiveInRuntime* first = ArchiveInRuntime::Instance();
    EXPECT_NE(first->OverWriter(), nullptr) << "over-writing works before Initialize";
    EXPECT_EQ(first->Writer(), nullptr);

    // The pointer first is dead from here on. A new address would prove nothing, as the next
    // service may be given the same memory, so the record is checked instead.
    engine::SceneObject::DestroyImmediate(first->gameObject());
    ArchiveInRuntime* second = ArchiveInRuntime::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->RawData(), nullptr);
}

TEST_F(ArchiveRuntimeTest, UserIdsOutsideTheFileNameSafeSetAreRefusedAndChangeNothing) {
    Open("player-1");
    ArchiveInRuntime* runtime = Runtime();
    // The record and the clock offset are noted now, to be compared after each refused call.
    MorvaneArchive::ArchiveData* loaded = runtime->RawData();
    const std::int64_t offset = static_cast<std::int64_t>(runtime->DateTimeOffset());

    // The rule about '.' comes first: "../../etc/passwd" holds '/' as well but gets the message
    // about the dot. Positions count from 1 and in bytes, so the Chinese name fails at its first
    // byte, 0xE7. Bytes that do not print well, such as the space, are shown in hex. 129 is the
    // shortest length refused.
    const struct {
        std::string user;
        std::string message;
    } cases[] = {
        {"a.b", "存档用户名不支持'.'符号"},
        {"..", "存档用户名不支持'.'符号"},
        {"../../etc/passwd", "存档用户名不支持'.'符号"},
        {"a/b", "archive user ids may hold only letters, digits, '-' and '_'; character 2 is '/'"},
        {"a\\b", "archive user ids may hold only letters, digits, '-' and '_'; character 2 is '\\'"},
        {"two words", "archive user ids may hold only letters, digits, '-' and '_'; character 4 is byte 0x20"},
        {"玩家", "archive user ids may hold only letters, digits, '-' and '_'; character 1 is byte 0xE7"},
        {std::string("nul\0x", 5), "archive user ids may hold only letters, digits, '-' and '_'; character 4 is byte 0x00"},
        {std::string(129, 'a'), "archive user ids are at most 128 characters long; this one has 129"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // The clock given is 500 s ahead, so a call that moved the clock before refusing the
            // user would show up in the offset below.
            Archive::Initialize({.DateTimeNow = DateTime{kWallClock + 500, DateTimeKind::Utc}, .User = c.user});
            ADD_FAILURE() << "accepted";
        } catch (const MorvaneUtils::FrameworkError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(runtime->User(), "player-1");
        EXPECT_EQ(runtime->RawData(), loaded);
        EXPECT_EQ(static_cast<std::int64_t>(runtime->DateTimeOffset()), offset);
        // Over-writing applies the same rule to the id, even though the text itself is an
        // acceptable archive.
        EXPECT_THROW(Archive::OverWriteToLocalFile(c.user, "{\"__Version\":1001}"), MorvaneUtils::FrameworkError);
    }
    EXPECT_EQ(FileNames(), std::vector<std::string>{}) << "no file was made for any refused id";
}

TEST_F(ArchiveRuntimeTest, AnEmptyUserOpensTheDefaultArchive) {
    // With no user given the id becomes "default", and both the file name and the preferences key
    // are built from it.
    Archive::Initialize({});
    ArchiveInRuntime* runtime = Runtime();
    EXPECT_EQ(runtime->User(), "default");
    EXPECT_EQ(runtime->GetCurrentFileSavePath(), folder / "__morvane.archive.default.bin");
    EXPECT_EQ(runtime->GetCurrentPrefsKey(), "_morvane.archive.default");
    SaveAndStore();
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.default.bin"});
}

TEST_F(ArchiveRuntimeTest, TimestampIsTheGivenClockAdvancedByRealTimeOnly) {
    engine::Loop::SetFixedFrameTime(0.125);  // exact in binary, so the truncation to milliseconds is too
    const int localOffset = 2 * 3600;
    engine::Time::SetWallClock([] { return kWallClock; }, localOffset);
    // With an offset of 7200 s, a local time of kWallClock + 7200 is the same moment as kWallClock
    // in UTC. The unspecified kind is one second later and has the offset taken off too, giving
    // 1000 ms more. A quarter second in the first case gives 250 ms.
    const struct {
        const char* name;
        std::optional<DateTime> now;
        std::int64_t expectedMs;
    } cases[] = {
        {"utc", DateTime{kWallClock + 0.25, DateTimeKind::Utc}, kWallClockMs + 250},
        {"local", DateTime{kWallClock + localOffset, DateTimeKind::Local}, kWallClockMs},
        {"no kind counts as local", DateTime{kWallClock + localOffset + 1, DateTimeKind::Unspecified}, kWallClockMs + 1000},
        {"absent reads the local clock", std::nullopt, kWallClockMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These 0.375 s pass before each Initialize and must not appear in the timestamp, which
        // starts from the clock given then.
        Frames(3);
        Archive::Initialize({.DateTimeNow = c.now, .User = "p"});
        EXPECT_EQ(Runtime()->TimestampNow(), c.expectedMs);
    }
    // A device clock changed while running does not move it; real time does.
    engine::Time::SetWallClock([] { return kWallClock + 86400.0; }, localOffset);
    // The device clock has jumped by a day, but four frames of 0.125 s add just 500 ms to the time
    // of the last case.
    Frames(4);
    EXPECT_EQ(Runtime()->TimestampNow(), kWallClockMs + 500);
}

TEST_F(ArchiveRuntimeTest, SaveBeforeInitializeStoresNothing) {
    // With no archive open, a save is neither an error nor kept for later.
    Archive::Save();
    Frames(3);
    EXPECT_TRUE(FileNames().empty());
    EXPECT_EQ(writes, 0);
}

TEST_F(ArchiveRuntimeTest, ThePlatformChoosesTheStorage) {
    using engine::RuntimePlatform;
    const struct {
        RuntimePlatform platform;
        bool file;
    } cases[] = {
        {RuntimePlatform::LinuxPlayer, true}, {RuntimePlatform::WindowsPlayer, true},
        {RuntimePlatform::IPhonePlayer, true}, {RuntimePlatform::Android, true},
        {RuntimePlatform::WebGLPlayer, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "user" + std::to_string(n++);
        SCOPED_TRACE(std::string(engine::AppInfo::PlatformName(c.platform)));
        // Set before Open, which picks the storage by platform.
        engine::AppInfo::SetPlatform(c.platform);
        Open(user);
        Record()->Coin = 77;
        SaveAndStore();
        const std::string key = "_morvane.archive." + user;
        // Exactly one of the two places holds the archive: the file, or the key in the preferences
        // store.
        EXPECT_EQ(engine::Files::FileExists(SavePath(user)), c.file);
        EXPECT_EQ(engine::Prefs::Shared().HasKey(key), !c.file);
        const std::string text = c.file ? Stored(user).value_or("") : engine::Prefs::Shared().GetString(key);
        EXPECT_EQ(nlohmann::json::parse(text)["Coin"], 77);
        // The next start reads it back from the same storage.
        Open(user);
        EXPECT_EQ(Record()->Coin, 77);
    }

    // A platform with no storage chosen for it makes Open throw, and the message names the
    // platform.
    engine::AppInfo::SetPlatform(RuntimePlatform::OSXPlayer);
    try {
        Open("mac");
        ADD_FAILURE() << "opened on an unsupported platform";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "未适配的平台：OSXPlayer");
    }
}

TEST_F(ArchiveRuntimeTest, WithoutARegisteredBindingInitializeFailsAndKeepsTheUser) {
    Open("first");
    // No type is registered under this name. The binding is looked up before the user is changed,
    // so the first user and the record stay in place.
    ArchiveInRuntime::SetBindingTypeNameForTests("Nowhere.Binding");
    try {
        Open("second");
        ADD_FAILURE() << "opened without a binding";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "未生成Binding,打开存档管理 'Morvane/Archive/存档管理' 会自动构建");
    }
    EXPECT_EQ(Runtime()->User(), "first");
    EXPECT_NE(Runtime()->RawData(), nullptr);
}

TEST_F(ArchiveRuntimeTest, AFailedOpenOfAnotherUserDropsTheFirstUsersRecord) {
    Open("first");
    Record()->Coin = 3;
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::OSXPlayer);
    // Here Open fails later than with a missing binding: the user has already changed to "second"
    // and the first user's record is gone. Had it stayed, the next save would have put it in the
    // second user's file.
    EXPECT_THROW(Open("second"), MorvaneUtils::FrameworkError);
    EXPECT_EQ(Runtime()->User(), "second");
    EXPECT_THROW(Archive::Data(), MorvaneUtils::FrameworkError) << "no record is the second user's";
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // The platform is usable again, but there is no record, so the save has nothing to store.
    SaveAndStore();
    EXPECT_FALSE(Stored("second")) << "the first user's record was not stored as the second's";

    // Opening the same user again after a failure keeps the record it had.
    Open("second");
    // The record is dropped only when the user changes, so a failed attempt for the same user
    // costs nothing.
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::OSXPlayer);
    EXPECT_THROW(Open("second"), MorvaneUtils::FrameworkError);
    EXPECT_NE(Runtime()->RawData(), nullptr);
}

TEST_F(ArchiveRuntimeTest, ASecondInitializeStoresWhatIsBufferedBeforeReadingAnew) {
    Open("p");
    SaveAndStore();

    Record()->Coin = 5;
    Archive::Save();  // buffered, not yet written
    Open("p");
    // Open reads the storage again. It can find 5 there only if the buffered save was stored
    // first.
    EXPECT_EQ(Record()->Coin, 5);

    Record()->Coin = 6;
    Archive::Save();
    Frames(1);  // the write has started; its completion comes next frame
    Open("p");
    EXPECT_EQ(Record()->Coin, 6) << "the text of a write in flight is stored too";

    Record()->Coin = 7;
    Archive::Save();
    Frames(1);
    // Two texts are now under way: 7 in a write that has started and 8 in the buffer. Open has to
    // store the newer one, and the completion of the older one, due in the frames below, must not
    // put 7 back.
    Record()->Coin = 8;
    Archive::Save();
    Open("p");
    EXPECT_EQ(Record()->Coin, 8);
    Frames(2);
    EXPECT_EQ(StoredJson("p")["Coin"], 8) << "the older write in flight did not replace the file";
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.p.bin"}) << "its temporary file is gone";
    EXPECT_TRUE(LoggedTexts(engine::LogType::Error).empty());

    // Opening another user stores the first user's pending save in the first user's file.
    Record()->Coin = 9;
    Archive::Save();
    Open("q");
    EXPECT_EQ(StoredJson("p")["Coin"], 9);
    // The second user has no file and starts from a new record; nothing of the first user's 9
    // carries over.
    EXPECT_EQ(Record()->Coin, 0);
    EXPECT_EQ(Runtime()->User(), "q");
}

TEST_F(ArchiveRuntimeTest, OverWritingAnotherUsersArchiveLeavesTheLoadedOneAndItsPendingSave) {
    Open("player_one");
    Record()->Coin = 9;
    Archive::Save();
    const std::string cloud = "{\"__Version\":1001,\"Coin\":42,\"UserID\":\"player_two\"}";
    // The text goes straight to the other user's file. The save buffered for player_one is not
    // flushed, dropped or redirected by it and is stored by the frames that follow.
    EXPECT_TRUE(Archive::OverWriteToLocalFile("player_two", cloud));
    EXPECT_EQ(Stored("player_two"), cloud) << "stored as given, at once";
    Frames(2);
    EXPECT_EQ(StoredJson("player_one")["Coin"], 9);
    EXPECT_EQ(Record()->Coin, 9);
    Open("player_two");
    EXPECT_EQ(Record()->Coin, 42);
}

TEST_F(ArchiveRuntimeTest, OverWritingWithTextThatIsNoArchiveKeepsTheStoredOne) {
    Put("player_one", "{\"__Version\":1001,\"Coin\":5}");
    // Before the archive is opened, as the cloud-save step does.
    for (const std::string bad : {"<html>502 Bad Gateway</html>", "", "{\"__Version\":7}", "{\"__Version\":1001,\"Coin\":\"x\"}"}) {
        SCOPED_TRACE(bad);
        logged.clear();
        // The text is checked as an archive before the file is touched: the first two are not
        // JSON, version 7 is not registered, and the last has a text for a number. Bad text gives
        // false and a logged error, whereas a bad user id throws, as the end of the test shows.
        EXPECT_FALSE(Archive::OverWriteToLocalFile("player_one", bad));
        EXPECT_EQ(Stored("player_one"), "{\"__Version\":1001,\"Coin\":5}");
        const auto errors = LoggedTexts(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("was not stored, the stored one is kept"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("player_one"), std::string::npos) << "the user id is masked: " << errors[0];
    }
    EXPECT_THROW(Archive::OverWriteToLocalFile("../player_one", "{\"__Version\":1001}"), MorvaneUtils::FrameworkError);
}

TEST_F(ArchiveRuntimeTest, TheUserIdNeverReachesTheLogInClear) {
    // Opening an unreadable archive makes the service log an error as well as the creation line,
    // so the masking is checked on both.
    Put("secret_user_42", "not an archive");
    Open("secret_user_42");
    SaveAndStore();
    bool created = false;
    for (const auto& line : logged) {
        EXPECT_EQ(line.text.find("secret_user_42"), std::string::npos) << line.text;
        // Asks for the exact masked line, first two and last two characters kept. Without it the
        // test would pass on an empty log.
        created |= line.text == "[Archive][构建存档] 用户名：se****42 版本号： 1001 数据类型：ArchiveVer1001";
    }
    EXPECT_TRUE(created);
    EXPECT_EQ(LoggedTexts(engine::LogType::Error).size(), 1u) << "the unreadable archive was reported";
}

}  // namespace
}  // namespace ArchiveTests
