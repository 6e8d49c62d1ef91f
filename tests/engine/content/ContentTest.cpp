// Every file of the content pack loads as the game would read it; a broken file fails with its name.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/TestComponents.h"

namespace {

// Data assets of game classes cannot be filled here (this program links the engine only); the
// game's own tests check them.
bool IsGameDataAsset(const std::string& key) {
    if (!key.ends_with(".asset")) return false;
    auto text = engine::AssetStore::Load<engine::TextAsset>(key);
    if (!text) return false;
    const auto j = nlohmann::json::parse(text->text(), nullptr, false);
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string()) return false;
    return engine::DataAssetRegistry::Find(j["$type"].get<std::string>()) == nullptr;
}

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
        if (IsGameDataAsset(key)) continue;
        EXPECT_EQ(engine::ContentCheck::CheckFile(key), "");
    }
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "checking left objects behind";
    engine::AssetStore::Reset();
}

}  // namespace
