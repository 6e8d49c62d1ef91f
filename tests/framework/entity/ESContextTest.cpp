/*
 * Checks the registry that gives entities their ids and groups them by exact type and by tag.
 * Registration passes a handle back to the entity through SetEntityOperation, and the tests use
 * that stored handle to read the id, release the entity or register it again. The registry belongs
 * to a scene object, so clearing the scenes between tests removes it, while the id counter runs on
 * through the whole process. For that reason ids are compared with an earlier one instead of with
 * fixed numbers, apart from the very first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/common/Errors.h"
#include "framework/entity/ESContext.h"

namespace EntityTests {

using MorvaneEntitySystem::ESContext;
using MorvaneEntitySystem::EntityOperationHandle;
using MorvaneEntitySystem::IEntity;

class Service : public IEntity {
public:
    // A later registration overwrites the stored handle, so the entity knows just its latest id.
    void SetEntityOperation(EntityOperationHandle operation) override { handle = operation; }
    EntityOperationHandle handle;
};
class Camera : public Service {};
class SpecialService : public Service {};

std::vector<std::int64_t> Ids(const MorvaneEntitySystem::EntityGrouping& grouping) {
    std::vector<std::int64_t> ids;
    // Keeps the order of the walk, which the tests compare. The cast result is used unchecked, so
    // the group must hold nothing but Service objects.
    for (IEntity* entity : grouping) ids.push_back(dynamic_cast<Service*>(entity)->handle.EntityID());
    return ids;
}

using IdList = std::vector<std::int64_t>;

class ESContextFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        // The callbacks are static and may refer to locals of a test body that has already ended.
        // They are cleared before the scenes are reset, so nothing done by the reset can call
        // them.
        ESContext::OnEntityAdded = nullptr;
        ESContext::OnEntityRemoved = nullptr;
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    MorvaneEntitySystem::EntityGrouping& TypeGroup(const std::type_info& type) {
        return ESContext::Impl().GetOrCreateGrouping(type);
    }
};

// The id counter is class-wide: the first entity of the process, before any test, gets 1.
std::int64_t firstEntityId = 0;
class FirstEntity : public ::testing::Environment {
public:
    void SetUp() override {
        Service service;
        firstEntityId = ESContext::GenerateEntity(&service).EntityID();
        // The local service is released while it still exists. The scenes are then reset so that
        // the tests start without a registry, with id 1 used up.
        service.handle.Release();
        engine::SceneManager::ResetAll();
    }
};
// The variable exists so that its initialiser runs before main and registers the environment ahead
// of the first test. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const firstEntityEnvironment = ::testing::AddGlobalTestEnvironment(new FirstEntity);

TEST_F(ESContextFixture, IdsCountUpFromOne) {
    EXPECT_EQ(firstEntityId, 1);
    Service a, b;
    const std::int64_t first = ESContext::GenerateEntity(&a).EntityID();
    EXPECT_EQ(ESContext::GenerateEntity(&b).EntityID(), first + 1);
    EXPECT_EQ(a.handle.EntityID(), first);
    EXPECT_EQ(ESContext::GetEntity(first), &a);
    EXPECT_EQ(*a.handle.EntityType(), typeid(Service));
}

TEST_F(ESContextFixture, GroupingFollowsSlotOrderAndFirstFollowsIt) {
    Service s1, s2, s3, s4;
    for (Service* s : {&s1, &s2, &s3}) ESContext::GenerateEntity(s);
    EXPECT_EQ(ESContext::GetFirstEntityAs<Service>(), &s1);
    s1.handle.Release();
    ESContext::GenerateEntity(&s4);
    auto& group = TypeGroup(typeid(Service));
    // s4 takes the slot that s1 left, so the walk gives s4, s2, s3. With s1 as id 1 that is 4, 2,
    // 3: neither the order of ids nor that of registration.
    EXPECT_EQ(Ids(group), (IdList{s4.handle.EntityID(), s2.handle.EntityID(), s3.handle.EntityID()}));
    EXPECT_EQ(group.First(), &s4);
    EXPECT_EQ(ESContext::GetFirstEntityAs<Service>(), &s4);
    EXPECT_EQ(group.Alias(), "EntityTests.Service");
}

TEST_F(ESContextFixture, TagsGroupEntitiesOnceEach) {
    Service a, b;
    // The repeated "ui" adds the entity to that group once. Without this the id would appear twice
    // in the walk below.
    a.handle.Generate(&a, "ui", "ui", "camera");
    b.handle.Generate(&b, "ui");
    auto& ui = ESContext::Impl().GetOrCreateGrouping(std::string("ui"));
    auto& camera = ESContext::Impl().GetOrCreateGrouping(std::string("camera"));
    EXPECT_EQ(Ids(ui), (IdList{a.handle.EntityID(), b.handle.EntityID()}));
    EXPECT_EQ(Ids(camera), (IdList{a.handle.EntityID()}));
    EXPECT_EQ(ui.Alias(), "ui");
    a.handle.Release();
    EXPECT_EQ(Ids(ui), (IdList{b.handle.EntityID()}));
    // A group that loses its last entity stays in place, so the reference taken earlier can still
    // be used.
    EXPECT_TRUE(camera.Codes().Empty());
}

// Groups are kept by the exact type of the entity: a Camera is not found as a Service although it
// derives from it.
TEST_F(ESContextFixture, NoMatchNamesTheTypeAskedFor) {
    Camera derived;
    ESContext::GenerateEntity(&derived);
    try {
        ESContext::GetFirstEntityAs<Service>();
        FAIL() << "a derived entity must not be found under its base";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "无有效匹配项！ Alias：EntityTests.Service");
    }
    EXPECT_EQ(ESContext::GetFirstEntityAs<Camera>(), &derived);

    SpecialService only;
    ESContext::GenerateEntity(&only);
    only.handle.Release();
    // A group that was filled and then emptied gives the same error as a type that was never
    // registered.
    EXPECT_THROW(ESContext::GetFirstEntityAs<SpecialService>(), MorvaneUtils::FrameworkError);
}

TEST_F(ESContextFixture, ReleaseOnlyActsOnARegistration) {
    int added = 0;
    std::vector<std::int64_t> removed;
    ESContext::OnEntityAdded = [&added](IEntity*) { ++added; };
    ESContext::OnEntityRemoved = [&removed](std::int64_t id) { removed.push_back(id); };
    Service a;
    ESContext::GenerateEntity(&a);
    EXPECT_EQ(added, 1);
    const EntityOperationHandle copy = a.handle;
    a.handle.Release();
    copy.Release();
    EntityOperationHandle().Release();
    // Three releases give one notice. The copy refers to a registration that is already gone, and
    // the default handle never had one. The released handle still tells its id.
    EXPECT_EQ(removed, (IdList{a.handle.EntityID()}));
    EXPECT_FALSE(copy.IsValid());
}

// GenerateEntity does not check for an earlier registration. The entity's own handle moves on to
// the second id, so the first can be released just through the handle returned here, and the type
// group lists the entity twice.
TEST_F(ESContextFixture, UnguardedRegistrationTwiceHoldsTheEntityUnderTwoIds) {
    Service a;
    const EntityOperationHandle first = ESContext::GenerateEntity(&a);
    const EntityOperationHandle second = ESContext::GenerateEntity(&a);
    EXPECT_EQ(a.handle.EntityID(), second.EntityID());
    EXPECT_TRUE(first.IsValid());
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(Ids(TypeGroup(typeid(Service))).size(), 2u);
}

TEST_F(ESContextFixture, GuardedRegistrationRefusesAValidHandle) {
    Service a;
    const EntityOperationHandle h = a.handle;
    // h was copied before there was a registration, so it is not valid and Generate accepts it.
    // The new handle reaches the entity through SetEntityOperation, which is why the id is read
    // from a.handle.
    h.Generate(&a);
    const std::int64_t id = a.handle.EntityID();
    try {
        a.handle.Generate(&a);
        FAIL() << "expected the already-registered error";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "operation 已被注册，请勿重复注册！如需重新注册请先使用Release进行释放");
    }
    EXPECT_EQ(a.handle.EntityID(), id);
    EXPECT_EQ(TypeGroup(typeid(Service)).Codes().Count(), 1u);
    a.handle.Release();
    a.handle.Generate(&a);
    // The refused attempt used up no id: the next registration gets id + 1, not id + 2.
    EXPECT_EQ(a.handle.EntityID(), id + 1);
}

TEST_F(ESContextFixture, MissingEntriesAreErrors) {
    EXPECT_THROW(ESContext::GetEntity(987654), MorvaneUtils::KeyNotFoundError);
    Service probe;
    const std::int64_t before = ESContext::GenerateEntity(&probe).EntityID();
    EXPECT_THROW(ESContext::GenerateEntity(nullptr), MorvaneUtils::NullEntryError);
    Service next;
    // Null is refused before the counter moves, so the ids stay without a gap.
    EXPECT_EQ(ESContext::GenerateEntity(&next).EntityID(), before + 1);
}

TEST_F(ESContextFixture, GroupingChangedDuringAWalkFailsTheWalk) {
    Service a, b, c;
    ESContext::GenerateEntity(&a);
    ESContext::GenerateEntity(&b);
    auto& group = TypeGroup(typeid(Service));
    EXPECT_THROW(
        {
            for (IEntity* entity : group) {
                (void)entity;
                // Registering c in the first round changes the group while it is being walked, and
                // the walk ends in an error instead of going on over changed slots. Code that adds
                // entities has to finish its walk first.
                ESContext::GenerateEntity(&c);
            }
        },
        MorvaneUtils::InvalidOperationError);
}

TEST_F(ESContextFixture, FacadeCreatesTheRegistryEvenToRelease) {
    // Holds because the environment and each TearDown reset the scenes; a registry left over from
    // another test would make this check fail.
    ASSERT_FALSE(MorvaneEntitySystem::ESContextImpl::HasInstance());
    EntityOperationHandle().Release();
    ASSERT_TRUE(MorvaneEntitySystem::ESContextImpl::HasInstance());
}

TEST_F(ESContextFixture, RecreatedRegistryIsEmptyAndIdsContinue) {
    Service a, b;
    const std::int64_t id = ESContext::GenerateEntity(&a).EntityID();
    // Destroying the registry's scene object drops its registrations, though the entity a itself
    // lives on. The next call builds a new, empty registry, so b is the first Service, while its
    // id follows on from the old one.
    engine::SceneObject::DestroyImmediate(ESContext::Impl().gameObject());
    EXPECT_FALSE(a.handle.IsValid());
    EXPECT_EQ(ESContext::GenerateEntity(&b).EntityID(), id + 1);
    EXPECT_EQ(ESContext::GetFirstEntityAs<Service>(), &b);
}

}  // namespace EntityTests
