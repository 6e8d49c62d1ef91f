// Reading: a missing archive, member matching, unreadable archives, upgrades through the versions.
#include <algorithm>
#include <filesystem>

#include "engine/core/TypeRegistry.h"
#include "tests/framework/archive/ArchiveFixture.h"

namespace ArchiveTests {
namespace {

using MorvaneArchive::Archive;
using MorvaneArchive::ArchiveData;
using MorvaneArchive::ArchiveRecord;
using MorvaneArchive::ArchiveVer1001;

class ArchiveReadTest : public ArchiveFixture {
protected:
    // Compares the beginning of the name only, because what follows ".corrupt-" differs from one
    // file to the next.
    std::vector<std::string> AsideFiles(const std::string& user) const {
        std::vector<std::string> out;
        for (const auto& name : FileNames())
            if (name.starts_with("__morvane.archive." + user + ".bin.corrupt-")) out.push_back(name);
        return out;
    }
};

TEST_F(ArchiveReadTest, AMissingArchiveGivesANewRecordStoredOnlyByTheFirstSave) {
    // Half a second of frames passes first, yet CreateTimeStampMs below is exactly the clock given
    // to Open: time that ran before Initialize is not added.
    Frames(5);
    Open("p");
    const ArchiveData& r = *Archive::Data();
    // Version is still 0 here although the record was made for 1001; the stored text carries 1001
    // once a save has gone through. InitialVersion is filled in at creation.
    EXPECT_EQ(r.Version, 0);
    EXPECT_EQ(r.WriteTimeStampMs, 0);
    EXPECT_EQ(r.InitialVersion, 1001);
    EXPECT_EQ(r.CreateTimeStampMs, kWallClockMs);
    Frames(3);
    EXPECT_TRUE(FileNames().empty());
    EXPECT_EQ(writes, 0);
}

TEST_F(ArchiveReadTest, AnArchiveOfTheLatestVersionIsReadAsStoredAndNotWritten) {
    // Deliberately unlike what the writer produces: most members are missing and the order
    // differs. Had the archive been written again, the comparison at the end would show it.
    const std::string text = "{\"__Version\":1001,\"__CreateTimeStampMs\":5,\"Coin\":3}";
    Put("p", text);
    // Starts the count anew after Put, so that only writes from Open onwards matter.
    writes = 0;
    Open("p");
    EXPECT_EQ(Record()->Coin, 3);
    EXPECT_EQ(Record()->CreateTimeStampMs, 5);
    Frames(2);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Stored("p"), text);
}

TEST_F(ArchiveReadTest, MembersMatchByNameThenWithoutRegardToCase) {
    // The text opens with a UTF-8 byte order mark, which must be skipped. "coin" stands before
    // "Coin", so the exact name has to win by rule and not by coming first. "Unknown" has no
    // member to go to and is passed over, with all that is nested in it.
    Put("p",
        "\xEF\xBB\xBF{\"coin\":2,\"Coin\":1,\"DIAMOND\":4,\"__version\":1001,\"Unknown\":{\"deep\":[1,2]},"
        "\"roles\":[{\"ROLEID\":1002,\"hplv\":3},null],\"UnShippingIAP\":[\"a\",null,\"b\"],\"onlineReward\":null}");
    Open("p");
    const ArchiveVer1001& r = *Record();
    EXPECT_EQ(r.Coin, 1) << "the exact name wins over one that differs in case";
    EXPECT_EQ(r.Diamond, 4);
    // The null element is dropped and not turned into a default role, so two elements give one
    // role. The same happens to the null in UnShippingIAP.
    ASSERT_EQ(r.Roles.size(), 1u);
    EXPECT_EQ(r.Roles[0].roleID, 1002);
    EXPECT_EQ(r.Roles[0].hpLv, 3);
    EXPECT_EQ(r.UnShippingIAP, (std::vector<std::string>{"a", "b"}));
    // A null for a whole member leaves it as the constructor made it, here five zeros.
    EXPECT_EQ(r.onlineReward.recivedTimesArray, std::vector<int>(5, 0));
}

TEST_F(ArchiveReadTest, AnUnreadableArchiveIsKeptAsideAndTheGameGoesOnWithANewOne) {
    // Each reason is looked for inside the logged error. The three cases with a wrong value show
    // that the message names the path down to the element, as in Roles[0].roleID. A missing
    // version counts as 0, and a version above the newest known one, 1002 against 1001, is refused
    // and not read as far as possible.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "garbage", "it is not JSON"},
        {"cut short", "{\"__Version\":1001,\"Coin\":1", "it is not JSON"},
        {"empty", "", "it is not JSON"},
        {"not an object", "[1001]", "the archive should be a JSON object"},
        {"wrong kind", "{\"__Version\":1001,\"Coin\":\"lots\"}", "member \"Coin\" should be a 32-bit integer but is a text"},
        {"out of range", "{\"__Version\":1001,\"Coin\":3000000000}",
         "member \"Coin\" should be a 32-bit integer but is an integer (3000000000)"},
        {"nested", "{\"__Version\":1001,\"Roles\":[{\"roleID\":1.5}]}",
         "member \"Roles[0].roleID\" should be a 32-bit integer but is a number (1.5)"},
        {"unknown version", "{\"__Version\":1002,\"Coin\":1}", "its version 1002 is not one this build reads (1001)"},
        {"no version", "{\"Coin\":1}", "its version 0 is not one this build reads (1001)"},
        {"broken UTF-8", "{\"__Version\":1001,\"UserID\":\"\xC3\x28\"}", "it is not JSON"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A user for each case, so that files set aside by earlier cases are not counted again.
        const std::string user = "player_" + std::to_string(n++);
        Put(user, c.text);
        logged.clear();
        ASSERT_NO_THROW(Open(user));
        EXPECT_EQ(Record()->InitialVersion, 1001) << "a new archive";
        EXPECT_EQ(Record()->EquipRoleID, 1001);
        // The file was moved, not copied: its old name stays free until the new archive is first
        // saved.
        EXPECT_FALSE(engine::Files::Exists(SavePath(user)));
        const auto aside = AsideFiles(user);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::Files::ReadAllText(folder / aside[0]), c.text) << "kept byte for byte";
        const auto errors = LoggedTexts(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("a new archive was started"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find(user), std::string::npos) << "masked: " << errors[0];

        // Saving the new archive takes the old name again and must neither touch the copy set
        // aside nor make a second one.
        SaveAndStore();
        EXPECT_EQ(StoredJson(user)["__Version"], 1001);
        EXPECT_EQ(AsideFiles(user).size(), 1u);
    }
}

TEST_F(ArchiveReadTest, AFolderInPlaceOfTheArchiveIsMovedAsideToo) {
    // The inner folder is a marker: finding it under the new name proves that the folder was moved
    // with its contents and not deleted.
    std::filesystem::create_directories(folder / "__morvane.archive.p.bin/inner");
    Open("p");
    SaveAndStore();
    EXPECT_EQ(StoredJson("p")["EquipRoleID"], 1001);
    int aside = 0;
    // Each match adds 1, so the sum is the number of folders set aside with the marker still in
    // them.
    for (const auto& path : engine::Files::ListDirectories(folder.path(), false))
        aside += std::filesystem::path(path).filename().string().starts_with("__morvane.archive.p.bin.corrupt-") &&
                 engine::Files::DirectoryExists(path + "/inner");
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(LoggedTexts(engine::LogType::Error).size(), 1u);
}

TEST_F(ArchiveReadTest, AnUnreadableArchiveInThePreferencesStoreIsKeptUnderAnotherKey) {
    // On this platform the archive lives in the preferences store, so the broken text has to move
    // to another key instead of another file.
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::WebGLPlayer);
    engine::Prefs::Shared().SetString("_morvane.archive.p", "{broken");
    Open("p");
    EXPECT_EQ(Record()->EquipRoleID, 1001);
    EXPECT_FALSE(engine::Prefs::Shared().HasKey("_morvane.archive.p"));
    // A key counts only if its text is unchanged, so a copy with altered contents would leave the
    // count at 0.
    int kept = 0;
    for (const auto& key : engine::Prefs::Shared().Keys())
        if (key.starts_with("_morvane.archive.p.corrupt-")) kept += engine::Prefs::Shared().GetString(key) == "{broken";
    EXPECT_EQ(kept, 1);
}

// Records of three versions of a made-up game: 1 and 2 have their own types, 3 is the real record.
struct RecordV1 : ArchiveRecord<RecordV1> {
    std::int32_t Gold = 0;
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("Gold", self.Gold);
    }
};
struct RecordV2 : ArchiveRecord<RecordV2> {
    std::int32_t Gold = 0;
    std::int32_t Gems = 0;
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("Gold", self.Gold);
        v("Gems", self.Gems);
    }
};
template <class T>
struct Make : MorvaneArchive::ICreateArchive<T> {
    std::unique_ptr<T> CreateArchive() override { return std::make_unique<T>(); }
};
// Copies the game's own members only. The base fields, such as CreateTimeStampMs, are left alone
// here and still arrive in the final record. The 10 gems are found nowhere else, so they show
// later that this step ran.
struct V1ToV2 : MorvaneArchive::IUpgradeToArchive<RecordV1, RecordV2> {
    std::unique_ptr<RecordV2> UpgradeArchive(RecordV1& older) override {
        auto newer = std::make_unique<RecordV2>();
        newer->Gold = older.Gold;
        newer->Gems = 10;
        return newer;
    }
};
// Here the members change their names: Gold becomes Coin and Gems becomes Diamond.
struct V2ToV3 : MorvaneArchive::IUpgradeToArchive<RecordV2, ArchiveVer1001> {
    std::unique_ptr<ArchiveVer1001> UpgradeArchive(RecordV2& older) override {
        auto newer = std::make_unique<ArchiveVer1001>();
        newer->Coin = older.Gold;
        newer->Diamond = older.Gems;
        return newer;
    }
};
// Registered in the order 1, 3, 2, so the upgrade path has to follow the version numbers and not
// the order of registration. An upgrader is given with the version it leads to: V1ToV2 belongs to
// 2, V2ToV3 to 3. The version is the registered number, so ArchiveVer1001 is version 3 here.
struct ThreeVersions : MorvaneArchive::BaseBinding {
    ThreeVersions() {
        Register<RecordV1, Make<RecordV1>>(1);
        Register<ArchiveVer1001, Make<ArchiveVer1001>, V2ToV3>(3);
        Register<RecordV2, Make<RecordV2>, V1ToV2>(2);
    }
};
// Version 2 is the latest but has no way to it from 1, so an archive of version 1 can be read and
// not upgraded.
struct NoUpgrader : MorvaneArchive::BaseBinding {
    NoUpgrader() {
        Register<RecordV1, Make<RecordV1>>(1);
        Register<RecordV2, Make<RecordV2>>(2);
    }
};

class ArchiveUpgradeTest : public ArchiveReadTest {
protected:
    void SetUp() override {
        // The base SetUp must come first, since it clears the binding name that is set below.
        ArchiveReadTest::SetUp();
        engine::RegisterType<ThreeVersions>("ArchiveTests.ThreeVersions");
        engine::RegisterType<NoUpgrader>("ArchiveTests.NoUpgrader");
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests("ArchiveTests.ThreeVersions");
    }
    std::vector<std::string> UpgradeLines() const {
        std::vector<std::string> out;
        for (const auto& text : LoggedTexts(engine::LogType::Log))
            if (text.starts_with("[Archive][存档升级]")) out.push_back(text);
        return out;
    }
};

TEST_F(ArchiveUpgradeTest, AnOlderArchiveIsUpgradedStepByStepAndStoredAtOnce) {
    // From 1, Gold 40 passes through both steps and the first adds 10 gems, giving Coin 40 and
    // Diamond 10. From 2, the first step is skipped, so the stored 3 gems become Diamond 3. The
    // user "old_player" is logged with its first two and last two characters.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> steps;
        int diamonds;
    } cases[] = {
        {"from 1", "{\"__Version\":1,\"__InitialVersion\":1,\"__CreateTimeStampMs\":77,\"Gold\":40}",
         {"[Archive][存档升级] 用户：ol****er 从 1-->2", "[Archive][存档升级] 用户：ol****er 从 2-->3"}, 10},
        {"from 2", "{\"__Version\":2,\"__InitialVersion\":1,\"__CreateTimeStampMs\":77,\"Gold\":40,\"Gems\":3}",
         {"[Archive][存档升级] 用户：ol****er 从 2-->3"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one user. Nothing is buffered at this point, so Open reads the replaced
        // file and not the record of the case before.
        Put("old_player", c.text);
        logged.clear();
        Open("old_player");
        EXPECT_EQ(UpgradeLines(), c.steps);
        const ArchiveVer1001& r = *Record();
        EXPECT_EQ(r.Coin, 40);
        EXPECT_EQ(r.Diamond, c.diamonds);
        EXPECT_EQ(r.CreateTimeStampMs, 77) << "the base fields are carried through";
        EXPECT_EQ(r.InitialVersion, 1);
        // Stored again inside Initialize, before any frame.
        const nlohmann::json stored = StoredJson("old_player");
        // The version moves on to 3 while the initial version stays 1, so an archive keeps the
        // version it began with.
        EXPECT_EQ(stored["__Version"], 3);
        EXPECT_EQ(stored["__InitialVersion"], 1);
        EXPECT_EQ(stored["Coin"], 40);
        // The file holds the new type's members alone; the upgraded values are not merged into the
        // old text.
        EXPECT_FALSE(stored.contains("Gold"));
    }
}

TEST_F(ArchiveUpgradeTest, InThePreferencesStoreTheUpgradeIsStoredByTheNextFrame) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::WebGLPlayer);
    const std::string text = "{\"__Version\":1,\"Gold\":40}";
    engine::Prefs::Shared().SetString("_morvane.archive.p", text);
    Open("p");
    EXPECT_EQ(Record()->Coin, 40);
    // Unlike a file, which is written inside Initialize, the store still holds the old text after
    // Open. The upgraded record is in memory and reaches the store with the next frame.
    EXPECT_EQ(engine::Prefs::Shared().GetString("_morvane.archive.p"), text);
    Frames(1);
    EXPECT_EQ(nlohmann::json::parse(engine::Prefs::Shared().GetString("_morvane.archive.p"))["__Version"], 3);
}

TEST_F(ArchiveUpgradeTest, AVersionWithoutUpgraderFailsAndLeavesTheArchiveInPlace) {
    // Replaces the name chosen in SetUp; it has to be set before Open, which looks the binding up.
    MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests("ArchiveTests.NoUpgrader");
    const std::string text = "{\"__Version\":1,\"Gold\":40}";
    Put("p", text);
    EXPECT_THROW(Open("p"), MorvaneUtils::NullEntryError);
    // The failure comes after a successful read, so the text must survive for a build that has the
    // missing step.
    EXPECT_EQ(Stored("p"), text);
    EXPECT_TRUE(AsideFiles("p").empty()) << "a readable archive is never moved aside";
}

TEST(ArchiveBinding, RegistryErrorsAndTheKeptHistory) {
    struct Late : MorvaneArchive::BaseBinding {
        void Add(int version) { Register<RecordV1, Make<RecordV1>>(version); }
    } binding;
    // Besides failing on an empty registry, this call fixes the history, which is why the versions
    // added next do not appear in it.
    EXPECT_THROW(binding.LatestVersion(), MorvaneUtils::InvalidOperationError);
    binding.Add(5);
    binding.Add(2);
    EXPECT_THROW(binding.Add(2), MorvaneUtils::DuplicateKeyError);
    EXPECT_THROW(binding.GetVersionBinding(3), MorvaneUtils::KeyNotFoundError);
    // The history above was taken while it was empty and is kept; a fresh binding sees the order.
    EXPECT_TRUE(binding.VersionHistory().empty());

    struct Ordered : MorvaneArchive::BaseBinding {
        Ordered() {
            Register<RecordV2, Make<RecordV2>>(20);
            Register<RecordV1, Make<RecordV1>>(10);
        }
        void Add(int version) { Register<RecordV1, Make<RecordV1>>(version); }
    } ordered;
    // Registered as 20 and then 10; the history is sorted by number.
    EXPECT_EQ(ordered.VersionHistory(), (std::vector<int>{10, 20}));
    // The history was taken just above, so 30 does not become the latest version. The lookup by
    // number does not depend on the history and finds it.
    ordered.Add(30);
    EXPECT_EQ(ordered.LatestVersion(), 20);
    EXPECT_EQ(ordered.GetVersionBinding(30).DataType.Name, "RecordV1");
}

}  // namespace
}  // namespace ArchiveTests
