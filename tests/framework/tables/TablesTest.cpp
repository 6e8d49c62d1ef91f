// Configuration tables: look-ups through the exported key indexes, links between tables,
// key-not-found errors, the column kinds, broken documents, and building the registry.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Base64.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/common/Errors.h"
#include "framework/tables/Config.h"
#include "framework/tables/TableHelper.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using frameworktest::TempFolder;
using frameworktest::ThrownMessage;
using MorvaneUtils::KeyNotFoundError;
using namespace Morvane::Excel2Json::Export;

// Row positions in the indexes are deliberately not the ids: the index alone decides.
const char* kDocument = R"({
  "rewardType": {
    "Data": [{"Id": 1, "Name": "Coin", "EnumName": "Coin"}, {"Id": 2, "Name": "Diamond", "EnumName": "Diamond"}],
    "IntKeys": {"id": {"1": 0, "2": 1}},
    "StringKeys": {"name": {"Coin": 0, "Diamond": 1}}
  },
  "taskType": {
    "Data": [{"Id": 1, "Name": "Chase", "EnumName": "Chase"}, {"Id": 4, "Name": "Letters", "EnumName": "Chase"}],
    "IntKeys": {"id": {"1": 0, "4": 1}},
    "StringKeys": {"name": {"Chase": 0, "Letters": 1}}
  },
  "map": {
    "Data": [
      {"Id": 0, "TaskType": "Chase", "Reward1": "Coin", "Reward2": "", "Task": {"Arg1": "300", "Arg2": "600", "Arg3": "1000"}},
      {"Id": 1, "TaskType": "Letters", "Reward1": "Diamond", "Reward2": "   ", "Task": null},
      {"id": 5, "tasktype": "Chase", "TASK": {"arg1": "1", "Arg2": "2", "Arg3": "3"}, "Unknown": [1, 2]}
    ],
    "IntKeys": {"id": {"0": 0, "1": 1, "7": 2, "9": 5}},
    "StringKeys": {}
  },
  "single": {
    "Data": [{"Id": 1, "Name": "Day1", "Reward": "", "Num": 100}, {"Id": 2, "Name": "Day2", "Reward": "Gem", "Num": 5}],
    "IntKeys": {"id": {"1": 0, "2": 1}},
    "StringKeys": {"name": {"Day1": 0, "Day2": 1}}
  },
  "role": {
    "Data": [{"Id": 1001, "Name": "Yolvar", "SkillID": 0}, {"Id": 1002, "Name": "Roduredo", "SkillID": 2002}],
    "IntKeys": {"id": {"1001": 0, "1002": 1}},
    "StringKeys": {"name": {"Yolvar": 0, "Roduredo": 1}}
  },
  "skill": {
    "Data": [{"Id": 2002, "SkillLocalize": "skill_desc_2002", "SkillTime": 8.5}],
    "IntKeys": {"id": {"2002": 0}}
  },
  "onlineReward": {
    "Data": [{"Id": 1, "ReceiveTime": 60, "Reward": "Coin", "Num": 100}, {"Id": 2, "ReceiveTime": 300, "Reward": "Diamond", "Num": 10}],
    "IntKeys": {"id": {"1": 0, "2": 1}, "receiveTime": {"60": 1, "300": 0}}
  },
  "valueExample": {
    "Data": [{"Id": 1, "Name": "v", "IntValue": -3, "FloatValue": 1.5, "BoolValue": true, "StringValue": null,
              "LongValue": 10000000000, "DoubleValue": 0.125}],
    "IntKeys": {"id": {"1": 0}}
  },
  "arrayExample": {
    "Data": [{"Id": 1, "Name": "a", "IntArray": [1, 3], "FloatArray": [0.5], "BoolArray": [true, false],
              "StringArray": ["x", null], "LongArray": [10000000000], "DoubleArray": null}],
    "IntKeys": {"id": {"1": 0}}
  },
  "objectExample": {
    "Data": [{"Id": 1, "Name": "o", "Vector3": {"X": 1, "Y": 2, "Z": 3},
              "Vector3Array": {"Vector3": [{"X": 0, "Y": 1, "Z": 5}, {"x": 4}]}}],
    "IntKeys": {"id": {"1": 0}}
  }
})";

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        TableHelper::ResetForTests();
        MorvaneTableTool::Config::LoadMode = MorvaneTableTool::LoadMode::Resource;
        MorvaneTableTool::Config::FileType = MorvaneTableTool::JsonFileType::Json;
    }
    void TearDown() override {
        TableHelper::ResetForTests();
        MorvaneTableTool::Config::LoadMode = MorvaneTableTool::LoadMode::Resource;
        MorvaneTableTool::Config::FileType = MorvaneTableTool::JsonFileType::Json;
        engine::RoutineScheduler::StopEverywhere();
        engine::AssetStore::Reset();
        engine::Loop::ResetForTests();
    }
    AllTables& Tables() {
        TableHelper::CreateAllTable(kDocument, false);
        return TableHelper::AllTables();
    }
};

TEST_F(TablesFixture, KeyedLookUpsFollowTheExportedIndex) {
    AllTables& tables = Tables();
    // Key 7 maps to the third row, whatever that row's own id says.
    EXPECT_EQ(tables.map.GetValue("id", 7).Id, 5);
    EXPECT_EQ(&tables.FindTableMapById(7), &tables.map.Data[2]);
    EXPECT_EQ(tables.FindTableRewardTypeByName("Diamond").Id, 2);
    EXPECT_EQ(tables.FindTableOnlineRewardByReceiveTime(60).ReceiveTime, 300);
    EXPECT_EQ(tables.rewardType("name", "Coin").Id, 1);
    EXPECT_EQ(tables.rewardType("id", 2).Name, "Diamond");
    EXPECT_EQ(&tables.GetTableValue("role", "id", 1002), &tables.role.Data[1]);
    EXPECT_EQ(&tables.GetTable("single"), &tables.single);

    // Members match their fields whatever their case; unknown members are ignored.
    const TableMap& odd = tables.map.Data[2];
    EXPECT_EQ(odd.TaskType, "Chase");
    EXPECT_EQ(odd.Task.Arg1, "1");
    EXPECT_EQ(odd.Task.Arg3, "3");
}

TEST_F(TablesFixture, MissingTablesColumnsAndKeysRaiseKeyNotFound) {
    AllTables& tables = Tables();
    struct Case {
        const char* name;
        std::function<void()> lookUp;
        const char* message;
    };
    const Case cases[] = {
        {"int key", [&] { tables.FindTableMapById(3); }, "table \"map\": key 3 not found in \"id\""},
        {"text key", [&] { tables.FindTableRoleByName("Nobody"); }, "table \"role\": key \"Nobody\" not found in \"name\""},
        {"column", [&] { tables.map.GetValue("name", "x"); }, "table \"map\" has no key index \"name\""},
        {"table", [&] { tables.GetTable("shop"); }, "no configuration table named \"shop\""},
        {"table value", [&] { tables.GetTableValue("role", "id", 7); }, "table \"role\": key 7 not found in \"id\""},
        {"empty table", [&] { tables.FindTablePropSkillById(11001); }, "table \"propSkill\" has no key index \"id\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownMessage<KeyNotFoundError>(c.lookUp), c.message);
    }
    // Has never raises.
    EXPECT_TRUE(tables.HasTableValue("rewardType", "name", "Coin"));
    EXPECT_FALSE(tables.HasTableValue("shop", "name", "Coin"));
    EXPECT_FALSE(tables.HasTableValue("rewardType", "label", "Coin"));
    EXPECT_FALSE(tables.HasTableValue("rewardType", "name", "Ruby"));
    EXPECT_FALSE(tables.HasTableValue("rewardType", "id", "1")) << "text keys are looked up among the text indexes";
    EXPECT_TRUE(tables.map.Has("id", 7));
    EXPECT_FALSE(tables.map.Has("id", 8));
    EXPECT_TRUE(tables.HasTable("propSkill")) << "absent from the document, registered empty";
    EXPECT_TRUE(tables.propSkill.Data.empty());

    // A position outside the rows is caught at the look-up, not read past the end.
    EXPECT_THROW(tables.FindTableMapById(9), std::out_of_range);
}

TEST_F(TablesFixture, LinksFollowKeysAndBlankTextKeysLinkToNothing) {
    AllTables& tables = Tables();
    const TableMap& chase = tables.FindTableMapById(0);
    ASSERT_NE(chase.__TaskType(), nullptr);
    EXPECT_EQ(chase.__TaskType()->__Enum(), EnumTaskType::Chase);
    EXPECT_EQ(chase.__Reward1(), &tables.FindTableRewardTypeByName("Coin"));
    EXPECT_EQ(chase.__Reward2(), nullptr) << "empty key";
    EXPECT_EQ(tables.FindTableMapById(1).__Reward2(), nullptr) << "key of spaces";
    // The enumeration comes from the id; the row's EnumName is not consulted.
    EXPECT_EQ(tables.FindTableMapById(1).__TaskType()->__Enum(), EnumTaskType::PlotFragments);

    EXPECT_EQ(tables.FindTableSingleById(1).__Reward(), nullptr);
    EXPECT_EQ(ThrownMessage<KeyNotFoundError>([&] { tables.FindTableSingleById(2).__Reward(); }),
              "table \"rewardType\": key \"Gem\" not found in \"name\"");
    EXPECT_EQ(tables.FindTableOnlineRewardById(2).__Reward()->__Enum(), EnumRewardType::Diamond);

    // Integer links look up every value, 0 included.
    EXPECT_FLOAT_EQ(tables.FindTableRoleById(1002).__SkillID()->SkillTime, 8.5f);
    EXPECT_THROW(tables.FindTableRoleById(1001).__SkillID(), KeyNotFoundError);
    EXPECT_THROW(AllTables::GetLink("skill", "id", 0), KeyNotFoundError);

    // Arrays keep their positions; the typed form answers none for a row of another type.
    auto rows = AllTables::GetLink("rewardType", "name", std::vector<std::string>{"Diamond", " ", "Coin"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], &tables.rewardType.Data[1]);
    EXPECT_EQ(rows[1], nullptr);
    EXPECT_EQ(rows[2], &tables.rewardType.Data[0]);
    auto typed = AllTables::GetLink<TableRewardType>("rewardType", "id", std::vector<int>{2, 1});
    EXPECT_EQ(typed, (std::vector<const TableRewardType*>{&tables.rewardType.Data[1], &tables.rewardType.Data[0]}));
    auto wrongType = AllTables::GetLink<TableTaskType>("rewardType", "id", std::vector<int>{1});
    EXPECT_EQ(wrongType, std::vector<const TableTaskType*>{nullptr});
    EXPECT_THROW(AllTables::GetLink("rewardType", "id", std::vector<int>{1, 3}), KeyNotFoundError);
}

TEST_F(TablesFixture, LinksBeforeAnyRegistryAreRefused) {
    EXPECT_EQ(ThrownMessage<MorvaneUtils::FrameworkError>([] { AllTables::GetLink("rewardType", "name", "Coin"); }),
              "未构建AllTable实例");
    TableSingle orphan;
    orphan.Reward = "Coin";
    EXPECT_THROW(orphan.__Reward(), MorvaneUtils::FrameworkError);
}

TEST_F(TablesFixture, EveryColumnKindReads) {
    AllTables& tables = Tables();
    const TableValueExample& v = tables.FindTableValueExampleById(1);
    EXPECT_EQ(v.IntValue, -3);
    EXPECT_FLOAT_EQ(v.FloatValue, 1.5f);
    EXPECT_TRUE(v.BoolValue);
    EXPECT_EQ(v.StringValue, "") << "null text reads empty";
    EXPECT_EQ(v.LongValue, 10000000000LL);
    EXPECT_DOUBLE_EQ(v.DoubleValue, 0.125);

    const TableArrayExample& a = tables.FindTableArrayExampleById(1);
    EXPECT_EQ(a.IntArray, (std::vector<int>{1, 3}));
    EXPECT_EQ(a.BoolArray, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.StringArray, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(a.LongArray, (std::vector<std::int64_t>{10000000000LL}));
    EXPECT_TRUE(a.DoubleArray.empty());

    const TableObjectExample& o = tables.FindTableObjectExampleById(1);
    EXPECT_FLOAT_EQ(o.Vector3.Z, 3.0f);
    ASSERT_EQ(o.Vector3Array.Vector3.size(), 2u);
    EXPECT_FLOAT_EQ(o.Vector3Array.Vector3[0].Z, 5.0f);
    EXPECT_FLOAT_EQ(o.Vector3Array.Vector3[1].X, 4.0f);
    EXPECT_EQ(tables.FindTableMapById(1).Task.Arg1, "") << "a null object column reads empty";
}

TEST_F(TablesFixture, BrokenDocumentsFailNamingTheSpotAndStoreNothing) {
    struct Case {
        const char* name;
        const char* document;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", R"({"map": {"Data": [)", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"text for a number", R"({"map": {"Data": [{"Id": 0}, {"Id": "one"}]}})",
         "table \"map\", row 1: column \"Id\": expected a whole number, found string \"one\""},
        {"fraction for a whole number", R"({"role": {"Data": [{"Piece": 1.5}]}})", "column \"Piece\": expected a whole number in range"},
        {"out of range", R"({"role": {"Data": [{"Piece": 3000000000}]}})", "column \"Piece\": expected a whole number in range"},
        {"bad nested column", R"({"map": {"Data": [{"Task": {"Arg1": true}}]}})", "column \"Task\": column \"Arg1\": expected text"},
        {"bad array element", R"({"arrayExample": {"Data": [{"IntArray": [1, "x"]}]}})", "column \"IntArray\": element 1"},
        {"row not an object", R"({"map": {"Data": [3]}})", "table \"map\", row 0: expected a row object"},
        {"key not a number", R"({"map": {"Data": [], "IntKeys": {"id": {"seven": 0}}}})",
         "table \"map\": IntKeys \"id\", key \"seven\": the key is not a 32-bit whole number"},
        {"position not a number", R"({"map": {"Data": [], "IntKeys": {"id": {"7": "0"}}}})", "IntKeys \"id\", key \"7\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = ThrownMessage<TableFormatError>([&] { TableHelper::CreateAllTable(c.document, false); });
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_FALSE(TableHelper::IsBuilt());
    }
}

TEST_F(TablesFixture, Base64DocumentsAreDecodedFirst) {
    const std::string encoded = engine::Base64::Encode(std::string_view(kDocument));
    TableHelper::CreateAllTable(encoded, true);
    EXPECT_EQ(TableHelper::AllTables().FindTableRewardTypeById(2).Name, "Diamond");

    TableHelper::ResetForTests();
    EXPECT_THROW(TableHelper::CreateAllTable(kDocument, true), TableFormatError) << "JSON is not Base64";
    EXPECT_FALSE(TableHelper::IsBuilt());
    EXPECT_THROW(TableHelper::CreateAllTable(encoded, false), TableFormatError) << "Base64 is not JSON";
}

TEST_F(TablesFixture, AReplacedRegistryKeepsItsRowsAliveAndLinksUseTheNewOne) {
    const TableRewardType& before = Tables().FindTableRewardTypeByName("Coin");
    TableHelper::CreateAllTable(R"({"rewardType": {"Data": [{"Id": 9, "Name": "Coin"}], "StringKeys": {"name": {"Coin": 0}}}})",
                                false);
    EXPECT_EQ(before.Id, 1) << "a row taken from the old registry is still readable";
    EXPECT_EQ(static_cast<const TableRewardType*>(AllTables::GetLink("rewardType", "name", "Coin"))->Id, 9);
    EXPECT_EQ(TableHelper::AllTables().FindTableRewardTypeByName("Coin").Id, 9);
}

TEST_F(TablesFixture, TheRegistryIsBuiltOnFirstReadFromTheBuiltInResourceAndKept) {
    TempFolder folder;
    folder.Write("content/TableTool/allInOne.json", kDocument);
    engine::AssetStore::SetContentRoot(folder.File("content"));

    AllTables& first = TableHelper::AllTables();
    folder.Write("content/TableTool/allInOne.json", "{}");
    engine::AssetStore::Evict("TableTool/allInOne.json");
    EXPECT_EQ(&TableHelper::AllTables(), &first) << "read once, then kept";
    TableHelper::Build();
    EXPECT_EQ(&TableHelper::AllTables(), &first);
    EXPECT_EQ(first.FindTableRewardTypeById(1).Name, "Coin");
}

TEST_F(TablesFixture, AFailedBuildStoresNothingAndTheNextReadTriesAgain) {
    TempFolder folder;
    engine::AssetStore::SetContentRoot(folder.File("content"));
    frameworktest::LogRecorder quiet;
    EXPECT_THROW(TableHelper::AllTables(), std::runtime_error);
    folder.Write("content/TableTool/allInOne.json", "{\"map\": ");
    EXPECT_THROW(TableHelper::AllTables(), TableFormatError);
    EXPECT_FALSE(TableHelper::IsBuilt());

    folder.Write("content/TableTool/allInOne.json", kDocument);
    engine::AssetStore::Evict("TableTool/allInOne.json");
    EXPECT_EQ(TableHelper::AllTables().FindTableMapById(0).Task.Arg3, "1000");

    // Asking by asset key is refused by the synchronous build.
    TableHelper::ResetForTests();
    MorvaneTableTool::Config::LoadMode = MorvaneTableTool::LoadMode::AssetKey;
    EXPECT_THROW(TableHelper::Build(), MorvaneUtils::InvalidOperationError);
}

TEST_F(TablesFixture, NoRegistryIsBuiltOnceTheAppIsQuitting) {
    engine::Loop::Quit();
    EXPECT_EQ(ThrownMessage<MorvaneUtils::FrameworkError>([] { TableHelper::AllTables(); }), "TableTool未构建,请先构建！");
}

TEST_F(TablesFixture, AsynchronousBuildCompletesInALaterFrame) {
    TempFolder folder;
    folder.Write("content/TableTool/allInOne.json", kDocument);
    engine::AssetStore::SetContentRoot(folder.File("content"));
    engine::Loop::SetFixedFrameTime(1.0 / 60);
    engine::AssetStore::SetDeterministicFrames(2);

    engine::Task<void> task = TableHelper::BuildAsync();
    EXPECT_FALSE(task.isDone());
    EXPECT_FALSE(TableHelper::IsBuilt());
    for (int frame = 0; frame < 5 && !task.isDone(); ++frame) engine::Loop::RunFrame();
    ASSERT_TRUE(task.isDone());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(TableHelper::AllTables().FindTableRoleByName("Roduredo").Id, 1002);
    EXPECT_TRUE(TableHelper::BuildAsync().isDone()) << "already built";

    TableHelper::ResetForTests();
    MorvaneTableTool::Config::LoadMode = MorvaneTableTool::LoadMode::AssetKey;
    engine::Task<void> refused = TableHelper::BuildAsync();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(ThrownMessage<MorvaneUtils::FrameworkError>([&] { refused.result(); }), "请重新导表生成对应的TableTool");
}

TEST_F(TablesFixture, AsynchronousBuildOfAMissingResourceFails) {
    TempFolder folder;
    frameworktest::LogRecorder quiet;
    engine::AssetStore::SetContentRoot(folder.File("content"));
    engine::Loop::SetFixedFrameTime(1.0 / 60);
    engine::AssetStore::SetDeterministicFrames(2);
    engine::Task<void> task = TableHelper::BuildAsync();
    for (int frame = 0; frame < 5 && !task.isDone(); ++frame) engine::Loop::RunFrame();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_FALSE(TableHelper::IsBuilt());
}

}  // namespace
