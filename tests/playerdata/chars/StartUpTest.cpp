#include <gtest/gtest.h>

#include "tests/playerdata/chars/CharacterCatalogue.h"

namespace {

using namespace chars_test;

using CharacterStartUp = Catalogue;

TEST_F(CharacterStartUp, UpgradedDataHasFreeStuntsAndCharacterOneWearsNothing) {
    for (std::int32_t stored : {0, 3, 6}) {
        SCOPED_TRACE(stored);
        Restart();
        game->handler->userDataBase = std::make_shared<Brivo::UserData>();  // a store as a load leaves it
        game->handler->userData = std::static_pointer_cast<Brivo::UserData>(game->handler->userDataBase);
        data().intValues[static_cast<int>(IntValues::Version)] = stored;
        data().intValues[static_cast<int>(IntValues::Zibbat_AccessoryEquipped)] = static_cast<int>(AccessoryType::Cape);
        data().intValues[static_cast<int>(kFreeStuntSlot)] = 0;
        game->handler->initUserData(stored);
        EXPECT_EQ(data().getInt(IntValues::Zibbat_AccessoryEquipped), 0);
        EXPECT_EQ(data().getInt(kFreeStuntSlot), 1) << "the free stunt is unlocked by the upgrade";
        EXPECT_EQ(data().getInt(kPaidStuntSlot), 0);
    }
}

TEST_F(CharacterStartUp, TheMenuShowsAnUnlockedNonCopyCharacter) {
    struct Case {
        const char* name;
        Character stored;
        bool sourceUnlocked;
        Character shown;
        AccessoryType sourceWears;
    };
    const Case cases[] = {
        {"unlocked", Character::Roduredo, true, Character::Roduredo, AccessoryType::Cape},
        {"locked gives way to character 1", Character::DiroVude, false, Character::Yolvar, AccessoryType::None},
        {"a copy becomes its source, without an accessory", Character::RudiVe, true, Character::Roduredo,
         AccessoryType::None},
        {"a copy of a locked source", Character::RudiVe, false, Character::Yolvar, AccessoryType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().setIntFlag(IntValueFlag::Character_CorvellUnlocked, c.sourceUnlocked);
        data().setIntFlag(IntValueFlag::Accessory_CapeUnlocked, true);
        data().setInt(IntValues::Corvell_AccessoryEquipped, static_cast<int>(AccessoryType::Cape));
        data().setInt(IntValues::CurrentCharacter, static_cast<int>(c.stored));
        game->main->MenuLoading_Done();
        EXPECT_EQ(handler().SelectedCharacter(), c.shown);
        EXPECT_EQ(handler().GetCharactersEquippedAccessory(Character::Roduredo), c.sourceWears);
    }
}

}  // namespace
