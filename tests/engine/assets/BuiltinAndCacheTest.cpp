// Built-in resources, loaders by extension, the release of unreferenced assets and the content
// check that names broken files.
#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetHandle;
using engine::AssetStore;
using engine::TextAsset;

class BuiltinAndCacheTest : public AssetsTest {
protected:
    // The last two files are templates for the unload test. The table has one header line and two
    // rows, which the loader test counts.
    TempContent content_{{
        {"Tables/allInOne.json", R"({"rows": 3})"},
        {"Tables/levels.csv", "a,b\n1,2\n3,4\n"},
        {"Prefabs/A.prefab", R"({"name": "A"})"},
        {"Prefabs/B.prefab", R"({"name": "B"})"},
    }};
    void SetUp() override {
        AssetsTest::SetUp();
        AssetStore::SetContentRoot(content_.root());
    }
};

TEST_F(BuiltinAndCacheTest, BuiltinResourcesLoadByNameAndStayCached) {
    ASSERT_TRUE(AssetStore::RegisterBuiltin("TableTool/allInOne", "Tables/allInOne.json"));
    // The file key behind a built-in is checked when it is registered, so a bad mapping shows up
    // there and not at the first load.
    EXPECT_FALSE(AssetStore::RegisterBuiltin("Escape", "../x.json"));

    auto first = AssetStore::LoadBuiltin<TextAsset>("TableTool/allInOne");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), R"({"rows": 3})");
    EXPECT_EQ(AssetStore::LoadBuiltin<TextAsset>("TableTool/allInOne"), first);

    AssetHandle h = AssetStore::LoadBuiltinAsync<TextAsset>("TableTool/allInOne");
    // An unknown name still gives a handle, which fails on the next frame with the name in its
    // error, instead of failing inside the call.
    AssetHandle none = AssetStore::LoadBuiltinAsync("MORVANE_UI_CORE_SOURCE");
    EXPECT_FALSE(h.isDone());
    Frames(1);
    EXPECT_EQ(h.result(), first);
    EXPECT_EQ(none.status(), engine::AsyncStatus::Failed);
    EXPECT_NE(none.error().find("no built-in resource named \"MORVANE_UI_CORE_SOURCE\""), std::string::npos);

    std::string error;
    EXPECT_EQ(AssetStore::LoadBuiltin("PellonLudraTool_AppConfig", &error), nullptr);
    EXPECT_NE(error.find("PellonLudraTool_AppConfig"), std::string::npos);

    // Asked for on every access, so an unload leaves them be.
    first.reset();
    // With both references gone only the store can keep the asset, so the cache check below proves
    // that built-ins are exempt and not merely still in use.
    h.Release();
    auto unload = AssetStore::UnloadUnusedAssets();
    Frames(1);
    ASSERT_TRUE(unload->isDone());
    EXPECT_TRUE(AssetStore::IsCached("Tables/allInOne.json"));
}

TEST_F(BuiltinAndCacheTest, MadeBuiltinsAndBuiltinKeysServeEveryLoad) {
    // Counts the calls of the maker. It stays 0 through registration and reaches 1 at the first
    // load, and the later loads by either name form reuse that instance.
    int made = 0;
    ASSERT_TRUE(AssetStore::RegisterBuiltin("Text/Greeting", [&made]() -> std::shared_ptr<engine::Asset> {
        ++made;
        return std::make_shared<TextAsset>("hello");
    }));
    // A maker may throw. The store turns the exception into a failed load whose error is the key
    // followed by the exception's text.
    ASSERT_TRUE(AssetStore::RegisterBuiltin("Text/Broken", []() -> std::shared_ptr<engine::Asset> {
        throw std::runtime_error("cannot make it");
    }));
    ASSERT_TRUE(AssetStore::RegisterBuiltin("TableTool/allInOne", "Tables/allInOne.json"));
    // The name itself is checked here, as there is no file key to refuse.
    EXPECT_FALSE(AssetStore::RegisterBuiltin("../Escape", [] { return std::shared_ptr<engine::Asset>(); }));

    // Made once, on first use, under its builtin: key, wherever it is asked for.
    EXPECT_EQ(made, 0);
    auto greeting = AssetStore::Load<TextAsset>("builtin:Text/Greeting");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->text(), "hello");
    EXPECT_EQ(greeting->key(), "builtin:Text/Greeting");
    EXPECT_EQ(AssetStore::LoadBuiltin<TextAsset>("Text/Greeting"), greeting);
    AssetHandle h = AssetStore::LoadAsync<TextAsset>("builtin:Text/Greeting");
    EXPECT_FALSE(h.isDone());
    Frames(1);
    EXPECT_EQ(h.result(), greeting);
    EXPECT_EQ(made, 1);
    // A mapped built-in by its builtin: key is the file's one instance.
    EXPECT_EQ(AssetStore::Load("builtin:TableTool/allInOne"), AssetStore::Load("Tables/allInOne.json"));

    std::string error;
    EXPECT_FALSE(AssetStore::Load("builtin:Text/Broken", &error));
    EXPECT_EQ(error, "builtin:Text/Broken: cannot make it");
    // Unlike a missing file, a maker that breaks is logged as an error, with the same text that
    // the caller receives.
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "builtin:Text/Broken: cannot make it");
    AssetHandle broken = AssetStore::LoadAsync("builtin:Text/Broken");
    Frames(1);
    EXPECT_EQ(broken.status(), engine::AsyncStatus::Failed);
    // The name inside is checked like any key, though "builtin:.." passes as a first step.
    EXPECT_FALSE(AssetStore::Load("builtin:../Tables/allInOne.json", &error));
    EXPECT_NE(error.find("refused asset key"), std::string::npos) << error;
    EXPECT_FALSE(AssetStore::Load("builtin:Text/Missing", &error));
    EXPECT_EQ(error, "no built-in resource named \"Text/Missing\"");

    // Kept through an unload; a new maker for the name replaces the old instance.
    greeting.reset();
    h.Release();
    auto unload = AssetStore::UnloadUnusedAssets();
    Frames(1);
    ASSERT_TRUE(unload->isDone());
    EXPECT_TRUE(AssetStore::IsCached("builtin:Text/Greeting"));
    // Registering the name again must also drop the cached instance. Otherwise the load below
    // would still return "hello", since built-ins survive an unload.
    ASSERT_TRUE(AssetStore::RegisterBuiltin("Text/Greeting", [] { return std::shared_ptr<engine::Asset>(std::make_shared<TextAsset>("hi")); }));
    EXPECT_EQ(AssetStore::Load<TextAsset>("builtin:Text/Greeting")->text(), "hi");
}

TEST_F(BuiltinAndCacheTest, UnloadDropsOnlyWhatNothingHolds) {
    auto a = AssetStore::Load<engine::TemplateAsset>("Prefabs/A.prefab");
    // The result is not kept, so after this line only the cache refers to B, while A is also held
    // by the variable above.
    AssetStore::Load<engine::TemplateAsset>("Prefabs/B.prefab");
    AssetStore::SetDeterministicFrames(1);
    // This handle becomes the only holder of B outside the cache, which makes its release below
    // the one thing that changes between the two unloads.
    AssetHandle held = AssetStore::LoadAsync<engine::TemplateAsset>("Prefabs/B.prefab");
    Frames(1);
    ASSERT_TRUE(held.isDone());

    auto unload = AssetStore::UnloadUnusedAssets();
    EXPECT_FALSE(unload->isDone()) << "an awaited operation, not done inside the call";
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(AssetStore::IsCached("Prefabs/A.prefab"));
    EXPECT_TRUE(AssetStore::IsCached("Prefabs/B.prefab")) << "a live handle holds its result";

    held.Release();
    unload = AssetStore::UnloadUnusedAssets();
    Frames(1);
    EXPECT_FALSE(AssetStore::IsCached("Prefabs/B.prefab"));
    // The same pointer as before shows that A stayed in the cache through both unloads and was not
    // loaded anew.
    EXPECT_EQ(AssetStore::Load<engine::TemplateAsset>("Prefabs/A.prefab"), a);
}

// A loader added by the game for its own kind of file.
class TableAsset : public engine::Asset {
public:
    int rows = 0;
};

class TableLoader final : public engine::AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        // Counts line ends and takes off the header: "a,b\n1,2\n3,4\n" has three, which gives 2
        // rows. An empty file gives -1, which Create refuses.
        return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) - 1;
    }
    std::shared_ptr<engine::Asset> Create(const std::string&, std::any payload, const engine::AssetType&) const override {
        auto t = std::make_shared<TableAsset>();
        t->rows = std::any_cast<int>(payload);
        // An exception thrown here does not reach the caller of Load. It comes back as a null
        // result, with the file's key put before the message.
        if (t->rows < 0) throw std::runtime_error("a table needs a header line");
        return t;
    }
};

TEST_F(BuiltinAndCacheTest, LoadersRegisteredByExtensionMakeTheirOwnKinds) {
    // The extension is given in upper case and without its dot, and still serves files ending in
    // ".csv".
    AssetStore::RegisterLoader("CSV", std::make_shared<TableLoader>());
    auto table = AssetStore::Load<TableAsset>("Tables/levels.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows, 2);
    // The requested type matters as well as the extension: asking for a TextAsset gives the raw
    // text, even though the same key has just been loaded as a table.
    EXPECT_EQ(AssetStore::Load<TextAsset>("Tables/levels.csv")->text(), "a,b\n1,2\n3,4\n");

    content_.Write("Tables/empty.csv", "");
    std::string error;
    EXPECT_EQ(AssetStore::Load("Tables/empty.csv", &error), nullptr);
    EXPECT_EQ(error, "Tables/empty.csv: a table needs a header line");
    // A type that the file's loader does not make is an error and a null result, so a caller never
    // gets an asset of the wrong kind.
    EXPECT_EQ(AssetStore::Load<engine::TemplateAsset>("Tables/levels.csv", &error), nullptr);
    EXPECT_NE(error.find("not a TemplateAsset"), std::string::npos) << error;
}

TEST_F(BuiltinAndCacheTest, ContentCheckNamesEveryBrokenFile) {
    // Three broken files of different kinds, plus one in a hidden folder. The prefab and the scene
    // are well-formed JSON, so finding their faults takes more than parsing.
    content_.Write("Prefabs/Bad.prefab", R"({"name": "Bad", "components": [{"type": "Aim", "fields": {"target": "Gone"}}]})");
    content_.Write("Tables/broken.json", "{\"rows\": }");
    content_.Write("Scenes/Bad.scene", R"({"objects": [], "lights": []})");
    content_.Write(".hidden/ignored.prefab", "not json");
    const auto errors = engine::ContentCheck::CheckAll();
    // The file in the hidden folder is not even JSON, so a count of 3 shows that such folders are
    // skipped, and that the sound files of the fixture raise nothing. It is an assertion because
    // the lines below index the list.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    // The fixed positions rely on the errors coming in path order: Prefabs, Scenes, Tables.
    EXPECT_TRUE(errors[0].starts_with("Prefabs/Bad.prefab: object \"Bad\"")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("Scenes/Bad.scene: unknown member \"lights\"")) << errors[1];
    EXPECT_TRUE(errors[2].starts_with("Tables/broken.json: JSON parse error")) << errors[2];
    EXPECT_TRUE(engine::SceneManager::GetActiveScene()->objects().empty()) << "the check left objects behind";
}

}  // namespace
