// Templates and copies of live trees: one content form, references by path, nothing left behind by
// a broken file.
#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/TemplateFormat.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetStore;
using engine::SceneObject;
using engine::TemplateAsset;
using engine::Transform;
using testcontent::Aim;
using testcontent::HookLog;
using testcontent::HookProbe;

// Loads a turret prefab through the asset store, builds trees from it and checks that each tree's
// references point where they should. ExpectTurretWiring is the common yardstick: trees built from
// the file, from a live object, from written JSON and from the asset's prototype pass through it.
// Hooks and errors are observed through HookLog and Errors, so the order of builds, frames and
// clears decides what a check sees. The broken-file cases swap in a temporary content root and
// compare live object counts around each failure.
constexpr const char* kTurret = "Prefabs/Tests/Turret.prefab";

// Compares by distance rather than equality, since world poses are computed through parent
// rotations and scales and pick up rounding.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

// The turret's references all land inside `root`'s own tree.
void ExpectTurretWiring(SceneObject* root) {
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on.
    ASSERT_NE(root, nullptr);
    Transform* barrel = root->transform()->Find("Barrel");
    Transform* muzzle = root->transform()->Find("Barrel/Muzzle");
    // Spare is switched off, as the last check shows, so this also relies on Find seeing inactive
    // children.
    Transform* spare = root->transform()->Find("Spare");
    ASSERT_TRUE(barrel && muzzle && spare);
    auto* aim = root->GetComponent<Aim>();
    ASSERT_NE(aim, nullptr);
    EXPECT_FLOAT_EQ(aim->speed, 2.5f);
    EXPECT_EQ(aim->offset, glm::vec3(0, 0.5f, 1));
    EXPECT_EQ(aim->label, "main");
    // The expected pointers are looked up from `root`, so a reference left on the template or on
    // another copy fails here even if that object looks the same.
    EXPECT_EQ(aim->target.Get(), muzzle);
    EXPECT_EQ(aim->owner.Get(), root);
    const auto barrelAims = barrel->gameObject()->GetComponents<Aim>();
    ASSERT_EQ(barrelAims.size(), 2u);
    // Barrel carries two Aim components, so naming the object is not enough: the reference must
    // pick the second one, and the components must keep their order.
    EXPECT_EQ(aim->peer.Get(), barrelAims[1]);
    ASSERT_EQ(aim->spares.size(), 2u);
    // The same object is listed twice on purpose: a list of references keeps its duplicates and
    // its length.
    EXPECT_EQ(aim->spares[0].Get(), spare->gameObject());
    EXPECT_EQ(aim->spares[1].Get(), spare->gameObject());
    EXPECT_EQ(aim->flags, (std::vector<bool>{true, false, true}));
    // References also run upwards, from a child to an ancestor.
    EXPECT_EQ(barrelAims[0]->target.Get(), root->transform());
    EXPECT_TRUE(barrelAims[0]->enabled());
    EXPECT_FALSE(barrelAims[1]->enabled());
    EXPECT_EQ(barrelAims[1]->target.Get(), barrel);
    EXPECT_EQ(barrelAims[1]->label, "backup");
    EXPECT_FALSE(spare->gameObject()->activeSelf());
}

class TemplateTest : public AssetsTest {};

// Covers one build from start to finish: a single parse, the wiring, the root's own settings, then
// the hooks before and after the first frame.
TEST_F(TemplateTest, InstantiateBuildsTheTreeWiresReferencesAndRunsHooksOnce) {
    auto turret = AssetStore::Load<TemplateAsset>(kTurret);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(AssetStore::Load<TemplateAsset>(kTurret), turret) << "parsed once per key";

    SceneObject* root = turret->Instantiate();
    ExpectTurretWiring(root);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(root->tag(), "Turret");
    EXPECT_TRUE(Near(root->transform()->position(), {0, 1, 0}));
    EXPECT_TRUE(Near(root->transform()->forward(), {1, 0, 0}));
    // The muzzle should end at x 2.5, along the root's forward of +x, and one unit above the root.
    // A child pose not carried through its parents' transforms would miss this.
    EXPECT_TRUE(Near(root->transform()->Find("Barrel/Muzzle")->position(), {0 + 2 * 1.25f, 2, 0}));
    // Inside the call: creation and enable hooks of the active part; the inactive spare stays asleep.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake Muzzle", "OnEnable Muzzle"}));
    // Start waits for the first frame, which is why the exact hook list is compared before this
    // line and only the last entry after it.
    Frames(1);
    EXPECT_EQ(HookLog().back(), "Start Muzzle");

    // A second copy is wired to itself, not to the first.
    SceneObject* other = turret->Instantiate();
    ExpectTurretWiring(other);
    EXPECT_NE(other->GetComponent<Aim>()->target.Get(), root->GetComponent<Aim>()->target.Get());
}

// The three ways of placing a copy differ only under a parent that is away from the origin, so the
// parent sits at x 10.
TEST_F(TemplateTest, InstantiateUnderAParentAtAPose) {
    auto turret = AssetStore::Load<TemplateAsset>(kTurret);
    SceneObject* base = SceneObject::Create("Base");
    base->transform()->setPosition({10, 0, 0});

    // By default the template's own position counts as local to the parent: (10, 0, 0) plus (0, 1,
    // 0) gives (10, 1, 0).
    SceneObject* local = turret->Instantiate(base->transform());
    EXPECT_EQ(local->transform()->parent(), base->transform());
    EXPECT_TRUE(Near(local->transform()->position(), {10, 1, 0}));

    // With `true` the template's position is a world position, so the parent's offset does not
    // show and the copy stays at (0, 1, 0).
    SceneObject* world = turret->Instantiate(base->transform(), true);
    EXPECT_TRUE(Near(world->transform()->position(), {0, 1, 0}));

    // An explicit pose is in world space even with a parent given, and it replaces the template's
    // own. A half turn about y takes forward from +z to -z.
    SceneObject* posed = turret->Instantiate({5, 0, 5}, Transform::EulerToQuat({0, 180, 0}), base->transform());
    EXPECT_TRUE(Near(posed->transform()->position(), {5, 0, 5}));
    EXPECT_TRUE(Near(posed->transform()->forward(), {0, 0, -1}));

    // Under an inactive parent nothing wakes until the parent does.
    base->SetActive(false);
    // The three copies above have already logged their hooks; clearing after the parent is
    // switched off leaves an empty log for the new copy.
    HookLog().clear();
    SceneObject* sleeping = turret->Instantiate(base->transform());
    ASSERT_NE(sleeping, nullptr);
    EXPECT_TRUE(HookLog().empty());
    base->SetActive(true);
    // Awake runs once in an object's life, so only the new copy logs it. OnEnable runs at each
    // switching on, so the three older copies log it again: 3 + 1 = 4.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Awake Muzzle"), 1);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "OnEnable Muzzle"), 4);
}

// The source is changed after it was built, so a copy made from the template instead of the live
// tree would be caught.
TEST_F(TemplateTest, CopyOfALiveTreeRemapsInnerReferencesAndKeepsOuterOnes) {
    auto turret = AssetStore::Load<TemplateAsset>(kTurret);
    SceneObject* original = turret->Instantiate();
    SceneObject* outsider = SceneObject::Create("Outsider");
    // The owner now lies outside the tree being copied. Such a reference has no counterpart in the
    // copy and must go on pointing at the same object.
    original->GetComponent<Aim>()->owner = outsider;
    // All four parts of the quaternion are non-zero and differ, so a part that is dropped or
    // swapped shows up when the two trees are compared.
    original->GetComponent<Aim>()->tilt = glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, 0.2f));
    original->transform()->setLocalRotation(glm::normalize(glm::quat(0.7f, 0.2f, 0.6f, 0.1f)));
    // Renaming makes the old path "Barrel" useless: references must follow the object, and written
    // paths must use its present name.
    original->transform()->Find("Barrel")->gameObject()->setName("Renamed");

    SceneObject* copy = SceneObject::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    Transform* muzzle = copy->transform()->Find("Renamed/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(copy->GetComponent<Aim>()->target.Get(), muzzle);
    // The JSON comparison below cannot cover this reference, because an outside owner is written
    // as null for both trees.
    EXPECT_EQ(copy->GetComponent<Aim>()->owner.Get(), outsider);
    EXPECT_EQ(copy->GetComponent<Aim>()->peer.Get(), copy->transform()->Find("Renamed")->gameObject()->GetComponents<Aim>()[1]);
    EXPECT_FALSE(copy->transform()->Find("Spare")->gameObject()->activeSelf());
    // Copies are exact: written out, the two trees are the same.
    nlohmann::json a = engine::TemplateFormat::Write(*original);
    nlohmann::json b = engine::TemplateFormat::Write(*copy);
    assettest::ExpectJsonNear(a, b);
    EXPECT_EQ(a["components"][0]["fields"]["target"], "Renamed/Muzzle");
    EXPECT_EQ(a["components"][0]["fields"]["owner"], nullptr) << "files cannot point outside the tree";

    // Under a parent, keeping the world pose.
    SceneObject* holder = SceneObject::Create("Holder");
    // Offset and scale make the holder's space differ from the world's, so the copy's local pose
    // has to change for its world pose to stay. Under a holder at the origin with scale 1 the flag
    // would have no visible effect.
    holder->transform()->setPosition({0, 0, 3});
    holder->transform()->setLocalScale({2, 2, 2});
    SceneObject* kept = SceneObject::Instantiate(*original->transform()->Find("Renamed")->gameObject(), holder->transform(), true);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(Near(kept->transform()->position(), original->transform()->Find("Renamed")->position()));
    EXPECT_TRUE(Near(kept->transform()->lossyScale(), original->transform()->Find("Renamed")->lossyScale()));
    // A copy of a subtree refers to its own root where the original referred to the subtree root.
    EXPECT_EQ(kept->GetComponents<Aim>()[1]->target.Get(), kept->transform());
    // This Aim pointed at the turret's root, which is not part of the copied subtree, so it still
    // points at the original's root.
    EXPECT_EQ(kept->GetComponents<Aim>()[0]->target.Get(), original->transform());
}

// Goes from tree to JSON to tree to JSON. Equal JSON alone would not reveal something that both
// writes leave out, so the second tree's wiring is checked as well.
TEST_F(TemplateTest, FileFormRoundTripsThroughWriteAndRead) {
    auto turret = AssetStore::Load<TemplateAsset>(kTurret);
    SceneObject* first = turret->Instantiate();
    const nlohmann::json written = engine::TemplateFormat::Write(*first);
    // Built straight from the JSON value, without a file or the store.
    TemplateAsset again(written);
    SceneObject* second = again.Instantiate();
    ExpectTurretWiring(second);
    assettest::ExpectJsonNear(engine::TemplateFormat::Write(*second), written);
}

// A path of names cannot tell two Twins apart, nor hold a name with a slash in it, so such
// children are written as "#" and their child index.
TEST_F(TemplateTest, DuplicateSiblingNamesAreReferencedByIndex) {
    SceneObject* root = SceneObject::Create("Root");
    // The children end up as 0 Twin, 1 Twin and 2 "a/b"; the indices expected below depend on this
    // order of parenting.
    for (int i = 0; i < 2; ++i) SceneObject::Create("Twin")->transform()->SetParent(root->transform(), false);
    SceneObject* slash = SceneObject::Create("a/b");
    slash->transform()->SetParent(root->transform(), false);
    auto* aim = root->AddComponent<Aim>();
    aim->target = root->transform()->GetChild(1);
    aim->spares = {slash, root->transform()->GetChild(0)->gameObject()};

    const nlohmann::json written = engine::TemplateFormat::Write(*root);
    // The name "Twin" would lead to the first of the two, so the second needs its index.
    EXPECT_EQ(written["components"][0]["fields"]["target"], "#1");
    // The slash in "a/b" would read as two path steps, hence "#2". The first Twin is what its name
    // finds, so it keeps the plain name.
    EXPECT_EQ(written["components"][0]["fields"]["spares"], nlohmann::json({"#2", "Twin"}));
    SceneObject* copy = SceneObject::Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Aim>()->target.Get(), copy->transform()->GetChild(1));
    EXPECT_EQ(copy->GetComponent<Aim>()->spares[0].Get(), copy->transform()->GetChild(2)->gameObject());
}

// The asset offers a built tree for reading only: it is wired like a copy, yet scene searches do
// not find it and its hooks do not run.
TEST_F(TemplateTest, PrototypeRootReadsLikeATemplateAndNeverWakes) {
    auto turret = AssetStore::Load<TemplateAsset>(kTurret);
    Transform* proto = turret->root();
    ASSERT_NE(proto, nullptr);
    // Asking again returns the same tree, not a new one.
    EXPECT_EQ(turret->root(), proto);
    ExpectTurretWiring(proto->gameObject());
    EXPECT_FALSE(proto->gameObject()->activeInHierarchy());
    // Nothing has been instantiated yet, so anything found here or by the next search, which
    // includes inactive objects, would be the prototype itself.
    EXPECT_EQ(SceneObject::Find("Turret"), nullptr);
    EXPECT_TRUE(SceneObject::FindObjectsOfType<Aim>(true).empty());

    SceneObject* copy = SceneObject::Instantiate(*proto->gameObject());
    ExpectTurretWiring(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    // The log has not been cleared in this test, so holding just one copy's hooks also proves that
    // the prototype logged none.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake Muzzle", "OnEnable Muzzle"}));

    // The reference watches the prototype without keeping it alive. Once the asset is unloaded
    // only this reference may be asked about it; `proto` is a bare pointer.
    engine::Ref<SceneObject> protoRef(proto->gameObject());
    turret.reset();
    auto unload = AssetStore::UnloadUnusedAssets();
    Frames(1);
    EXPECT_TRUE(protoRef.IsEmpty()) << "the prototype goes with its asset";
    // The copy outlives the asset, so nothing in its wiring may lean on the prototype.
    ExpectTurretWiring(copy);
}

// One faulty file and the words its error must contain; the name also forms the file's key.
struct BrokenTemplate {
    const char* name;
    const char* text;
    const char* fault;
    bool failsAtLoad;  // shape and type faults are caught when the file loads; values when it builds
};

// Errors reach the test in two ways: a failed load fills the `error` argument, a failed build
// returns null and writes to the log. Both end in the same string, so the same checks on key and
// fault serve for all cases.
TEST_F(TemplateTest, BrokenTemplatesNameFileAndObjectAndLeaveNothingBehind) {
    const BrokenTemplate cases[] = {
        {"UnknownType", R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Laser"}]}]})",
         "object \"R/C\": unknown component type \"Laser\"", true},
        {"UnknownField", R"({"name": "R", "components": [{"type": "Aim", "fields": {"sped": 1}}]})",
         "object \"R\": component \"Aim\": unknown field \"sped\"", true},
        {"UnknownMember", R"({"name": "R", "childen": []})", "object \"R\": unknown member \"childen\"", true},
        {"BadLayer", R"({"name": "R", "layer": 40})", "\"layer\" must be a whole number from 0 to 31", true},
        {"BadVector", R"({"name": "R", "transform": {"position": [1, 2]}})", "\"transform.position\" must be an array of 3", true},
        {"Syntax", "{\"name\": \"R\",\n\"active\": tru}", "JSON parse error at line 2", true},
        {"NoType", R"({"name": "R", "components": [{"fields": {}}]})", "component 0 needs \"type\"", true},
        {"BadValue",
         R"({"name": "R", "components": [{"type": "HookProbe"}],
             "children": [{"name": "C", "components": [{"type": "HookProbe"}, {"type": "Aim", "fields": {"speed": "fast"}}]}]})",
         "object \"R/C\": component \"Aim\": field \"speed\"", false},
        {"BadRef",
         R"({"name": "R", "components": [{"type": "HookProbe"}, {"type": "Aim", "fields": {"target": "Nowhere/Near"}}]})",
         "object \"R\": component \"Aim\": field \"target\": no object at path \"Nowhere/Near\"", false},
        {"WrongComponent",
         R"({"name": "R", "components": [{"type": "Aim", "fields": {"peer": {"path": "", "component": 0}}}]})",
         "field \"peer\": object \"\" has no Aim at component 0", false},
        {"OutsideHandle",
         R"({"name": "R", "components": [{"type": "Aim", "fields": {"owner": {"outside": [1, 1]}}}]})",
         "field \"owner\": expected an object path (text) or null", false},
    };
    std::map<std::string, std::string> files;
    for (const BrokenTemplate& c : cases) files[std::string("Prefabs/Broken/") + c.name + ".prefab"] = c.text;
    TempContent content(files);
    AssetStore::SetContentRoot(content.root());

    for (const BrokenTemplate& c : cases) {
        const std::string key = std::string("Prefabs/Broken/") + c.name + ".prefab";
        SCOPED_TRACE(key);
        // Taken before the load, so that whatever the load and the build create must be gone again
        // by the end of the case.
        const std::size_t liveBefore = engine::Object::LiveCount();
        const std::size_t errorsBefore = Errors().size();
        std::string error;
        auto asset = AssetStore::Load<TemplateAsset>(key, &error);
        if (c.failsAtLoad) {
            EXPECT_EQ(asset, nullptr);
        } else {
            ASSERT_NE(asset, nullptr) << error;
            EXPECT_EQ(asset->Instantiate(), nullptr);
            // Makes sure the message read next was logged by this case and not by an earlier one,
            // and that the list is not empty.
            ASSERT_GT(Errors().size(), errorsBefore);
            error = Errors().back();
        }
        EXPECT_NE(error.find(key), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // The test's own hold and the store's entry both go before the count, so that a surplus
        // can only come from a failed load or build.
        asset.reset();
        AssetStore::Evict(key);
        EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(HookLog().empty()) << HookLog().front();
    }
}

// A type declared inside the test is not registered by name, so the copy cannot be made; it must
// return null and log an error instead of leaving the component out.
TEST_F(TemplateTest, CopyingAnUnregisteredComponentFailsLoudly) {
    struct Loose : engine::Component {};
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Loose>();
    // Counted after the component is added, so the source tree is part of the baseline and only
    // remains of the failed copy would raise it.
    const std::size_t liveBefore = engine::Object::LiveCount();
    EXPECT_EQ(SceneObject::Instantiate(*root), nullptr);
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("unregistered type"), std::string::npos) << Errors().back();
}

// Asking for a TextAsset works for a prefab and a scene alike, whereas asking for a template where
// the file is a scene is refused with both type names.
TEST_F(TemplateTest, AnyFileLoadsRawAsText) {
    auto raw = AssetStore::Load<engine::TextAsset>(kTurret);
    ASSERT_NE(raw, nullptr);
    EXPECT_NE(raw->text().find("\"Turret\""), std::string::npos);
    std::string error;
    // The asset's name is the file name without folders and extension.
    EXPECT_EQ(AssetStore::Load<engine::TextAsset>("Scenes/Tests/Camera.scene")->name(), "Camera");
    EXPECT_EQ(AssetStore::Load<TemplateAsset>("Scenes/Tests/Camera.scene", &error), nullptr);
    EXPECT_NE(error.find("is a SceneAsset, not a TemplateAsset"), std::string::npos) << error;
}

}  // namespace
