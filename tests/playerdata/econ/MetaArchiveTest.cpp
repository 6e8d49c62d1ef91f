#include <gtest/gtest.h>

#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

// The data handler has the meta archive opened when it is created, so the meta game's coins and
// diamonds belong to the same player as the runner's save (the root opens it: tests/app/root).
TEST(MetaArchive, OpensOnceWhenTheDataHandlerIsCreated) {
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    testing_support::Game game(folder.path());
    EXPECT_EQ(game.host.notices.metaArchiveOpens, 1);
    ASSERT_TRUE(game.StartDatabase());
    game.ReadSave();
    game.StartSession();
    EXPECT_EQ(game.host.notices.metaArchiveOpens, 1) << "the start-up opens it no second time";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
