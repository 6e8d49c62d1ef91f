#include <gtest/gtest.h>

#include "framework/tables/TableHelper.h"
#include "meta/archive/ArchiveKit.h"
#include "playerdata/data/DataHandler.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::AttributeType;
using Brivo::ArchiveKit;
using Brivo::Enums::Character;

class CharacterAttributes : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        OpenArchive();
        handler = engine::SceneObject::Create("Main")->AddComponent<Brivo::DataHandler>();
        handler->userData = std::make_shared<Brivo::UserData>();
        handler->userDataBase = handler->userData;
    }
    Brivo::DataHandler* handler = nullptr;
};

TEST_F(CharacterAttributes, TheSelectedCharactersRoleLevelPicksTheTableRow) {
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    ASSERT_GE(rows.size(), 3u);
    ArchiveKit::UnlockRole(1002, false);
    ArchiveKit::SetRoleLv(1002, AttributeType::HpAttribute, false, 2);  // hp level 1 -> 3
    handler->SelectedCharacter(Character::Roduredo);
    const std::int32_t hpLevel = ArchiveKit::GetRoleAttributeLv(AttributeType::HpAttribute, 1002);
    const std::int32_t jumpLevel = ArchiveKit::GetRoleAttributeLv(AttributeType::JumpHeightAttribute, 1002);
    ASSERT_EQ(hpLevel, 3);
    auto row = [&](std::int32_t level) { return rows[static_cast<std::size_t>(level > 0 ? level - 1 : 0)]; };
    struct Case {
        AttributeType type;
        float expected;
    };
    const Case cases[] = {
        {AttributeType::HpAttribute, static_cast<float>(row(hpLevel).Hp)},
        {AttributeType::JumpHeightAttribute, row(jumpLevel).JumpHeight},
        {AttributeType::SensitivityAttribute,
         row(ArchiveKit::GetRoleAttributeLv(AttributeType::SensitivityAttribute, 1002)).Sensitivity},
        {AttributeType::DamageReductionAttribute,
         row(ArchiveKit::GetRoleAttributeLv(AttributeType::DamageReductionAttribute, 1002)).DamageReduction},
        {AttributeType::LuckyAttribute, row(ArchiveKit::GetRoleAttributeLv(AttributeType::LuckyAttribute, 1002)).Lucky},
        {AttributeType::NoneAttribute, 0},
        {static_cast<AttributeType>(6), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(handler->GetCharacterAttributes(c.type), c.expected);
    }
    EXPECT_NE(row(hpLevel).Hp, row(1).Hp) << "the table tells the levels apart";
}

}  // namespace
