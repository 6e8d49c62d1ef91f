// The shipped table document: every index points at the row holding its key, every link
// resolves, and the rows keep the rules the meta game builds on.
#include <gtest/gtest.h>

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/localization/LocalizeAllInOne.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableReader.h"
#include "framework/utils/BuiltinText.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using namespace Morvane::Excel2Json::Export;

int ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size() && !text.empty()) << "not a number: " << text;
    return value;
}

class TablesContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
        TableHelper::ResetForTests();
        std::string error;
        auto text = MorvaneUtils::LoadBuiltinText("TableTool/allInOne", &error);
        ASSERT_TRUE(text) << error;
        document = nlohmann::json::parse(*text);
        tables = &TableHelper::AllTables();
    }
    void TearDown() override {
        TableHelper::ResetForTests();
        engine::AssetStore::Reset();
    }
    nlohmann::json document;
    AllTables* tables = nullptr;
};

TEST_F(TablesContent, EveryIndexPointsAtTheRowHoldingItsKeyAndCoversEveryRow) {
    ASSERT_EQ(document.size(), 21u);
    for (const auto& [name, table] : document.items()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tables->HasTable(name));
        const auto& rows = table.at("Data");
        EXPECT_FALSE(rows.empty());
        for (const char* kind : {"IntKeys", "StringKeys"}) {
            for (const auto& [column, index] : table.at(kind).items()) {
                SCOPED_TRACE(column);
                EXPECT_EQ(index.size(), rows.size()) << "every row is keyed, no key twice";
                std::set<int> positions;
                for (const auto& [key, position] : index.items()) {
                    ASSERT_LT(position.get<std::size_t>(), rows.size());
                    positions.insert(position.get<int>());
                    const nlohmann::json* field = detail::FindMember(rows[position.get<std::size_t>()], column);
                    ASSERT_NE(field, nullptr);
                    EXPECT_EQ(field->is_string() ? field->get<std::string>() : field->dump(), key);
                }
                EXPECT_EQ(positions.size(), rows.size());
            }
        }
    }
}

TEST_F(TablesContent, EveryLinkResolves) {
    for (const TableProduct& p : tables->product.Data) {
        SCOPED_TRACE(p.Name);
        EXPECT_NE(p.__PayType(), nullptr);
        EXPECT_NE(p.__Tab(), nullptr);
        EXPECT_NE(p.__SubType(), nullptr);
        EXPECT_NE(p.__Behaviour(), nullptr);
        EXPECT_EQ(p.__IapProduct() != nullptr, p.__PayType()->__Enum() == EnumPayType::ByIAP);
    }
    for (const TableMap& m : tables->map.Data) {
        EXPECT_NE(m.__TaskType(), nullptr);
        EXPECT_NE(m.__Reward1(), nullptr);
        m.__Reward2();
    }
    for (const TableOnlineReward& r : tables->onlineReward.Data) EXPECT_NE(r.__Reward(), nullptr);
    for (const TableSingle& s : tables->single.Data) EXPECT_NE(s.__Reward(), nullptr);
    for (const TableRole& r : tables->role.Data) EXPECT_NE(r.__SkillID(), nullptr);
    for (const TableLinkExample& l : tables->linkExample.Data) {
        l.__ValueExample();
        l.__ArrayExample();
        l.__EnumExample();
    }
}

TEST_F(TablesContent, LevelsComeFivePerPageWithTasksTheHudCanShow) {
    const auto& levels = tables->map.Data;
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.size() % 5, 0u) << "the map panel shows whole pages of five";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TableMap& level = levels[i];
        SCOPED_TRACE(level.Name);
        EXPECT_EQ(level.Id, static_cast<int>(i)) << "ids are mission indexes, from 0 without gaps";
        EXPECT_EQ(&tables->FindTableMapById(level.Id), &level);
        EXPECT_FALSE(level.TaskName.empty());
        EXPECT_FALSE(level.TaskExplain.empty());
        if (level.__TaskType()->__Enum() == EnumTaskType::PlotFragments) {
            for (const std::string* word : {&level.Task.Arg1, &level.Task.Arg2, &level.Task.Arg3}) {
                EXPECT_FALSE(word->empty());
                EXPECT_EQ(word->find('-'), std::string::npos) << "a dash would become a separator";
            }
        } else {
            const int a = ParseInt(level.Task.Arg1), b = ParseInt(level.Task.Arg2), c = ParseInt(level.Task.Arg3);
            EXPECT_GE(a, 1);
            EXPECT_LT(a, b);
            EXPECT_LT(b, c);
        }
    }
    EXPECT_EQ(levels.front().__TaskType()->__Enum(), EnumTaskType::Chase);
}

TEST_F(TablesContent, RolesAttributesAndSkillsFitTheArchiveAndTheRunner) {
    const auto& roles = tables->role.Data;
    ASSERT_EQ(roles.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(roles[i].Id, 1001 + i);
    const TableRole& starter = roles.front();
    EXPECT_EQ(starter.Piece, 0);
    // A new archive owns role 1001 with all levels 0, the same as unlocking it from its row.
    for (int base : {starter.BaseSensitivity, starter.BaseJumpHeight, starter.BaseDamageReduction, starter.BaseLucky, starter.BaseHp})
        EXPECT_EQ(base, 0);

    const auto& levels = tables->attributes.Data;
    ASSERT_GE(levels.size(), 2u);
    for (std::size_t lv = 0; lv < levels.size(); ++lv) {
        EXPECT_EQ(levels[lv].Lv, static_cast<int>(lv)) << "rows are read by level";
        EXPECT_GT(levels[lv].Hp, 0);
        if (lv + 1 < levels.size()) {
            EXPECT_GT(levels[lv].Coin, 0);
        }
    }
    for (const TableRole& role : roles)
        for (int base : {role.BaseSensitivity, role.BaseJumpHeight, role.BaseDamageReduction, role.BaseLucky, role.BaseHp})
            EXPECT_LT(static_cast<std::size_t>(base), levels.size());
    for (int type = 1; type <= 5; ++type) tables->FindTableAttributesCofigeById(type);
    for (int prop : {11001, 11002, 11003}) EXPECT_GT(tables->FindTablePropSkillById(prop).SkillTime, 0.0f);
}

TEST_F(TablesContent, ShopSignInAndOnlineRewardsFitTheirPanels) {
    std::set<std::string> names;
    int free = 0;
    for (const TableProduct& p : tables->product.Data) {
        names.insert(p.Name);
        EXPECT_GT(ParseInt(p.Arg1), 0) << p.Name;
        EXPECT_EQ(p.__SubType()->Id, 1);
        EXPECT_EQ(p.__Behaviour()->__Enum(), EnumShippingBehaviour::AddDiamond);
        if (p.__PayType()->__Enum() == EnumPayType::ByVideo) ++free;
        if (const TableIapProduct* iap = p.__IapProduct()) {
            EXPECT_GT(iap->Price, 0);
        }
    }
    EXPECT_EQ(free, 1);
    for (const char* name : {"钻石-2", "钻石-3", "钻石-4", "钻石-5", "钻石-6"}) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(tables->iapProduct.Data.size(), 5u);

    EXPECT_EQ(tables->single.Data.size(), 7u);
    const auto& online = tables->onlineReward.Data;
    ASSERT_LE(online.size(), 5u) << "the archive keeps five claim slots";
    for (std::size_t i = 0; i < online.size(); ++i) {
        EXPECT_GE(online[i].ReceiveTime, 0);
        if (i) {
            EXPECT_GT(online[i].ReceiveTime, online[i - 1].ReceiveTime);
        }
    }
}

TEST_F(TablesContent, LocalisationKeysInTheTablesExist) {
    frameworktest::TempFolder folder;
    engine::Prefs::OpenShared(folder.File("prefs.json"));
    auto text = MorvaneUtils::LoadBuiltinText("MorvaneLocalize_AllInOne");
    ASSERT_TRUE(text);
    const auto localize = MorvaneLocalize::LocalizeAllInOne::Parse(*text);
    const std::set<std::string> keys(localize.Keys.begin(), localize.Keys.end());
    std::vector<std::string> used;
    for (const TableProduct& p : tables->product.Data)
        for (const std::string* k : {&p.LocalizeID, &p.ShortDescLocalizeID, &p.DescLocalizeID, &p.CaptionLocalizeID})
            if (!k->empty()) used.push_back(*k);
    for (const TableProductTab& t : tables->productTab.Data) used.push_back(t.LocalizeID);
    for (const TableProductSubType& t : tables->productSubType.Data) used.push_back(t.LocalizeID);
    for (const TableSkill& s : tables->skill.Data) used.push_back(s.SkillLocalize);
    for (const TablePropSkill& s : tables->propSkill.Data) used.push_back(s.SkillLocalize);
    for (const TableAttributesCofige& a : tables->attributesCofige.Data) used.push_back(a.AttributeIllustrate);
    for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << key;
}

}  // namespace
