// Every file of the content pack loads as the game would read it; a broken file fails with its name.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/TestComponents.h"

namespace {

TEST(ContentTest, EveryFileOfThePackLoads) {
    engine::Log::SetEchoToStderr(false);
    engine::AssetStore::Reset();
    testcontent::RegisterTestComponents();
    ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";

    const auto keys = engine::AssetStore::ListKeys();
    ASSERT_NE(std::find(keys.begin(), keys.end(), "Scenes/Boot.scene"), keys.end())
        << "the content folder " << engine::AssetStore::contentRoot() << " lacks Scenes/Boot.scene";

    for (const std::string& key : keys) {
        // The UI framework's content needs its component types; its own content test checks it.
        if (key.starts_with("UI/")) continue;
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "checking left objects behind";
    engine::AssetStore::Reset();
}

}  // namespace
