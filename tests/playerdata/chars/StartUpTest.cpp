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

// The character the menu shows on arrival is the root's to settle (tests/app/root).

}  // namespace
