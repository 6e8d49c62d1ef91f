// Content authors colliders by type name and serialised fields; what is read must shape the
// collider, what is written must rebuild the same one, and bad values must be refused whole.
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "PhysicsTestScene.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateFormat.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::ComponentRegistry;
using engine::ComponentTypeEntry;
using nlohmann::json;

// References never occur in collider fields; a context that resolves nothing is enough.
class NoReferences : public engine::FieldContext {
public:
    engine::SceneObject* Resolve(const std::string&) const override { return nullptr; }
    std::optional<std::string> PathOf(const engine::SceneObject*) const override { return std::nullopt; }
    // Runs the work at once, as there is no later stage here that would run a queue; a read that
    // defers part of its work is complete when it returns.
    void Defer(std::function<void()> fn) const override { fn(); }
};

// Walks the type's registered fields, not the JSON, so fields are applied in registration order. A
// field missing from the JSON keeps its value, and a key that matches no registered field is
// passed over silently.
void ReadFields(engine::Component& c, const json& fields) {
    const ComponentTypeEntry* type = ComponentRegistry::Find(c.typeName());
    // A fatal assertion leaves only the function it stands in, which must return void. The calling
    // test carries on after it.
    ASSERT_NE(type, nullptr);
    NoReferences ctx;
    for (const auto& f : type->fields)
        if (fields.contains(f.name)) f.read(c, fields[f.name], ctx);
}

// Writes every registered field, so two results can be compared whole. The component's type must
// be registered: the result of Find is used without a check.
json WriteFields(const engine::Component& c) {
    json out = json::object();
    NoReferences ctx;
    for (const auto& f : ComponentRegistry::Find(c.typeName())->fields) out[f.name] = f.write(c, ctx);
    return out;
}

using ColliderRegistration = PhysicsTest;

TEST_F(ColliderRegistration, TypesAndFieldsAreKnownByName) {
    // Sets compare the names without regard to registration order, and the match is exact: an
    // extra field fails just as a missing one does.
    const std::pair<const char*, std::set<std::string>> expected[] = {
        {"BoxCollider", {"enabled", "isTrigger", "center", "size"}},
        {"SphereCollider", {"enabled", "isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"enabled", "isTrigger", "center", "radius", "height", "direction"}},
    };
    for (const auto& [name, fields] : expected) {
        SCOPED_TRACE(name);
        const ComponentTypeEntry* type = ComponentRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        std::set<std::string> got;
        for (const auto& f : type->fields) got.insert(f.name);
        EXPECT_EQ(got, fields);
        engine::SceneObject* o = engine::SceneObject::Create(name);
        engine::Component* c = o->AddComponent(name);
        ASSERT_NE(dynamic_cast<Collider*>(c), nullptr);
        // The name has to survive the round trip, because ReadFields and WriteFields look the type
        // up by typeName().
        EXPECT_EQ(c->typeName(), name);
    }
}

TEST_F(ColliderRegistration, AuthoredFieldsShapeTheCollider) {
    engine::SceneObject* o = engine::SceneObject::Create("Authored");
    o->transform()->setPosition({0, 0, 10});
    auto* capsule = static_cast<engine::CapsuleCollider*>(o->AddComponent("CapsuleCollider"));
    ReadFields(*capsule, json::parse(R"({"center": [0, 0, -1], "radius": 0.25, "height": 4, "direction": 2,
                                         "isTrigger": true, "enabled": true})"));
    // Along z, 4 long, centred at z = 9: its near end is at 7.
    auto hits = RayAhead({0, 0, 0}, 100, engine::kAllLayers, engine::QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 1u);
    // Had the direction stayed at 1, the ray would meet the capsule's side at 9 - 0.25 = 8.75
    // instead.
    EXPECT_NEAR(hits[0].distance, 7.0f, 1e-4f);
    EXPECT_TRUE(RayAhead({0, 0, 0}, 100, engine::kAllLayers, engine::QueryTriggers::Ignore).empty());

    // Only one field is given, so the shape and trigger flag from the first read stay as they
    // were.
    ReadFields(*capsule, json::parse(R"({"enabled": false})"));
    EXPECT_TRUE(RayAhead({0, 0, 0}).empty());
}

TEST_F(ColliderRegistration, WrittenFieldsRebuildTheSameCollider) {
    const std::pair<const char*, const char*> authored[] = {
        {"BoxCollider", R"({"center": [0.5, 0, 0], "size": [2, 1, 3], "isTrigger": false, "enabled": true})"},
        {"SphereCollider", R"({"center": [0, 0, 1], "radius": 1.5, "isTrigger": true, "enabled": true})"},
        {"CapsuleCollider",
         R"({"center": [0, 0, 0], "radius": 0.6, "height": 5, "direction": 2, "isTrigger": false, "enabled": true})"},
    };
    for (const auto& [name, fields] : authored) {
        SCOPED_TRACE(name);
        // Clears out the colliders of the previous case, so that the single-hit assertions below
        // count only this one.
        engine::SceneManager::ResetAll();
        engine::SceneObject* first = engine::SceneObject::Create("First");
        first->transform()->setPosition({0, 0, 10});
        engine::Component* original = first->AddComponent(name);
        ReadFields(*original, json::parse(fields));
        const json written = WriteFields(*original);
        // The authored 0.6 is parsed as a double, while a float 0.6 simply widened is about
        // 0.60000002, so the written number must be the short decimal. Whole numbers are no
        // trouble: the library compares 2 and 2.0 as equal.
        EXPECT_EQ(written, json::parse(fields));
        // The ray runs off the axis so that the radius counts too. The capsule's near cap is
        // centred at 10 - 2.5 + 0.6 = 8.1, giving a hit at 8.1 - sqrt(0.36 - 0.25), about 7.77; on
        // the axis it would be 7.5 for any radius.
        const auto firstHits = RayAhead({0.5f, 0, 0});
        ASSERT_EQ(firstHits.size(), 1u);
        const float before = firstHits[0].distance;
        // Both objects stand in the same place, so an active original would add a second hit.
        first->SetActive(false);
        engine::SceneObject* copy = engine::SceneObject::Create("Copy");
        copy->transform()->setPosition({0, 0, 10});
        ReadFields(*copy->AddComponent(name), written);
        const auto hits = RayAhead({0.5f, 0, 0});
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider->gameObject(), copy);
        // Exact on purpose: the same ray against the same values must give the same distance.
        EXPECT_EQ(hits[0].distance, before);
    }
}

TEST_F(ColliderRegistration, BadValuesAreRefusedAndChangeNothing) {
    engine::SceneObject* o = engine::SceneObject::Create("Box");
    auto* box = static_cast<engine::BoxCollider*>(o->AddComponent("BoxCollider"));
    // Three different components, so that a size written only in part shows up in the check after
    // the loop. [1, "2", 3] is the telling case: storing x before reaching the string would leave
    // 1 there.
    box->setSize({2, 3, 4});
    const char* bad[] = {
        R"({"size": [1, 2]})",       R"({"size": "big"})",      R"({"size": [1, "2", 3]})",
        R"({"center": {"x": 1}})",   R"({"isTrigger": 1})",     R"({"enabled": "yes"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadFields(*box, json::parse(text)), std::invalid_argument);
    }
    // Checked once after all the bad reads, so a trace left by one of them is enough to fail.
    EXPECT_EQ(box->size(), glm::vec3(2, 3, 4));
    EXPECT_EQ(box->center(), glm::vec3(0.0f));
    EXPECT_FALSE(box->isTrigger());
    EXPECT_TRUE(box->enabled());

    auto* capsule = static_cast<engine::CapsuleCollider*>(o->AddComponent("CapsuleCollider"));
    // Cutting 1.5 down to 1 would give the value the capsule already has, so only the exception
    // shows the refusal.
    EXPECT_THROW(ReadFields(*capsule, json::parse(R"({"direction": 1.5})")), std::invalid_argument);
    // A null still counts as present for ReadFields, so it is refused as a value and not treated
    // as a missing field.
    EXPECT_THROW(ReadFields(*capsule, json::parse(R"({"radius": null})")), std::invalid_argument);
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_EQ(capsule->radius(), 0.5f);
}

// A collider's state bit for bit: a copy must carry the file form's rounding, not merely a close value.
struct ColliderBits {
    bool enabled = false, trigger = false;
    // extra holds a box's size, a sphere's radius in the first slot, or a capsule's radius and
    // height in the first two. Unused slots stay zero, and direction stays -1 for shapes without
    // one, so they compare equal.
    float center[3] = {}, extra[3] = {};
    int direction = -1;
};
ColliderBits BitsOf(const engine::SceneObject& o) {
    ColliderBits b;
    const auto* c = o.GetComponent<Collider>();
    // An object without a collider yields the defaults, so two such objects would count as the
    // same.
    if (!c) return b;
    b.enabled = c->enabled();
    b.trigger = c->isTrigger();
    glm::vec3 center{0.0f}, extra{0.0f};
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
        center = box->center();
        extra = box->size();
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) {
        center = sphere->center();
        extra = {sphere->radius(), 0.0f, 0.0f};
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(c)) {
        center = capsule->center();
        extra = {capsule->radius(), capsule->height(), 0.0f};
        b.direction = capsule->direction();
    }
    // Relies on glm::vec3 being three floats in a row.
    std::memcpy(b.center, &center[0], sizeof b.center);
    std::memcpy(b.extra, &extra[0], sizeof b.extra);
    return b;
}
// memcmp tells 0.0 from -0.0, which == would not. Going member by member keeps the padding after
// the two bools out of the comparison.
bool SameBits(const ColliderBits& a, const ColliderBits& b) {
    return a.enabled == b.enabled && a.trigger == b.trigger && a.direction == b.direction &&
           std::memcmp(a.center, b.center, sizeof a.center) == 0 && std::memcmp(a.extra, b.extra, sizeof a.extra) == 0;
}

TEST_F(ColliderRegistration, CopiesHoldWhatTheFileFormReadsBack) {
    struct Case {
        const char* what;
        ColliderSetup setup;
        bool trigger, enabled;
    };
    // The numbers are chosen to strain the rounding: 0.1 and 1/3 have no exact binary form, 1e-40
    // is below the normal float range, and 16777217 is 2^24 + 1, which a float holds as 16777216.
    const Case cases[] = {
        {"box with decimals", {.shape = Shape::Box, .center = {0.1f, -3.25f, 1e-7f}, .size = {0.6f, 2.0f, 1.0f / 3.0f}}, false, true},
        {"box, far and tiny", {.shape = Shape::Box, .center = {1e30f, -1e-40f, 123456.789f}, .size = {16777217.0f, 0.3f, 7.0f}}, true, false},
        {"sphere", {.shape = Shape::Sphere, .center = {0.0f, 0.7f, -0.01f}, .radius = 0.45f}, true, true},
        {"capsule along z", {.shape = Shape::Capsule, .center = {0.2f, 0.0f, -1.1f}, .radius = 0.35f, .height = 2.7f, .direction = 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider* collider = MakeCollider(c.setup, "Original");
        collider->setIsTrigger(c.trigger);
        collider->setEnabled(c.enabled);
        const engine::SceneObject& original = *collider->gameObject();
        engine::SceneObject* direct = engine::SceneObject::Instantiate(original);
        engine::SceneObject* viaFile = engine::TemplateFormat::CopyThroughFile(original);
        ASSERT_TRUE(direct && viaFile);
        const ColliderBits want = BitsOf(*viaFile), got = BitsOf(*direct);
        EXPECT_TRUE(SameBits(got, want));
        // The two copies could agree and both have lost a flag, so the flags are also held against
        // the case itself.
        EXPECT_EQ(got.enabled, c.enabled);
        EXPECT_EQ(got.trigger, c.trigger);
        EXPECT_EQ(WriteFields(*direct->GetComponent<Collider>()), WriteFields(*collider));
        // original and collider dangle from here on; the next pass makes its own.
        for (engine::SceneObject* o : {direct, viaFile, collider->gameObject()}) engine::SceneObject::DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace physics_test
