/*
 * Follows currency changes from memory into the database file and back into a second game. The
 * first game earns, spends and buys, queues a save and settles; a separate connection then decodes
 * the stored row while that game is still alive. The second game starts on the same folder and
 * must show the same values, so the folder has to outlive both.
 */
#include <gtest/gtest.h>

#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/SQLite.h"
#include "tests/playerdata/econ/EconTestSupport.h"

namespace econtest {
namespace {

// The state in the save row as a separate connection reads it, before the game quits (and saves).
Varnel::UserDataHandling::UserDataBase StoredState(const testing_support::TempFolder& folder) {
    Varnel::Database::SQLite db;
    EXPECT_TRUE(db.open(folder / Varnel::Database::DatabaseBase::kFileName));
    std::vector<Varnel::Database::Row> rows;
    db.executeSelect("SELECT rawData FROM SaveData;", nullptr, rows);
    db.close();
    Varnel::UserDataHandling::UserDataBase decoded;
    // Expectations do not stop the function, and an ASSERT cannot be used in one that returns a
    // value. The size is therefore tested again below, before the first row is touched; on a
    // mismatch the caller gets a default state.
    EXPECT_EQ(rows.size(), 1u);
    if (rows.size() == 1) {
        EXPECT_TRUE(decoded.LoadSave_v1(std::get<std::vector<std::uint8_t>>(rows[0][0]), 0));
    }
    return decoded;
}

// Every change of a currency or a bought flag is in the save row after the next save point, and a
// second start reads it back.
TEST(SavedCurrencies, ChangesReachTheSaveAtTheNextSavePointAndSurviveARestart) {
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    {
        // Lives in its own block, so this game is destroyed before the second one opens the same
        // folder.
        testing_support::Game game(folder.path());
        game.Launch();
        game.Settle();
        game.registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        game.registry->GeneralConfigs->shop.ShopItems.resize(1);
        game.registry->GeneralConfigs->shop.ShopItems[0].itemValues = {Value(GLOBALTYPE::Reward_NoAds, 1),
                                                                       Value(GLOBALTYPE::Reward_IncreaseMaxEnergy, 7)};
        Brivo::DataHandler& handler = *game.handler;
        // 120 gained less 20 spent leaves the 100 coins expected below, and the distinct numbers
        // keep balance and counters from being mistaken for each other.
        handler.CoinsGiven(120, true);
        ASSERT_TRUE(handler.TrySpendCurrencies({Value(GLOBALTYPE::Currency_Coins, 20)}));
        handler.GiveCurrency(GLOBALTYPE::Resource_Metal, 4, true);
        handler.CharacterTokensGiven(3);
        handler.HandlePurchase(0, false, false, false);
        // Shows that the changes are still unsaved here, so the stored values below can only come
        // from the save point that follows.
        EXPECT_TRUE(game.data().NeedsSave());
        handler.savePlayerData(false, false, false, true, true, false);  // a queued save point
        // The save is only queued by the call above; the row may be read once this has let it
        // finish.
        game.Settle();
        EXPECT_FALSE(game.data().NeedsSave());
        const auto stored = StoredState(folder);
        EXPECT_EQ(stored.getInt(IntValues::Coins), 100);
        EXPECT_EQ(stored.getInt(IntValues::Resource_Metal), 4);
        EXPECT_TRUE(stored.getIntFlag(IntValueFlag::No_Ads_Bought));
    }
    // No shop or currency setup is repeated for this game, so the values below come from the save.
    testing_support::Game again(folder.path());
    again.Launch();
    again.Settle();
    const Brivo::UserData& data = again.data();
    EXPECT_EQ(data.getInt(IntValues::Coins), 100);
    EXPECT_EQ(data.getInt(IntValues::TotalCoinsGained), 120);
    EXPECT_EQ(data.getInt(IntValues::TotalCoinsSpent), 20);
    EXPECT_EQ(data.getInt(IntValues::Resource_Metal), 4);
    EXPECT_EQ(data.getInt(IntValues::Character_Token), 3);
    EXPECT_TRUE(data.getIntFlag(IntValueFlag::No_Ads_Bought));
    EXPECT_EQ(data.getInt(IntValues::MissionMaxEnergy), 7);
}

}  // namespace
}  // namespace econtest
