// Meta cameras as entities: registration and release with the object, switching their engine
// camera, and the level core finding its game camera.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/entity/ESContext.h"
#include "framework/common/Errors.h"
#include "framework/entity/ESContextImpl.h"
#include "meta/camera/GameCamera.h"
#include "meta/camera/HomeCamera.h"
#include "meta/camera/LevelCore.h"
#include "meta/camera/RoleSkinCamera.h"

namespace {

using namespace Brivo;

// Checks the meta cameras both as scene components and as registered entities. MakeCamera puts an
// engine camera and then a meta camera on one object; after Initialize the camera is found through
// ESContext, LoadComponent ties it to its engine camera, and destroying the object ends its
// registration. Scenes outlive a single test, so the fixture clears them before and after each
// one.
class MetaCameras : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetAll();
        // Follows the reset so that objects it has destroyed are really gone, and their cameras
        // with them, before a test asks for the first entity of a kind.
        engine::Frame::FlushDestroyed();
        engine::RenderModule::Install();
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    template <class T>
    static T* MakeCamera(const char* name, engine::Transform* parent = nullptr) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        if (parent) object->transform()->SetParent(parent, false);
        // Added before the meta camera, whose LoadComponent looks for an engine camera on its own
        // object.
        object->AddComponent<engine::Camera>();
        return object->AddComponent<T>();
    }
};

TEST_F(MetaCameras, EachKindCarriesItsNameAndIsFoundInTheRegistryUntilDestroyed) {
    auto* game = MakeCamera<GameCamera>("Game");
    auto* home = MakeCamera<HomeCamera>("Home");
    auto* role = MakeCamera<RoleSkinCamera>("Role");
    EXPECT_EQ(game->CameraName, CameraName::GameCamera);
    EXPECT_EQ(home->CameraName, CameraName::HomeCamera);
    EXPECT_EQ(role->CameraName, CameraName::RoleSkinCamera);

    for (BasicCamera* camera : {static_cast<BasicCamera*>(game), static_cast<BasicCamera*>(home), static_cast<BasicCamera*>(role)})
        camera->Initialize();
    EXPECT_EQ(MorvaneEntitySystem::ESContext::GetFirstEntityAs<HomeCamera>(), home);
    // Kept as a copy, because home is gone after the next step while the handle can still be asked
    // whether its entity lives.
    const auto operation = home->EntityOperation();
    EXPECT_TRUE(MorvaneEntitySystem::ESContext::IsValid(operation));

    engine::SceneObject::DestroyImmediate(home->gameObject());
    EXPECT_FALSE(MorvaneEntitySystem::ESContext::IsValid(operation)) << "a dead camera leaves the registry";
    // A kind with no entity left is an error, not a null answer. The game camera registered beside
    // it must stay.
    EXPECT_THROW(MorvaneEntitySystem::ESContext::GetFirstEntityAs<HomeCamera>(), MorvaneUtils::FrameworkError);
    EXPECT_EQ(MorvaneEntitySystem::ESContext::GetFirstEntityAs<GameCamera>(), game);
}

TEST_F(MetaCameras, RendererSwitchesTheOwnEngineCameraAndIsHarmlessBeforeLoading) {
    auto* role = MakeCamera<RoleSkinCamera>("Role");
    role->CloseRenderer();  // not loaded yet: nothing to switch
    EXPECT_EQ(role->Camera(), nullptr);

    role->LoadComponent();
    ASSERT_EQ(role->Camera(), role->gameObject()->GetComponent<engine::Camera>());
    role->CloseRenderer();
    EXPECT_FALSE(role->Camera()->enabled());
    role->OpenRenderer();
    EXPECT_TRUE(role->Camera()->enabled());
}

TEST_F(MetaCameras, LevelCoreFindsTheFirstGameCameraAmongItsChildrenInactiveOnesToo) {
    engine::SceneObject* coreObject = engine::SceneObject::Create("LevelCore");
    auto* core = coreObject->AddComponent<LevelCore>();
    core->LoadComponent();
    EXPECT_EQ(core->GameCamera(), nullptr) << "none without children";

    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    rig->transform()->SetParent(coreObject->transform(), false);
    // A camera of another kind comes first under the rig, so the search has to go by type.
    MakeCamera<HomeCamera>("Home", rig->transform());
    auto* first = MakeCamera<GameCamera>("GameA", rig->transform());
    // GameB is a direct child of the core and GameA lies one level deeper. GameA still counts as
    // first, because the rig was attached earlier and its children come before the core's next
    // child.
    MakeCamera<GameCamera>("GameB", coreObject->transform());
    // Makes GameA inactive through its parent; a search among active objects alone would answer
    // GameB.
    rig->SetActive(false);

    // Called again because the search is made in LoadComponent and the children were added after
    // the first call.
    core->LoadComponent();
    ASSERT_NE(core->GameCamera(), nullptr);
    EXPECT_EQ(core->GameCamera(), first);
}

}  // namespace
