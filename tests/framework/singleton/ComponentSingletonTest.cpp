/*
 * Checks the life of a component singleton: created on first use, absent once its object is
 * destroyed, and made anew on the next use. Probe counts its Init calls in a static, so a test can
 * tell a new instance from a reused one. The fixture zeroes that count before each test and clears
 * the scenes afterwards.
 */
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/singleton/ComponentSingleton.h"

namespace SingletonTests {

class Probe : public MorvaneUtils::ComponentSingleton<Probe> {
public:
    static inline int inits = 0;
    void Init() override {
        ComponentSingleton<Probe>::Init();
        ++inits;
    }
};

class ComponentSingletonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Probe::inits = 0;
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

TEST_F(ComponentSingletonFixture, FirstUseCreatesAnObjectNamedAfterTheClassAndInitsOnce) {
    ASSERT_FALSE(Probe::HasInstance());
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Probe");
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(Probe::inits, 1);
    // The base keeps nothing across scene loads; that is left to the subclass.
    EXPECT_NE(first->gameObject()->scene(), engine::SceneManager::SurvivorScene());
}

TEST_F(ComponentSingletonFixture, DestroyedObjectReadsAsAbsentAndIsCreatedAnew) {
    Probe* first = Probe::Instance();
    engine::SceneObject::Destroy(first->gameObject());
    // Destroy only marks the object; the flush carries it out, and only then does the instance
    // read as absent.
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(Probe::HasInstance());
    Probe* second = Probe::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Probe::inits, 2);
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(ComponentSingletonFixture, ProbeAddedByOtherCodeIsNeverAdopted) {
    Probe* placed = engine::SceneObject::Create("placed")->AddComponent<Probe>();
    EXPECT_FALSE(Probe::HasInstance());
    Probe* instance = Probe::Instance();
    EXPECT_NE(instance, placed);
    // Just the instance made by Instance() was initialised; adding the component by hand does not
    // run Init.
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(ComponentSingletonFixture, ForgottenInstanceStaysAliveBesideTheNextOne) {
    Probe* first = Probe::Instance();
    engine::Ref<Probe> firstRef(first);
    // Forgets the instance without destroying its object, so two live Probes exist after the next
    // use.
    Probe::SetInstanceNull();
    Probe* second = Probe::Instance();
    EXPECT_NE(second, first);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Probe::inits, 2);
}

}  // namespace SingletonTests
