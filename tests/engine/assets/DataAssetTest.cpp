// Data assets: fields by declared name, defaults kept, all-or-nothing reads, one shared instance per
// key that is fresh after a reload.
#include "tests/engine/assets/AssetTestSupport.h"

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/TemplateAsset.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetStore;
using engine::DataAsset;

// The initialisers are the defaults that the tests expect when a file leaves a member out:
// Game.asset sets neither speed nor title, so 1.5 and "untitled" must come through. Changing a
// value here changes those expectations.
class RunSettings : public DataAsset {
public:
    int lives = 3;
    float speed = 1.5f;
    std::string title = "untitled";
    glm::vec3 spawn{0, 0, 0};
    std::vector<int> levels;
};

// Spreads one asset over two registrations: lives and spawn belong to the base, showTutorial and
// turret are added here. The turret is held as a pointer but written in JSON as the key of the
// template.
class GameSettings : public RunSettings {
public:
    bool showTutorial = false;
    std::shared_ptr<engine::TemplateAsset> turret;
};

// Unrelated to RunSettings, so its name serves as a registered "$type" that a GameSettings
// instance has to refuse in FromJsonText.
class Other : public DataAsset {
public:
    int x = 0;
};

// Binds JSON names to member pointers. The order of the Field calls matters to the all-or-nothing
// test: lives and title must stay ahead of levels, so that good values have been met before the
// bad element is reached.
void RegisterSettings() {
    engine::RegisterDataAsset<RunSettings>("RunSettings")
        .Field("lives", &RunSettings::lives)
        .Field("speed", &RunSettings::speed)
        .Field("title", &RunSettings::title)
        .Field("spawn", &RunSettings::spawn)
        .Field("levels", &RunSettings::levels);
    // Base brings the inherited fields in under this type. Without it "lives" and "spawn" in
    // Game.asset would be unknown fields, and Typo.asset shows that an unknown field fails a file.
    engine::RegisterDataAsset<GameSettings>("GameSettings")
        .Base<RunSettings>()
        .Field("showTutorial", &GameSettings::showTutorial)
        .Field("turret", &GameSettings::turret);
    engine::RegisterDataAsset<Other>("Other").Field("x", &Other::x);
}

class DataAssetTest : public AssetsTest {
protected:
    // Maps each key to the text of its file. The two syntax-error files use escaped strings with
    // explicit \n instead of raw strings, because a test checks the exact line and column of the
    // fault; reformatting them moves those numbers.
    TempContent content_{{
        {"ScriptObjectAssets/Game.asset",
         R"({"$type": "GameSettings", "lives": 5, "spawn": [1, 2, 3], "showTutorial": true,
             "turret": "Prefabs/Tests/Turret.prefab"})"},
        {"ScriptObjectAssets/Untyped.asset", R"({"lives": 9})"},
        {"ScriptObjectAssets/BadValue.asset", R"({"$type": "RunSettings", "lives": "many"})"},
        {"ScriptObjectAssets/Typo.asset", R"({"$type": "RunSettings", "lifes": 4})"},
        {"ScriptObjectAssets/UnknownType.asset", R"({"$type": "NoSuchSettings"})"},
        {"ScriptObjectAssets/Broken.asset", "{\"$type\": \"RunSettings\",\n \"lives\": 4,,\n}"},
        {"ScriptObjectAssets/BrokenSecret.asset", "{\"$type\": \"RunSettings\",\n \"token\": \"sekrit-token\" 4}"},
        {"ScriptObjectAssets/BadTemplate.asset", R"({"$type": "GameSettings", "turret": "Prefabs/Tests/None.prefab"})"},
        {"Prefabs/Tests/Turret.prefab", "{\"name\": \"Turret\"}"},
    }};
    // Types and content root are both in place before a test body runs, since a load needs the
    // root to find the file and the registration to resolve "$type".
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSettings();
        AssetStore::SetContentRoot(content_.root());
    }
};

TEST_F(DataAssetTest, MembersFillDeclaredFieldsAndAbsentOnesKeepDefaults) {
    std::string error;
    auto game = AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset", &error);
    ASSERT_NE(game, nullptr) << error;
    EXPECT_EQ(game->lives, 5);                       // base class field, by its declared name
    EXPECT_EQ(game->spawn, glm::vec3(1, 2, 3));
    EXPECT_TRUE(game->showTutorial);
    EXPECT_FLOAT_EQ(game->speed, 1.5f);              // absent: default kept
    EXPECT_EQ(game->title, "untitled");
    ASSERT_NE(game->turret, nullptr);                // asset references are keys
    // This compares pointers, so the field must hold the very instance that the store hands out
    // for the key, not an equal copy.
    EXPECT_EQ(game->turret, AssetStore::Load<engine::TemplateAsset>("Prefabs/Tests/Turret.prefab"));
    // The JSON has no name member; the expected name is the file's name without folder and
    // extension.
    EXPECT_EQ(game->name(), "Game");

    // Untyped loads learn the class from "$type"; a base-class request accepts the subclass.
    EXPECT_EQ(AssetStore::Load("ScriptObjectAssets/Game.asset"), game);
    EXPECT_EQ(AssetStore::Load<RunSettings>("ScriptObjectAssets/Game.asset"), game);
}

// The same file fails or loads depending on the call. With no "$type" the untyped load has no
// class to create and returns null with a message; the template argument of the second call
// supplies RunSettings. The earlier failure must not stand in the way of the later load.
TEST_F(DataAssetTest, FileWithoutTypeNeedsTheCallerToAskForOne) {
    std::string error;
    EXPECT_EQ(AssetStore::Load("ScriptObjectAssets/Untyped.asset", &error), nullptr);
    EXPECT_NE(error.find("no \"$type\""), std::string::npos) << error;
    auto typed = AssetStore::Load<RunSettings>("ScriptObjectAssets/Untyped.asset", &error);
    ASSERT_NE(typed, nullptr) << error;
    EXPECT_EQ(typed->lives, 9);
}

TEST_F(DataAssetTest, BrokenFilesFailWithTheFileAndTheFault) {
    struct Case {
        const char* key;
        const char* fault;
    };
    // The columns count from 1. In Broken.asset the second line starts with a space, the value 4
    // is at column 11, the first comma at 12 and the surplus one at 13. In BrokenSecret.asset the
    // quoted token fills columns 11 to 24, a space follows, and the stray 4 is at 26.
    const Case cases[] = {
        {"ScriptObjectAssets/BadValue.asset", "field \"lives\""},
        {"ScriptObjectAssets/Typo.asset", "unknown field \"lifes\""},
        {"ScriptObjectAssets/UnknownType.asset", "unknown data asset type \"NoSuchSettings\""},
        {"ScriptObjectAssets/Broken.asset", "JSON parse error at line 2, column 13"},
        // The parser's own message would quote the token it read last.
        {"ScriptObjectAssets/BrokenSecret.asset", "JSON parse error at line 2, column 26"},
        {"ScriptObjectAssets/BadTemplate.asset", "\"Prefabs/Tests/None.prefab\" not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string error;
        EXPECT_EQ(AssetStore::Load(c.key, &error), nullptr);
        EXPECT_TRUE(error.starts_with(c.key)) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // Checked for every case, though only BrokenSecret.asset contains the word. It guards
        // against file content leaking into messages that may end up in a log.
        EXPECT_EQ(error.find("sekrit"), std::string::npos) << error;
        // A failed load must leave no cache entry, or a later load of the key could be handed a
        // half-read asset.
        EXPECT_FALSE(AssetStore::IsCached(c.key));
    }
    // Asynchronous loads fail the same way, and other handles carry on.
    AssetStore::SetDeterministicFrames(1);
    // Both handles are pending over the same single frame, so this also shows that one failure
    // does not stop the other load from completing.
    auto bad = AssetStore::LoadAsync("ScriptObjectAssets/Typo.asset");
    auto good = AssetStore::LoadAsync<GameSettings>("ScriptObjectAssets/Game.asset");
    Frames(1);
    EXPECT_EQ(bad.status(), engine::AsyncStatus::Failed);
    EXPECT_NE(bad.error().find("unknown field \"lifes\""), std::string::npos) << bad.error();
    EXPECT_EQ(good.status(), engine::AsyncStatus::Succeeded);
}

// Uses the shared instance, already filled from its file, as the target of further reads. Each
// refused read must leave the earlier values (lives 5, title "untitled", levels empty) exactly as
// they were.
TEST_F(DataAssetTest, ReadIntoAnExistingAssetIsAllOrNothing) {
    auto game = AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset");
    ASSERT_NE(game, nullptr);
    std::string error;
    // "lives" comes before the bad "levels" element in the declared order: it must not stick.
    EXPECT_FALSE(game->FromJsonText(R"({"lives": 1, "title": "new", "levels": [1, "two"]})", &error));
    // Elements are numbered from 0: in [1, "two"] the integer is element 0 and the string that
    // does not fit is element 1.
    EXPECT_NE(error.find("field \"levels\": element 1"), std::string::npos) << error;
    // The text came from memory, yet the message still names the file, because the asset being
    // read into was loaded under that key.
    EXPECT_NE(error.find("ScriptObjectAssets/Game.asset"), std::string::npos) << error;
    EXPECT_EQ(game->lives, 5);
    EXPECT_EQ(game->title, "untitled");
    EXPECT_TRUE(game->levels.empty());

    // "Other" is a registered type and "lives" is a valid member, so the mismatch between "$type"
    // and the object's own class is the one reason to refuse.
    EXPECT_FALSE(game->FromJsonText(R"({"$type": "Other", "lives": 1})", &error));
    EXPECT_EQ(game->lives, 5);

    // Run-time JSON may carry members this build does not know; they are skipped.
    EXPECT_TRUE(game->FromJsonText(R"({"lives": 2, "removedLongAgo": 1})", &error)) << error;
    // Here an unknown member is tolerated and the rest is applied, whereas the same kind of member
    // in Typo.asset fails the load of a file.
    EXPECT_EQ(game->lives, 2);
}

TEST_F(DataAssetTest, SerialisedFormReadsBackIntoAnEqualAsset) {
    auto game = AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset");
    game->levels = {4, 8};
    // 0.1 has no exact binary form, so this value would show a loss of precision on the way
    // through JSON.
    game->speed = 0.1f;
    const nlohmann::json saved = game->ToJson(true);
    EXPECT_EQ(saved.at("$type"), "GameSettings");
    EXPECT_EQ(saved.at("turret"), "Prefabs/Tests/Turret.prefab");

    GameSettings fresh;
    std::string error;
    ASSERT_TRUE(fresh.FromJson(saved, &error, true)) << error;
    // Comparing the two JSON values covers all serialised fields at once, including ones that the
    // test does not name, such as spawn and levels.
    EXPECT_EQ(fresh.ToJson(true), saved);
    EXPECT_FLOAT_EQ(fresh.speed, 0.1f);
    // Reading the key back resolves to the shared template, so the pointers are equal and not just
    // the contents.
    EXPECT_EQ(fresh.turret, game->turret);

    auto copy = game->CloneAs<GameSettings>();
    ASSERT_NE(copy, nullptr);
    copy->lives = 99;
    EXPECT_EQ(game->lives, 5) << "a clone must not write through to the shared instance";
}

// Follows one key through its life: shared while held, kept by an unload while in use, dropped
// once released, then read again from the file.
TEST_F(DataAssetTest, OneSharedInstancePerKeyFreshAfterAReload) {
    auto first = AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset");
    first->lives = 42;  // the game writes run-time values into loaded assets
    // 42 and not the file's 5 shows that the second load returned the same object without reading
    // the file again.
    EXPECT_EQ(AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset")->lives, 42);

    // Still held: an unload keeps it.
    auto unload = AssetStore::UnloadUnusedAssets();
    Frames(1);
    ASSERT_TRUE(unload->isDone());
    EXPECT_EQ(AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset"), first);

    // Drops the test's last reference. What the cache itself holds does not count as a use, so the
    // next unload may remove the asset.
    first.reset();
    unload = AssetStore::UnloadUnusedAssets();
    // The unload is an operation that finishes when a frame runs, not inside the call; checking
    // the cache before that frame would be too early.
    EXPECT_FALSE(unload->isDone());
    Frames(1);
    ASSERT_TRUE(unload->isDone());
    EXPECT_FALSE(AssetStore::IsCached("ScriptObjectAssets/Game.asset"));
    // The template it referred to went with it.
    EXPECT_FALSE(AssetStore::IsCached("Prefabs/Tests/Turret.prefab"));
    // The run-time value 42 died with the old instance, so the new one starts from the file's 5.
    EXPECT_EQ(AssetStore::Load<GameSettings>("ScriptObjectAssets/Game.asset")->lives, 5);
}

// The files a data asset names: an asynchronous load has its worker decode them as well, so that
// creating the asset on the main thread decodes none; what the asset holds and how a bad reference
// fails do not change.
class Picture : public engine::Asset {
public:
    explicit Picture(std::string decoded) : pixels(std::move(decoded)) {}
    // Holds the text made by PictureLoader, such as "decoded sand" for beach.pic, which tells a
    // test which file the picture came from and that it passed through Decode.
    std::string pixels;
};

// Decodes ".pic" files, noting the threads it decoded on; "broken" content does not decode.
class PictureLoader final : public engine::AssetLoader {
public:
    // May run on several threads at once, hence the atomic counters, which are mutable because the
    // method is const. Both are raised before the throw, so a decoding that fails counts too. The
    // result is a std::string inside the std::any, and Create relies on exactly that type.
    std::any Decode(const std::string&, std::string bytes) const override {
        std::this_thread::sleep_for(slowness);
        ++decoded;
        if (std::this_thread::get_id() == mainThread) ++decodedOnMain;
        // The text of this exception is what the tests look for in the error of the asset or
        // template that names the picture.
        if (bytes == "broken") throw std::runtime_error("the picture is broken");
        return "decoded " + bytes;
    }
    // Second half of a load: wraps the payload from Decode in an asset. The cast must name the
    // type that Decode returned, otherwise std::any_cast throws; moving the payload avoids copying
    // the string.
    std::shared_ptr<engine::Asset> Create(const std::string&, std::any payload, const engine::AssetType&) const override {
        return std::make_shared<Picture>(std::any_cast<std::string>(std::move(payload)));
    }
    // Taken when the loader is constructed. The fixture does that as a member initialiser, so this
    // is the thread that runs the test; constructing the loader on another thread would make
    // decodedOnMain meaningless.
    std::thread::id mainThread = std::this_thread::get_id();
    // A large picture: each decoding takes this long.
    std::chrono::milliseconds slowness{0};
    mutable std::atomic<int> decodedOnMain{0};
    mutable std::atomic<int> decoded{0};
};

// A template's component showing a picture.
class PictureFrame : public engine::Component {
public:
    std::shared_ptr<Picture> picture;
};

// Covers three shapes of field: a single reference, a list of references and a plain string. Only
// the first two name files to be decoded ahead.
class Album : public DataAsset {
public:
    std::shared_ptr<Picture> cover;
    std::vector<std::shared_ptr<Picture>> pages;
    std::string caption;
};

class ReadAheadTest : public AssetsTest {
protected:
    // beach.pic is named twice in Holiday.asset, as cover and as page, to check sharing. The
    // caption names a file that exists but is plain text to the album. Gallery.prefab has one
    // picture on its root and one on a child, so finding the names means descending into children.
    TempContent content_{{
        {"Albums/Holiday.asset",
         R"({"$type": "Album", "cover": "Pictures/beach.pic", "pages": ["Pictures/sea.pic", "Pictures/beach.pic"],
             "caption": "Pictures/not-a-picture.txt"})"},
        {"Albums/Torn.asset", R"({"$type": "Album", "cover": "Pictures/torn.pic"})"},
        {"Albums/Lost.asset", R"({"$type": "Album", "pages": ["Pictures/sea.pic", "Pictures/lost.pic"]})"},
        {"Prefabs/Gallery.prefab",
         R"({"name": "Gallery", "components": [{"type": "PictureFrame", "fields": {"picture": "Pictures/sea.pic"}}],
             "children": [{"name": "Side", "components": [{"type": "PictureFrame", "fields": {"picture": "Pictures/beach.pic"}}]}]})"},
        {"Prefabs/Torn.prefab", R"({"name": "Torn", "components": [{"type": "PictureFrame", "fields": {"picture": "Pictures/torn.pic"}}]})"},
        {"Prefabs/Lost.prefab", R"({"name": "Lost", "components": [{"type": "PictureFrame", "fields": {"picture": "Pictures/lost.pic"}}]})"},
        {"Pictures/beach.pic", "sand"},
        {"Pictures/sea.pic", "waves"},
        {"Pictures/torn.pic", "broken"},
        {"Pictures/not-a-picture.txt", "words"},
    }};
    // Shared with the store, so the test can read the counters of the same object that does the
    // decoding. The fixture is built anew for each test, so the counts start at zero.
    std::shared_ptr<PictureLoader> loader_ = std::make_shared<PictureLoader>();
    // With one deterministic frame set, a single Frames(1) is enough for an asynchronous load to
    // succeed or fail, which the tests below count on.
    void SetUp() override {
        AssetsTest::SetUp();
        engine::RegisterDataAsset<Album>("Album")
            .Field("cover", &Album::cover)
            .Field("pages", &Album::pages)
            .Field("caption", &Album::caption);
        engine::RegisterComponent<PictureFrame>("PictureFrame").Field("picture", &PictureFrame::picture);
        AssetStore::RegisterLoader(".pic", loader_);
        AssetStore::SetContentRoot(content_.root());
        AssetStore::SetDeterministicFrames(1);
    }
};

TEST_F(ReadAheadTest, AnAsynchronousLoadFindsTheFilesItNamesDecoded) {
    auto handle = AssetStore::LoadAsync<Album>("Albums/Holiday.asset");
    Frames(1);
    ASSERT_EQ(handle.status(), engine::AsyncStatus::Succeeded) << handle.error();
    // Read before the album is touched, so a decoding on the main thread could only have come from
    // the load itself.
    EXPECT_EQ(loader_->decodedOnMain.load(), 0) << "creating the album decoded its pictures on the main thread";
    const auto album = handle.Result<Album>();
    ASSERT_NE(album, nullptr);
    ASSERT_NE(album->cover, nullptr);
    EXPECT_EQ(album->cover->pixels, "decoded sand");
    ASSERT_EQ(album->pages.size(), 2u);
    EXPECT_EQ(album->pages[0]->pixels, "decoded waves");
    EXPECT_EQ(album->pages[1], album->cover) << "one instance per key";
    // A string field keeps its text even when that looks like a key; only fields of an asset type
    // are resolved.
    EXPECT_EQ(album->caption, "Pictures/not-a-picture.txt");
    // The same pictures as a synchronous load's, from the cache.
    EXPECT_EQ(AssetStore::Load<Picture>("Pictures/sea.pic"), album->pages[0]);
    EXPECT_TRUE(Errors().empty());
}

// Torn.asset names a picture whose decoding throws; Lost.asset lists a good picture and a missing
// one, so a single bad element is enough to fail the album.
TEST_F(ReadAheadTest, AReferenceThatFailsFailsTheAssetAsASynchronousLoadWould) {
    struct Case {
        const char* key;
        const char* fault;
    };
    const Case cases[] = {
        {"Albums/Torn.asset", "the picture is broken"},
        {"Albums/Lost.asset", "\"Pictures/lost.pic\" not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto handle = AssetStore::LoadAsync<Album>(c.key);
        Frames(1);
        EXPECT_EQ(handle.status(), engine::AsyncStatus::Failed);
        EXPECT_TRUE(handle.error().starts_with(c.key)) << handle.error();
        EXPECT_NE(handle.error().find(c.fault), std::string::npos) << handle.error();
        EXPECT_FALSE(AssetStore::IsCached(c.key));
        std::string error;
        EXPECT_EQ(AssetStore::Load(c.key, &error), nullptr);
        // Compares the whole message, not a part of it, so a caller cannot tell from the error
        // which way the asset was loaded. The second load can run at all because the failure was
        // not cached.
        EXPECT_EQ(error, handle.error()) << "the synchronous load fails otherwise";
    }
}

// A template builds its objects when first used, long after its read: the pictures its fields
// name were decoded by that read's worker all the same.
TEST_F(ReadAheadTest, ATemplateBuildsItsObjectsFromWhatItsAsynchronousReadDecoded) {
    auto handle = AssetStore::LoadAsync<engine::TemplateAsset>("Prefabs/Gallery.prefab");
    Frames(1);
    ASSERT_EQ(handle.status(), engine::AsyncStatus::Succeeded) << handle.error();
    const auto gallery = handle.Result<engine::TemplateAsset>();
    // Lets more frames pass between the read and the first build, so what the worker decoded has
    // to survive the wait.
    Frames(3);
    engine::SceneObject* copy = gallery->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(loader_->decodedOnMain.load(), 0) << "building the template decoded its pictures on the main thread";
    const PictureFrame* front = copy->GetComponent<PictureFrame>();
    const engine::Transform* side = copy->transform()->Find("Side");
    ASSERT_TRUE(front && front->picture && side);
    EXPECT_EQ(front->picture->pixels, "decoded waves");
    EXPECT_EQ(side->gameObject()->GetComponent<PictureFrame>()->picture->pixels, "decoded sand");
    EXPECT_EQ(AssetStore::Load<Picture>("Pictures/sea.pic"), front->picture) << "one instance per key";
    // One decoding each for sea.pic and beach.pic. The load on the line above comes first on
    // purpose: had it missed the cache, the count would be 3.
    EXPECT_EQ(loader_->decoded.load(), 2);
    EXPECT_TRUE(Errors().empty());
}

// What the main thread holds already is not decoded again, and a picture that does not load fails
// the template's first build as a synchronous load's build fails.
TEST_F(ReadAheadTest, ATemplateReadDecodesOnlyWhatIsNotHeldAndFailsAsASynchronousLoadWould) {
    // Decodes on the main thread, which brings both counters to 1, and keeps the picture held for
    // the rest of the test. The gallery then needs only beach.pic from a worker, giving 2
    // decodings in all and still 1 on the main thread.
    const auto sea = AssetStore::Load<Picture>("Pictures/sea.pic");
    ASSERT_NE(sea, nullptr);
    auto gallery = AssetStore::LoadAsync<engine::TemplateAsset>("Prefabs/Gallery.prefab");
    Frames(1);
    ASSERT_EQ(gallery.status(), engine::AsyncStatus::Succeeded) << gallery.error();
    ASSERT_NE(gallery.Result<engine::TemplateAsset>()->Instantiate(), nullptr);
    EXPECT_EQ(loader_->decoded.load(), 2) << "the picture held was decoded again";
    EXPECT_EQ(loader_->decodedOnMain.load(), 1) << "only the synchronous load decodes on the main thread";

    struct Case {
        const char* key;
        const char* fault;
    };
    const Case cases[] = {
        {"Prefabs/Torn.prefab", "the picture is broken"},
        {"Prefabs/Lost.prefab", "\"Pictures/lost.pic\" not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto handle = AssetStore::LoadAsync<engine::TemplateAsset>(c.key);
        Frames(1);
        // Unlike an album, the template loads although its picture is bad. Its fields are resolved
        // at the first Instantiate, so the fault appears there as a null result and a logged
        // error.
        ASSERT_EQ(handle.status(), engine::AsyncStatus::Succeeded) << handle.error();
        // Errors pile up over the cases, so the test looks for growth instead of a fixed count.
        const std::size_t errorsBefore = Errors().size();
        EXPECT_EQ(handle.Result<engine::TemplateAsset>()->Instantiate(), nullptr);
        ASSERT_GT(Errors().size(), errorsBefore);
        const std::string asynchronous = Errors().back();
        EXPECT_NE(asynchronous.find(c.key), std::string::npos) << asynchronous;
        EXPECT_NE(asynchronous.find(c.fault), std::string::npos) << asynchronous;
        // Removes the template from the cache. Without this the next load would return the
        // instance from the asynchronous read, and the comparison of messages would prove nothing.
        AssetStore::Evict(c.key);
        const auto again = AssetStore::Load<engine::TemplateAsset>(c.key);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Instantiate(), nullptr);
        EXPECT_EQ(Errors().back(), asynchronous) << "the synchronous load's build fails otherwise";
    }
}

// Read-ahead never holds up a load: one asked for while every reader decodes templates' pictures
// is read before the rest of them, and the templates still build from what was decoded for them.
TEST_F(ReadAheadTest, ALoadAskedDuringTemplatesReadAheadIsReadBeforeTheRestOfIt) {
    constexpr int kPictures = 10;
    std::map<std::string, std::string> files{{"Pictures/cover.pic", "cover"}};
    // Each wall has pictures of its own: one held by the other wall's read would not be decoded
    // again, and the count below would depend on which read came first.
    for (const char* wall : {"North", "South"}) {
        std::string frames;
        for (int i = 0; i < kPictures; ++i) {
            const std::string picture = std::string("Pictures/") + wall + std::to_string(i) + ".pic";
            files[picture] = "page";
            // Builds one child object per picture, with a comma before all but the first. For i =
            // 0 in the north wall the result is an object "F0" whose frame shows
            // Pictures/North0.pic.
            frames += std::string(i ? "," : "") + R"({"name": "F)" + std::to_string(i) +
                      R"(", "components": [{"type": "PictureFrame", "fields": {"picture": ")" + picture + R"("}}]})";
        }
        files[std::string("Prefabs/") + wall + ".prefab"] = R"({"name": "Wall", "children": [)" + frames + "]}";
    }
    TempContent content(files);
    AssetStore::SetContentRoot(content.root());
    // Set before the first load starts, because the workers read this plain field while decoding.
    loader_->slowness = std::chrono::milliseconds(20);
    auto north = AssetStore::LoadAsync<engine::TemplateAsset>("Prefabs/North.prefab");
    auto south = AssetStore::LoadAsync<engine::TemplateAsset>("Prefabs/South.prefab");
    Frames(1);
    ASSERT_EQ(north.status(), engine::AsyncStatus::Succeeded) << north.error();
    ASSERT_EQ(south.status(), engine::AsyncStatus::Succeeded) << south.error();
    // Asked for right after the walls' handles succeed, while their twenty slow pictures are still
    // being decoded in the background.
    auto cover = AssetStore::LoadAsync<Picture>("Pictures/cover.pic");
    Frames(1);
    ASSERT_EQ(cover.status(), engine::AsyncStatus::Succeeded) << cover.error();
    // If the cover had been read last, the count would be 21 by now: twenty wall pictures and the
    // cover itself. Anything below 20 proves that it overtook some of them.
    EXPECT_LT(loader_->decoded.load(), 2 * kPictures) << "the load waited for the whole read-ahead";
    for (auto* wall : {&north, &south}) ASSERT_NE(wall->Result<engine::TemplateAsset>()->Instantiate(), nullptr);
    EXPECT_EQ(loader_->decodedOnMain.load(), 0) << "a template's pictures were decoded on the main thread";
    // By now both walls are built, so all the pictures are accounted for: 2 * 10 for the walls
    // plus the cover makes 21.
    EXPECT_EQ(loader_->decoded.load(), 2 * kPictures + 1) << "a picture was decoded twice or not at all";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
