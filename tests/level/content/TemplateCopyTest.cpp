// Copies of live trees made object by object hold what the file form's copy (the tree written out and
// read back) holds: for every template the game ships, for every registered component kind, and for
// references inside and outside the copied tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "game/RegisterGameTypes.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::TemplateFormat;
using engine::Transform;
using nlohmann::json;

// Every kind of field a component can hold, references of each shape among them.
struct CopyProbe : engine::Component {
    Ref<SceneObject> object;
    Ref<Transform> transform;
    // Names one component rather than an object: on an object with two probes, the written form
    // has to say which of them is meant.
    Ref<CopyProbe> peer;
    std::vector<Ref<SceneObject>> list;
    // Set to an object that is no part of the copied tree, so a copy has to keep pointing at the
    // original target.
    Ref<SceneObject> outside;
    Ref<SceneObject> viaCustom;  // a field with its own read and write, resolved after the tree
    glm::quat turn{1, 0, 0, 0};
    glm::vec3 offset{0.0f};
    float speed = 0;
    std::string label;
    std::vector<float> weights;
    std::vector<bool> flags;
};

// A component the registry does not know: a tree holding one cannot be copied.
struct UnknownKind : engine::Component {};

// The names given here are the keys of the written form. The reference test reads these fields
// back from both copies, so a field added to the probe needs an entry here too.
void RegisterProbe() {
    engine::ComponentField custom{
        "viaCustom",
        [](engine::Component& c, const json& j, const engine::FieldContext& ctx) {
            auto* probe = static_cast<CopyProbe*>(&c);
            // Emptied first, so a null in the file leaves the reference empty instead of keeping
            // an earlier target.
            probe->viaCustom.Reset();
            if (j.is_null()) return;
            const std::string path = j.get<std::string>();
            // The path may name an object that is not built yet: the test sets this field on the
            // root and points it at a child. The lookup therefore waits. The component pointer and
            // the path are captured by value because these locals are gone by then; the context is
            // captured by reference and must outlive the deferred call.
            ctx.Defer([probe, path, &ctx] { probe->viaCustom = ctx.Resolve(path); });
        },
        [](const engine::Component& c, const engine::FieldContext& ctx) -> json {
            // An empty reference and a target for which the context has no path are both written
            // as null.
            const SceneObject* o = static_cast<const CopyProbe&>(c).viaCustom.Get();
            const auto path = o ? ctx.PathOf(o) : std::nullopt;
            return path ? json(*path) : json(nullptr);
        }};
    engine::RegisterComponent<CopyProbe>("TemplateCopyProbe")
        .Field("object", &CopyProbe::object)
        .Field("transform", &CopyProbe::transform)
        .Field("peer", &CopyProbe::peer)
        .Field("list", &CopyProbe::list)
        .Field("outside", &CopyProbe::outside)
        .Custom(std::move(custom))
        .Field("turn", &CopyProbe::turn)
        .Field("offset", &CopyProbe::offset)
        .Field("speed", &CopyProbe::speed)
        .Field("label", &CopyProbe::label)
        .Field("weights", &CopyProbe::weights)
        .Field("flags", &CopyProbe::flags);
}

// Where two written trees first differ, or "" when they are the same.
std::string FirstDifference(const json& a, const json& b) {
    // The diff is a JSON Patch: a list of the operations that turn `a` into `b`, empty when they
    // are equal. Only the first is returned, to keep the failure message short, for example
    // {"op":"replace","path":"/name","value":"B"}. The value shown comes from `b`, which the
    // callers pass as the object-by-object copy.
    const json patch = json::diff(a, b);
    if (patch.empty()) return "";
    return patch.front().dump();
}

// Looks an object up by names, with null when the path leads nowhere. Names cannot tell the two
// children called "A" apart, so the tests reach the second one by its child index.
SceneObject* Child(SceneObject* parent, const char* path) {
    Transform* t = parent->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Root (switched off) with two children both named "A", the first holding `nested`.
struct Tree {
    // The tests unpack these by position, so the order of the members matters as much as their
    // names.
    SceneObject *root, *a, *twin, *nested;
};
Tree MakeTree(const char* nested) {
    Tree t{SceneObject::Create("Root"), SceneObject::Create("A"), SceneObject::Create("A"), SceneObject::Create(nested)};
    t.root->SetActive(false);
    // The order of these calls fixes the child indexes the tests rely on: `a` is child 0 and
    // `twin` is child 1.
    t.a->transform()->SetParent(t.root->transform(), false);
    t.twin->transform()->SetParent(t.root->transform(), false);
    t.nested->transform()->SetParent(t.a->transform(), false);
    return t;
}

class TemplateCopy : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // Templates name component kinds by their registered names, so the kinds are registered
        // before any test loads one.
        Brivo::RegisterGameTypes();
        RegisterProbe();
        UseGameContent();
        holder_ = SceneObject::Create("Copies");
        holder_->SetActive(false);  // nothing copied under it runs a hook
    }

    // Both copies of `original`, under the switched-off holder; their written forms must match.
    void ExpectSameCopies(const SceneObject& original, SceneObject*& direct, SceneObject*& viaFile) {
        direct = SceneObject::Instantiate(original, holder_->transform());
        viaFile = TemplateFormat::CopyThroughFile(original, holder_->transform());
        // Two nulls count as agreement: a tree that neither way can copy passes here. An ASSERT
        // also leaves just this helper, not the test that called it. A test that goes on to use
        // the copies has to check them itself.
        ASSERT_EQ(direct != nullptr, viaFile != nullptr) << log.All();
        if (!direct) return;
        EXPECT_EQ(FirstDifference(TemplateFormat::Write(*viaFile), TemplateFormat::Write(*direct)), "");
    }

    SceneObject* holder_ = nullptr;
};

TEST_F(TemplateCopy, EveryShippedTemplateCopiesAsTheFileFormAndAsItsFile) {
    const std::filesystem::path root = BRIVO_SOURCE_DIR "/content";
    std::vector<std::string> keys;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().extension() == ".prefab") keys.push_back(e.path().lexically_relative(root).generic_string());
    // The engine tests' own templates name components only those tests register.
    std::erase_if(keys, [](const std::string& k) { return k.starts_with("Prefabs/Tests/"); });
    // Directory iteration has no set order; sorting makes the runs and their traces repeatable.
    std::sort(keys.begin(), keys.end());
    // With no keys the loop below would pass without having checked anything.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string error;
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key, &error);
        ASSERT_TRUE(templ && templ->root()) << error;
        SceneObject *direct = nullptr, *viaFile = nullptr;
        ExpectSameCopies(*templ->root()->gameObject(), direct, viaFile);
        // The helper accepts two nulls, but a shipped template must really copy.
        ASSERT_NE(direct, nullptr);
        // The asset's own copy is made from its prototype: it must match a read of the file.
        SceneObject* fromAsset = templ->Instantiate(holder_->transform());
        SceneObject* fromFile = TemplateFormat::Instantiate(templ->node(), key, holder_->transform(), false);
        ASSERT_TRUE(fromAsset && fromFile);
        EXPECT_EQ(FirstDifference(TemplateFormat::Write(*fromFile), TemplateFormat::Write(*fromAsset)), "");
        // Destroyed at once, so the copies of one template do not pile up under the holder while
        // the next ones are made.
        for (SceneObject* o : {direct, viaFile, fromAsset, fromFile}) SceneObject::DestroyImmediate(o);
    }
    // Checked once after the loop, so an error logged for any of the templates fails the test.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(TemplateCopy, EveryRegisteredKindCopiesAsTheFileForm) {
    for (const engine::ComponentTypeEntry* entry : engine::ComponentRegistry::All()) {
        SCOPED_TRACE(entry->name);
        // The kind on the root, on a nested object and twice on one object beside a namesake.
        const auto [root, a, twin, inner] = MakeTree("Inner");
        // A position other than zero, so that a copy that lost it would show in the comparison.
        inner->transform()->setLocalPosition({1.5f, -2.0f, 0.25f});
        // `twin` is listed twice on purpose and is asked for two components of the kind, while
        // `root` and `inner` are asked for one each.
        for (SceneObject* o : {root, inner, twin, twin}) o->AddComponent(entry->name);
        SceneObject *direct = nullptr, *viaFile = nullptr;
        ExpectSameCopies(*root, direct, viaFile);
        // The copies may be null here, since the helper lets a kind pass that neither way can
        // copy. The source tree goes too, as the next kind builds its own.
        for (SceneObject* o : {direct, viaFile, root})
            if (o) SceneObject::DestroyImmediate(o);
    }
}

TEST_F(TemplateCopy, ReferencesGoToTheCopyInsideAndStayOutside) {
    SceneObject* outside = SceneObject::Create("Outside");
    const auto [root, a, twin, b] = MakeTree("B");
    b->SetActive(false);
    b->setLayer(9);
    b->setTag("Finish");
    // The arguments are w, x, y, z. Their squares add up to 0.95, so the quaternion is normalized
    // to be a valid rotation.
    b->transform()->setLocalRotation(glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, -0.2f)));
    b->transform()->setLocalScale({2.0f, 0.5f, 1.0f});
    auto* probe = root->AddComponent<CopyProbe>();
    a->AddComponent<CopyProbe>();
    // The second probe on the same object: `peer` points at this one, so a copy that just took the
    // first of its kind would be caught.
    auto* second = a->AddComponent<CopyProbe>();
    second->setEnabled(false);
    auto* onTwin = twin->AddComponent<CopyProbe>();
    probe->object = b;
    probe->transform = a->transform();
    probe->peer = second;
    // A nested object, the namesake, an empty entry and the root itself: the copy must keep the
    // order and the gap.
    probe->list = {b, twin, nullptr, root};
    probe->outside = outside;
    probe->viaCustom = twin;
    probe->turn = glm::normalize(glm::quat(0.5f, 0.5f, -0.5f, 0.5f));
    // Values such as 0.1 and 1e-7 have no exact binary form, yet the copies are compared with
    // exact equality, so the text of the file form must bring back the same float.
    probe->offset = {0.1f, 1e-7f, -3.25f};
    probe->speed = 0.3f;
    probe->label = "main";
    probe->weights = {0.1f, 2.0f};
    probe->flags = {true, false, true};
    // Points from a child back up to the root, so the references run both ways through the tree.
    onTwin->peer = probe;

    SceneObject *direct = nullptr, *viaFile = nullptr;
    ExpectSameCopies(*root, direct, viaFile);
    ASSERT_TRUE(direct && viaFile);

    // `got` reads a reference from the copied probe and `want` finds the object it should name
    // inside the copy it is given, so one table serves both copies.
    struct Case {
        const char* what;
        std::function<const engine::Object*(const CopyProbe&)> got;
        std::function<const engine::Object*(SceneObject*)> want;
    };
    const Case cases[] = {
        {"object", [](const CopyProbe& p) { return p.object.Get(); }, [](SceneObject* c) { return Child(c, "A/B"); }},
        {"transform", [](const CopyProbe& p) { return p.transform.Get(); },
         [](SceneObject* c) { return c->transform()->GetChild(0); }},
        {"second component", [](const CopyProbe& p) { return p.peer.Get(); },
         [](SceneObject* c) { return c->transform()->GetChild(0)->gameObject()->GetComponents<CopyProbe>()[1]; }},
        {"list, first", [](const CopyProbe& p) { return p.list[0].Get(); }, [](SceneObject* c) { return Child(c, "A/B"); }},
        {"list, namesake", [](const CopyProbe& p) { return p.list[1].Get(); },
         [](SceneObject* c) { return c->transform()->GetChild(1)->gameObject(); }},
        {"list, empty", [](const CopyProbe& p) { return p.list[2].Get(); }, [](SceneObject*) { return nullptr; }},
        {"list, root", [](const CopyProbe& p) { return p.list[3].Get(); }, [](SceneObject* c) { return c; }},
        {"outside", [](const CopyProbe& p) { return p.outside.Get(); },
         [outside](SceneObject*) { return outside; }},
        {"custom field", [](const CopyProbe& p) { return p.viaCustom.Get(); },
         [](SceneObject* c) { return c->transform()->GetChild(1)->gameObject(); }},
    };
    for (SceneObject* copy : {direct, viaFile}) {
        SCOPED_TRACE(copy == direct ? "object by object" : "through the file form");
        ASSERT_EQ(copy->transform()->childCount(), 2u);
        const auto* p = copy->GetComponent<CopyProbe>();
        ASSERT_NE(p, nullptr);
        // Compares addresses: a reference still pointing into the source tree fails even though
        // the objects look alike.
        for (const Case& c : cases) EXPECT_EQ(c.got(*p), c.want(copy)) << c.what;
        const auto* twinProbe = copy->transform()->GetChild(1)->gameObject()->GetComponent<CopyProbe>();
        ASSERT_NE(twinProbe, nullptr);
        EXPECT_EQ(twinProbe->peer.Get(), p);
        EXPECT_EQ(p->turn, probe->turn);
        EXPECT_EQ(p->offset, probe->offset);
        EXPECT_EQ(p->speed, probe->speed);
        EXPECT_EQ(p->label, "main");
        EXPECT_EQ(p->weights, probe->weights);
        EXPECT_EQ(p->flags, probe->flags);
        EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->GetComponents<CopyProbe>()[1]->enabled());
        SceneObject* copyB = Child(copy, "A/B");
        ASSERT_NE(copyB, nullptr);
        // The object's own switch is read, because under the switched-off holder it would be
        // inactive in the hierarchy in any case.
        EXPECT_FALSE(copyB->activeSelf());
        EXPECT_EQ(copyB->layer(), 9);
        EXPECT_EQ(copyB->tag(), "Finish");
        EXPECT_EQ(copyB->transform()->localRotation(), b->transform()->localRotation());
        EXPECT_EQ(copyB->transform()->localScale(), b->transform()->localScale());
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(TemplateCopy, AnUnregisteredComponentFailsTheCopyAndLeavesNothing) {
    SceneObject* root = SceneObject::Create("Root");
    root->SetActive(false);
    SceneObject* a = SceneObject::Create("A");
    a->transform()->SetParent(root->transform(), false);
    a->AddComponent<CopyProbe>();
    a->AddComponent<UnknownKind>();
    // Counted after the source tree is built, so any object left over from the failed copy makes
    // the later count larger.
    const std::size_t before = SceneObject::AllObjects().size();
    EXPECT_EQ(SceneObject::Instantiate(*root, holder_->transform()), nullptr);
    EXPECT_EQ(SceneObject::AllObjects().size(), before);
    EXPECT_EQ(holder_->transform()->childCount(), 0u);
    EXPECT_EQ(log.Errors(), 1) << log.All();
    // The message has to give the path of the object that holds the unknown component, not just
    // the root's name.
    EXPECT_NE(log.All().find("Root/A"), std::string::npos) << log.All();
}

}  // namespace
