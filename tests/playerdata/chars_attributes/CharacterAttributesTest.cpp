/*
 * Checks that an attribute value is found by taking the selected character's role, looking up that
 * role's level for the attribute, and reading the table row of that level. The fixture runs a
 * DataHandler component without a started database and sets the role levels directly on the test
 * host. The host is reached by reference and reset before and after each test, so levels don't
 * carry over.
 */
#include <gtest/gtest.h>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/data/DataHandler.h"
#include "tests/playerdata/PlayerDataTestHost.h"

namespace {

using Brivo::AttributeType;
using Brivo::Enums::Character;

constexpr std::int32_t kRoduredo = 1002;  // the role of the character Roduredo

// The data handler alone, with the meta game's role levels set on the test host (the root reads
// them from the meta archive: tests/app/root).
class CharacterAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        host.Reset();
        handler = engine::SceneObject::Create("Main")->AddComponent<Brivo::DataHandler>();
        // Both pointers must name the same object, since the handler holds the save under two
        // types.
        handler->userData = std::make_shared<Brivo::UserData>();
        handler->userDataBase = handler->userData;
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        host.Reset();
    }
    testing_support::PlayerDataTestHost& host = testing_support::PlayerDataTestHost::Given();
    Brivo::DataHandler* handler = nullptr;
};

TEST_F(CharacterAttributes, TheSelectedCharactersRoleLevelPicksTheTableRow) {
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    // row(3) reads index 2, so a shorter table has to stop the test here.
    ASSERT_GE(rows.size(), 3u);
    // Levels 3, 2 and 1 are mixed so that using one level for all attributes would fail.
    host.roleAttributeLevels = {{{kRoduredo, AttributeType::HpAttribute}, 3},
                                {{kRoduredo, AttributeType::JumpHeightAttribute}, 2},
                                {{kRoduredo, AttributeType::SensitivityAttribute}, 1},
                                {{kRoduredo, AttributeType::LuckyAttribute}, 3},
                                {{1001, AttributeType::DamageReductionAttribute}, 3}};
    handler->SelectedCharacter(Character::Roduredo);
    // Levels start at 1 and rows at 0: level 3 is rows[2].
    auto row = [&](std::size_t level) { return rows[level - 1]; };
    struct Case {
        AttributeType type;
        float expected;
    };
    const Case cases[] = {
        {AttributeType::HpAttribute, static_cast<float>(row(3).Hp)},
        {AttributeType::JumpHeightAttribute, row(2).JumpHeight},
        {AttributeType::SensitivityAttribute, row(1).Sensitivity},
        // Another role's level is not the selected character's: no level reads as the first row.
        {AttributeType::DamageReductionAttribute, row(1).DamageReduction},
        {AttributeType::LuckyAttribute, row(3).Lucky},
        {AttributeType::NoneAttribute, 0},
        {static_cast<AttributeType>(6), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(handler->GetCharacterAttributes(c.type), c.expected);
    }
    // If these rows were equal, the Hp check above would pass even with the level ignored.
    EXPECT_NE(row(3).Hp, row(1).Hp) << "the table tells the levels apart";
}

}  // namespace
