// The meta panels' sprite families: each group loaded once by its address, names looked up in it.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/render/Sprite.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Brivo::SpriteGroupEnum;
using Brivo::SpriteRuntimeLoadHandler;

// These tests run on the game's own pack, so the names and groups they expect have to exist in the
// shipped content. The sprite groups sit in static slots of the handler, which the base fixture
// empties around each test.
class SpriteFamilies : public apptest::AssetTest {
protected:
    void SetUp() override {
        // The base step resets the asset store, so the content root and the frame setting must
        // follow it.
        AssetTest::SetUp();
        UseGameContent();
        engine::AssetStore::SetDeterministicFrames(2);
    }
    // Runs at most five frames, so a load that hangs fails the test instead of blocking it. The
    // result is read only from a finished task; otherwise the caller gets null.
    static std::shared_ptr<engine::Sprite> Await(const SpriteRuntimeLoadHandler::SpriteTask& task) {
        for (int i = 0; i < 5 && !task.isDone(); ++i) engine::Loop::RunFrame();
        EXPECT_TRUE(task.isDone());
        return task.isDone() ? task.result() : nullptr;
    }
};

TEST_F(SpriteFamilies, TheFirstRequestLoadsTheGroupAndTheNextFindsItInItsSlot) {
    auto first = SpriteRuntimeLoadHandler::GetSprite("Magnet", SpriteGroupEnum::IconShop);
    EXPECT_FALSE(first.isDone()) << "the group is loading";
    auto magnet = Await(first);
    ASSERT_TRUE(magnet) << log.All();
    // The lookup name is not the sprite's own name: "Magnet" finds the sprite called
    // "Icon_Magnet".
    EXPECT_EQ(magnet->name(), "Icon_Magnet");
    ASSERT_TRUE(SpriteRuntimeLoadHandler::IconShopSpriteGrouping);
    EXPECT_EQ(SpriteRuntimeLoadHandler::IconShopSpriteGrouping->name(), "IconShopSpriteGrouping");

    auto second = SpriteRuntimeLoadHandler::GetSprite("NoAds", SpriteGroupEnum::IconShop);
    // Checked without Await, because running a frame here would hide a second load.
    ASSERT_TRUE(second.isDone()) << "no frame passes once the group is there";
    ASSERT_TRUE(second.result());
    EXPECT_EQ(second.result()->name(), "Icon_NoAds");
    EXPECT_FALSE(SpriteRuntimeLoadHandler::IconRoleSpriteGrouping) << "other families stay unloaded";
}

TEST_F(SpriteFamilies, NoFamilyGivesNoneAtOnceWithoutALoad) {
    // None and two numbers outside the families, 9 and -1, are all answered with a finished, empty
    // task instead of an error.
    for (auto family : {SpriteGroupEnum::None, static_cast<SpriteGroupEnum>(9), static_cast<SpriteGroupEnum>(-1)}) {
        auto task = SpriteRuntimeLoadHandler::GetSprite("Magnet", family);
        ASSERT_TRUE(task.isDone());
        EXPECT_FALSE(task.result());
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SpriteFamilies, ANameTheGroupLacksGivesNoneAndOneErrorNamingSpriteGroupAndKey) {
    auto task = SpriteRuntimeLoadHandler::GetSprite("Trampoline", SpriteGroupEnum::IconSkill);
    EXPECT_FALSE(Await(task));
    // The message gives the requested name, then the group object with its type, then the group's
    // name. The match includes the spacing, so changing the log text breaks this test.
    EXPECT_EQ(log.Count("加载的图标不存在-----Trampoline   IconSkillSpriteGrouping (AssetsGroupProto)   IconSkillSpriteGrouping"), 1)
        << log.All();
}

TEST_F(SpriteFamilies, AGroupThatCannotBeLoadedGivesNoneAndIsTriedAgain) {
    // The folder has a SpriteGroups directory but no group in it, so the load itself fails, not
    // the lookup of a name.
    apptest::TempContent content{{"SpriteGroups/Other.txt", "x"}};
    engine::AssetStore::SetContentRoot(content.root());
    EXPECT_FALSE(Await(SpriteRuntimeLoadHandler::GetSprite("Coin", SpriteGroupEnum::IconCount)));
    // The slot stays empty after a failure, which is what lets the next request try again.
    EXPECT_FALSE(SpriteRuntimeLoadHandler::IconCountSpriteGrouping);
    EXPECT_EQ(log.Count("sprite group IconCountSpriteGrouping could not be loaded"), 1);

    // With the game's pack back in place, the same request succeeds without any reset of the
    // handler.
    UseGameContent();
    auto coin = Await(SpriteRuntimeLoadHandler::GetSprite("Coin", SpriteGroupEnum::IconCount));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Icon_Coin");
}

// Every picture name the shipped tables hand to a panel is in the family the panel asks: a name
// missing from its group shows an empty image and an error in every run.
TEST_F(SpriteFamilies, EveryIconTheTablesNameIsInTheFamilyItIsLookedUpIn) {
    // The tables are read straight from the source tree, not through the asset store.
    std::ifstream file(BRIVO_SOURCE_DIR "/content/TableTool/allInOne.json");
    ASSERT_TRUE(file) << "the table document";
    const nlohmann::json tables = nlohmann::json::parse(file);
    struct Lookup {
        const char* table;
        const char* field;
        SpriteGroupEnum family;
    };
    // Each entry pairs a table column with the family its panel asks. When a panel changes its
    // family or a table gains an icon column, this list has to follow.
    const Lookup lookups[] = {
        {"propSkill", "Icon", SpriteGroupEnum::IconSkill},   {"propSkill", "GameIcon", SpriteGroupEnum::IconSkill},
        {"propSkill", "SkillcdIcon", SpriteGroupEnum::IconSkill}, {"skill", "Icon", SpriteGroupEnum::IconSkill},
        {"skill", "GameIcon", SpriteGroupEnum::IconSkill},   {"skill", "SkillcdIcon", SpriteGroupEnum::IconSkill},
        {"map", "Icon", SpriteGroupEnum::Map_Banner},        {"role", "Icon", SpriteGroupEnum::IconRole},
        {"onlineReward", "Icon", SpriteGroupEnum::IconOnlineReward}, {"product", "Icon", SpriteGroupEnum::IconShop},
        {"product", "BgIcon", SpriteGroupEnum::IconShop},    {"single", "Icon", SpriteGroupEnum::IconSignIn},
    };
    for (const Lookup& l : lookups) {
        // The JSON is const, and indexing a const object with a missing key is undefined, so the
        // table is checked first.
        ASSERT_TRUE(tables.contains(l.table)) << l.table;
        for (const auto& row : tables[l.table]["Data"]) {
            // A row without the field yields an empty name, which the assertion below reports
            // together with the table and field from the trace.
            const std::string name = row.value(l.field, "");
            SCOPED_TRACE(std::string(l.table) + "." + l.field + " = " + name);
            ASSERT_FALSE(name.empty());
            // The first name of a family waits for its group to load; later ones find it in the
            // slot.
            EXPECT_TRUE(Await(SpriteRuntimeLoadHandler::GetSprite(name, l.family)));
        }
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
