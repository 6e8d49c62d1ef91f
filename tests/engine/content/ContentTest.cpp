// Every file of the content pack loads as the game would read it; a broken file fails with its name.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/TestComponents.h"

namespace {

// Game data assets, templates and scenes name classes of the game, which this program does not link;
// the game's content test (tests/app/content) checks those with the game's types registered.
bool NamesGameTypes(const std::string& key) {
    const std::string ext = engine::AssetKey::Extension(key);
    return ext == ".asset" || (ext == ".prefab" && !key.starts_with("Prefabs/Tests/")) ||
           (ext == ".scene" && !key.starts_with("Scenes/Tests/"));
}

TEST(ContentTest, EveryFileOfThePackLoads) {
    engine::Log::SetEchoToStderr(false);
    engine::AssetStore::Reset();
    engine::AnimationModule::Install();
    testcontent::RegisterTestComponents();
    ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";

    const auto keys = engine::AssetStore::ListKeys();
    ASSERT_NE(std::find(keys.begin(), keys.end(), "Scenes/Tests/Camera.scene"), keys.end())
        << "the content folder " << engine::AssetStore::contentRoot() << " lacks Scenes/Tests/Camera.scene";

    for (const std::string& key : keys) {
        // The UI framework\'s content needs its component types; its own content test checks it.
        if (key.starts_with("UI/")) continue;
        if (NamesGameTypes(key)) continue;
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "checking left objects behind";
    engine::AssetStore::Reset();
}

}  // namespace
