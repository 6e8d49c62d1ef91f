/*
 * Drives worlds through creation, whole frames and published messages, and compares what their
 * systems recorded with an exact expected sequence. The recording systems append to one
 * namespace-level log, so a single vector shows the order across systems as well as across kinds
 * of hook. The World subclasses differ in the list that InjectSystems returns, and the expected
 * sequences follow the order of that list. The fixture resets the loop and the log before a test
 * and tears the scenes down after it, while Take empties the log as it reads, so a test can check
 * one stretch of frames at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/common/Errors.h"
#include "framework/entity/BaseSystem.h"
#include "framework/entity/ESContext.h"
#include "framework/entity/World.h"
#include "framework/event/EventKit.h"

namespace WorldTests {

using MorvaneEntitySystem::BaseSystem;
using MorvaneEntitySystem::ESContext;
using MorvaneEntitySystem::ISystem;
using MorvaneEntitySystem::World;

using Log = std::vector<std::string>;
Log log;

struct Order {
    int value = 0;
};

// Records its hooks under its name; subscribes to Order.
class Recording : public BaseSystem {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    void OnUpdate() override { log.push_back(name_ + ".update"); }
    void OnFixedUpdate() override { log.push_back(name_ + ".fixed"); }
    void OnDestroy() override {
        // The base hook runs first, so a ".destroy" entry means that the base part of the teardown
        // has already returned.
        BaseSystem::OnDestroy();
        log.push_back(name_ + ".destroy");
    }
    MorvaneEvent::ProxyArray EventProxies() override {
        // The handler copies the name instead of capturing the system, so running it does not
        // depend on the system still being alive.
        return {MorvaneEvent::MakeProxy<Order>([name = name_](Order) { log.push_back(name + ".order"); })};
    }

private:
    std::string name_;
};
struct SystemA : Recording {
    SystemA() : Recording("A") {}
};
struct SystemB : Recording {
    SystemB() : Recording("B") {}
};
struct SystemC : Recording {
    SystemC() : Recording("C") {}
};

// Looks its later sibling up from the wake-up every system shares.
class LookingSystem : public BaseSystem {
public:
    explicit LookingSystem(World* world) : world_(world) {}
    MorvaneEvent::ProxyArray EventProxies() override {
        // GetSystem throws for a missing system, so a sibling that is not registered yet would end
        // this hook before found is set.
        found = world_->GetSystem<SystemC>() != nullptr;
        return {};
    }
    bool found = false;

private:
    World* world_;
};

class AbcWorld : public World {
public:
    std::vector<std::shared_ptr<ISystem>> InjectSystems() override {
        return {std::make_shared<SystemA>(), std::make_shared<SystemB>(), std::make_shared<SystemC>()};
    }
};

class EmptyWorld : public World {
public:
    std::vector<std::shared_ptr<ISystem>> InjectSystems() override { return {}; }
};

class LookingWorld : public World {
public:
    std::vector<std::shared_ptr<ISystem>> InjectSystems() override {
        // The looking system comes first, so its lookup concerns a system that stands later in the
        // list.
        return {std::make_shared<LookingSystem>(this), std::make_shared<SystemC>()};
    }
};

class DuplicateWorld : public World {
public:
    std::vector<std::shared_ptr<ISystem>> InjectSystems() override {
        // The first and last entries are separate objects of the same type; it is the type that
        // clashes.
        return {std::make_shared<SystemA>(), std::make_shared<SystemB>(), std::make_shared<SystemA>()};
    }
};

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        engine::Time::setFixedDeltaTime(0.1f);
        log.clear();
    }
    void TearDown() override {
        // The callback added by the duplicate test refers to a vector local to that test, which is
        // gone by now. Removing it before the scenes are reset keeps a message logged during the
        // reset from reaching it.
        engine::Log::RemoveCallback(logCallback);
        engine::Log::SetEchoToStderr(true);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        // Comes last because destroying the worlds above can still add ".destroy" entries.
        log.clear();
    }
    Log Take() { return std::exchange(log, {}); }

    engine::Log::CallbackId logCallback = 0;
};

TEST_F(WorldFixture, RunningWorldStepsItsSystemsInInjectionOrder) {
    AbcWorld* world = ESContext::CreateWorld<AbcWorld>(true);
    EXPECT_EQ(world->gameObject()->name(), "AbcWorld");
    EXPECT_EQ(ESContext::GetFirstEntityAs<AbcWorld>(), world);
    engine::Loop::RunFrame();  // the world's first frame: no physics step yet
    Take();
    engine::Loop::RunFrame();
    // The hooks are grouped by phase, not by system: all three fixed updates come before the first
    // update.
    EXPECT_EQ(Take(), (Log{"A.fixed", "B.fixed", "C.fixed", "A.update", "B.update", "C.update"}));
    world->Stop();
    engine::Loop::RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(WorldFixture, WorldNotRunningStillDeliversMessagesToItsSystems) {
    AbcWorld* world = ESContext::CreateWorld<AbcWorld>(false);
    EXPECT_FALSE(world->IsRunning());
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    MorvaneEvent::EventKit::Publish(Order{});
    // Only the three orders are expected, so this also shows that the two frames above ran no
    // update.
    EXPECT_EQ(Take(), (Log{"A.order", "B.order", "C.order"}));
    world->StartRunning();
    engine::Loop::RunFrame();
    // Unlike in the test above, the first running frame already has a physics step: the world's
    // first frame passed while it was not running.
    EXPECT_EQ(Take(), (Log{"A.fixed", "B.fixed", "C.fixed", "A.update", "B.update", "C.update"}));
}

TEST_F(WorldFixture, DestroyedWorldReleasesItselfAndItsSystems) {
    AbcWorld* world = ESContext::CreateWorld<AbcWorld>(true);
    // Taken while the world exists, because after the destroying frame only the handle may still
    // be asked, not the world pointer.
    const auto handle = world->EntityOperation();
    ASSERT_TRUE(handle.IsValid());
    world->DestroyWorld();
    engine::Loop::RunFrame();
    // Only the last entry is compared, since the same frame may have recorded other hooks before
    // the teardown.
    EXPECT_EQ(Take().back(), "C.destroy");
    MorvaneEvent::EventKit::Publish(Order{});
    engine::Loop::RunFrame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(WorldFixture, DestructionOrderIsInjectionOrder) {
    AbcWorld* world = ESContext::CreateWorld<AbcWorld>(false);
    engine::SceneObject::DestroyImmediate(world->gameObject());
    EXPECT_EQ(Take(), (Log{"A.destroy", "B.destroy", "C.destroy"}));
}

TEST_F(WorldFixture, EverySystemIsRegisteredBeforeTheFirstWakes) {
    LookingWorld* world = ESContext::CreateWorld<LookingWorld>(false);
    EXPECT_TRUE(world->GetSystem<LookingSystem>()->found);
}

TEST_F(WorldFixture, WorldWithoutSystemsIsStillAnEntity) {
    EmptyWorld* world = ESContext::CreateWorld<EmptyWorld>(true);
    EXPECT_EQ(ESContext::GetFirstEntityAs<EmptyWorld>(), world);
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    EXPECT_TRUE(log.empty());
    try {
        world->GetSystem<SystemA>();
        FAIL() << "expected the missing-system error";
    } catch (const MorvaneUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "找不到System:WorldTests.SystemA");
    }
}

TEST_F(WorldFixture, DuplicateSystemStopsTheWorldsSetUp) {
    Log logged;
    engine::Log::SetEchoToStderr(false);
    logCallback = engine::Log::AddCallback(
        [&logged](const std::string& text, const std::string&, engine::LogType) { logged.push_back(text); });
    DuplicateWorld* world = ESContext::CreateWorld<DuplicateWorld>(true);
    // An assertion that ends the test, because the next line reads logged[0].
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("An item with the same key has already been added"), std::string::npos) << logged[0];
    // Nothing woke: no subscription exists.
    MorvaneEvent::EventKit::Publish(Order{});
    EXPECT_TRUE(log.empty());
    // CreateWorld still returned a pointer, but the world did not become an entity: the lookup
    // throws and its handle is invalid.
    EXPECT_THROW(ESContext::GetFirstEntityAs<DuplicateWorld>(), MorvaneUtils::FrameworkError);
    EXPECT_FALSE(world->EntityOperation().IsValid());
}

}  // namespace WorldTests
