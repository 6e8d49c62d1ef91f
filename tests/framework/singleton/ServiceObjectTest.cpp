// Every framework service lives on one object of its own in the scene that survives scene loads:
// made on first use, the same one after, and made anew once its object is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "framework/entity/ESContextImpl.h"
#include "framework/event/EventKitImpl.h"
#include "framework/localization/LocalizeInPlaying.h"
#include "framework/pool/PoolManageImpl.h"
#include "framework/pool/PoolManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/utils/FPSRenderer.h"

namespace SingletonTests {
namespace {

struct TimerService {
    static constexpr const char* kName = "TimerManager";
    static engine::Component* Get() { return MorvaneUtils::TimerManager::Instance(); }
};
struct ArchiveService {
    static constexpr const char* kName = "MORVANE_ARCHIVE";
    static engine::Component* Get() { return MorvaneArchive::ArchiveInRuntime::Instance(); }
};
struct EventService {
    static constexpr const char* kName = "EventKit";
    static engine::Component* Get() { return &MorvaneEvent::EventKitImpl::Instance(); }
};
struct EntityService {
    static constexpr const char* kName = "ESContext";
    static engine::Component* Get() { return &MorvaneEntitySystem::ESContextImpl::Instance(); }
};
struct PoolService {
    static constexpr const char* kName = "PoolManager";
    static engine::Component* Get() { return &MorvanePool::PoolManager::Impl(); }
};
struct LocalizeService {
    static constexpr const char* kName = "Localize";
    static engine::Component* Get() { return MorvaneLocalize::LocalizeInPlaying::Instance(); }
};
struct FpsService {
    static constexpr const char* kName = "FPSRenderer";
    static engine::Component* Get() { return MorvaneUtils::FPSRenderer::Instance(); }
};

template <class Service>
class ServiceObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");  // the translations document
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

using Services =
    ::testing::Types<TimerService, ArchiveService, EventService, EntityService, PoolService, LocalizeService, FpsService>;
TYPED_TEST_SUITE(ServiceObjectTest, Services);

TYPED_TEST(ServiceObjectTest, IsOneObjectInTheSurvivorSceneAndIsMadeAnewOnceDestroyed) {
    engine::Component* first = TypeParam::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), TypeParam::kName);
    EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::SurvivorScene());
    EXPECT_EQ(TypeParam::Get(), first);

    const engine::Ref<engine::SceneObject> firstObject(first->gameObject());
    engine::SceneObject::DestroyImmediate(first->gameObject());
    ASSERT_FALSE(firstObject);
    engine::Component* second = TypeParam::Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), TypeParam::kName);
    EXPECT_EQ(second->gameObject()->scene(), engine::SceneManager::SurvivorScene());
    EXPECT_EQ(TypeParam::Get(), second);
}

}  // namespace
}  // namespace SingletonTests
