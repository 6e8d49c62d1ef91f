// The game's record: a new player's archive, reading stored text, the typed access of the facade.
#include <fstream>
#include <sstream>

#include "tests/framework/archive/ArchiveFixture.h"

namespace ArchiveTests {
namespace {

using MorvaneArchive::Archive;
using MorvaneArchive::ArchiveVer1001;

// Pins how ArchiveVer1001 is created, read and written. Stored text goes in through Put, Open
// turns it into the record, and SaveAndStore writes it out again for an exact comparison, so text
// must be put before Open and read back after the save. A new player's archive gets starting
// contents, while a stored one gets only constructor values for what it lacks. This helper reads a
// fixture file in binary and drops line ends at its end, which the stored JSON does not have.
std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/tests/framework/archive/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

class ArchiveVer1001Test : public ArchiveFixture {};

TEST_F(ArchiveVer1001Test, FirstStartFromAnEmptyFolderStoresTheNewPlayersArchiveAsCompactJson) {
    Open("sdk_user_player");
    EXPECT_TRUE(FileNames().empty()) << "nothing is stored before the first save";
    SaveAndStore();

    const std::string ms = std::to_string(kWallClockMs);
    // The whole text is compared, so member order, the 1.0 of the floats, null for absent values
    // and the lack of spaces all count. Write and create time are equal because both come from the
    // fixture's fixed clock.
    EXPECT_EQ(Stored("sdk_user_player"),
              "{\"__WriteTimeStampMs\":" + ms + ",\"__CreateTimeStampMs\":" + ms +
                  ",\"__Version\":1001,\"__InitialVersion\":1001,"
                  "\"UserID\":\"sdk_user_player\",\"SfxVolume\":1.0,\"BgmVolume\":1.0,\"UnShippingIAP\":null,"
                  "\"Diamond\":0,\"Coin\":0,\"RolePiece\":0,\"FinishLevel\":0,\"ThemeLevel\":1,\"EquipRoleID\":1001,"
                  "\"ReviveCoinNumber\":0,"
                  "\"Roles\":[{\"roleID\":1001,\"sensitivityLv\":0,\"jumpHeightLv\":0,\"damageReductionLv\":0,"
                  "\"luckyLv\":0,\"hpLv\":0}],"
                  "\"LevelDatas\":[{\"score\":0,\"star\":0,\"mapId\":0,\"propValue\":\"0\"}],"
                  "\"ShopFreeStartTimeMs\":0,\"IsShake\":true,\"SignInDay\":0,\"HasSignInToday\":false,"
                  "\"TomorrowTimeStampMs\":0,\"OnlineTime\":0.0,\"onlineReward\":{\"recivedTimesArray\":[0,0,0,0,0]},"
                  "\"AcceptedIAPOrders\":null}");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.sdk_user_player.bin"});
}

TEST_F(ArchiveVer1001Test, NewArchiveTakesTheSignedInUserAsOwner) {
    // Must be set before Open, since the new archive is made there and takes its owner at that
    // point.
    Brivo::App::SDKUserID = "GAID-1234";
    Open("GAID-1234");
    EXPECT_EQ(Record()->UserID, "GAID-1234");
}

TEST_F(ArchiveVer1001Test, MembersMissingFromStoredTextKeepTheConstructorValues) {
    Put("p", "{\"__Version\":1001,\"Coin\":12}");
    Open("p");
    const ArchiveVer1001& r = *Record();
    EXPECT_EQ(r.Coin, 12);
    EXPECT_EQ(r.SfxVolume, 1.0f);
    EXPECT_EQ(r.BgmVolume, 1.0f);
    EXPECT_EQ(r.ThemeLevel, 1);
    EXPECT_FALSE(r.UnShippingIAP.has_value());
    EXPECT_FALSE(r.UserID.has_value());
    // The five counters exist even though the stored text says nothing about them.
    EXPECT_EQ(r.onlineReward.recivedTimesArray, std::vector<int>(5, 0));
    EXPECT_TRUE(r.Roles.empty()) << "a stored archive is not given the new player's contents";
    // false and 0 are the bare constructor values; a new player's archive has true and 1001 in
    // these two members.
    EXPECT_FALSE(r.IsShake);
    EXPECT_EQ(r.EquipRoleID, 0);
}

// The stored form of version 1001 is pinned by a fixture file: it must read, and a save must give
// back the same text but for the write time.
TEST_F(ArchiveVer1001Test, StoredFixtureReadsAndWritesBackUnchanged) {
    const std::string fixture = FixtureText("archive-1001.json");
    Put("player", fixture);
    Open("player");
    const ArchiveVer1001& r = *Record();
    EXPECT_EQ(r.CreateTimeStampMs, 1690000000123);
    EXPECT_EQ(r.InitialVersion, 1001);
    EXPECT_EQ(r.UserID, "player");
    EXPECT_EQ(r.SfxVolume, 0.6f);
    EXPECT_EQ(r.BgmVolume, 0.25f);
    // The second id contains quotes, which are unescaped when read and must be escaped again by
    // the save below.
    EXPECT_EQ(r.UnShippingIAP, (std::vector<std::string>{"com.brivo.gem60", "com.brivo.\"vip\""}));
    EXPECT_EQ(r.Diamond, 340);
    EXPECT_EQ(r.Coin, 2147483647);
    EXPECT_EQ(r.RolePiece, 17);
    EXPECT_EQ(r.FinishLevel, 12);
    EXPECT_EQ(r.ThemeLevel, 3);
    EXPECT_EQ(r.EquipRoleID, 1003);
    EXPECT_EQ(r.ReviveCoinNumber, 2);
    ASSERT_EQ(r.Roles.size(), 2u);
    EXPECT_EQ(r.Roles[1].roleID, 1003);
    EXPECT_EQ(r.Roles[1].hpLv, 5);
    ASSERT_EQ(r.LevelDatas.size(), 2u);
    // An absent value reads as nullopt, which is kept apart from empty text.
    EXPECT_EQ(r.LevelDatas[1].propValue, std::nullopt);
    EXPECT_EQ(r.LevelDatas[0].propValue, "跑酷 12.5");
    // This value is in seconds, unlike TomorrowTimeStampMs below, which counts milliseconds.
    EXPECT_EQ(r.ShopFreeStartTimeMs, 1690003600);
    EXPECT_TRUE(r.IsShake);
    EXPECT_EQ(r.SignInDay, 4);
    EXPECT_TRUE(r.HasSignInToday);
    EXPECT_EQ(r.TomorrowTimeStampMs, 1690070400000);
    EXPECT_EQ(r.OnlineTime, 361.5f);
    EXPECT_EQ(r.onlineReward.recivedTimesArray, (std::vector<int>{1, 1, 0, 0, 0}));

    SaveAndStore();
    // The write time is the one stored value the save may change, so the expected text gets the
    // fixed clock's time in its place. The member name is part of the search, which keeps the
    // create time from being matched.
    const std::string oldStamp = "\"__WriteTimeStampMs\":1690000999999";
    std::string want = fixture;
    want.replace(want.find(oldStamp), oldStamp.size(), "\"__WriteTimeStampMs\":" + std::to_string(kWallClockMs));
    // A member added after the fixture was written comes back with its constructor value.
    want.insert(want.size() - 1, ",\"AcceptedIAPOrders\":null");
    EXPECT_EQ(Stored("player"), want);
}

TEST_F(ArchiveVer1001Test, TypedAccessNeedsInitializeAndAnswersNothingForAnotherType) {
    EXPECT_THROW(
        {
            try {
                // Runs before any Open. The inner catch checks the text and throws the error on,
                // so that EXPECT_THROW can still check its type.
                Archive::Data();
            } catch (const MorvaneUtils::FrameworkError& e) {
                EXPECT_STREQ(e.what(), "未执行初始化，Archive.Initialize(InitializeParams param)");
                throw;
            }
        },
        MorvaneUtils::FrameworkError);

    // Shares the base class with the loaded record but is another type, so asking for it must give
    // null and not a wrongly cast pointer.
    struct OtherRecord : MorvaneArchive::ArchiveData {};
    Open("p");
    EXPECT_EQ(Archive::Data(), Archive::DataAs<ArchiveVer1001>());
    EXPECT_NE(Archive::Data(), nullptr);
    EXPECT_EQ(Archive::DataAs<OtherRecord>(), nullptr);
}

}  // namespace
}  // namespace ArchiveTests
