#include <gtest/gtest.h>

#include <string>

#include "framework/archive/Archive.h"
#include "meta/app/App.h"
#include "meta/archive/ArchiveVer1001.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

// The data handler opens the meta archive of the current player when it is created, so the meta
// game's coins and diamonds belong to the same player as the runner's save.
TEST(MetaArchive, OpensForThePlayerWhenTheDataHandlerIsCreated) {
    testing_support::LogCapture log;
    const std::string before = Brivo::App::SDKUserID;
    for (const char* user : {"econ_player_one", "econ_player_two"}) {
        SCOPED_TRACE(user);
        testing_support::TempFolder folder;
        Brivo::App::SDKUserID = user;
        testing_support::Game game(folder.path());
        auto* record = MorvaneArchive::Archive::DataAs<MorvaneArchive::ArchiveVer1001>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->UserID.value_or(""), user);
    }
    Brivo::App::SDKUserID = before;
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
