// The role showcase: loaded once from its template, one posed model per role found by the role's
// animator name, one model shown at a time through the showcase's own camera, and the message that
// tells the skin panel it may play it.
#include <map>
#include <memory>
#include <string>

#include "PanelKit.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "meta/app/MetaCoreTypes.h"
#include "meta/camera/RoleSkinCamera.h"
#include "core/messages/UIMessage.h"
#include "meta/skin/RoleSkinLoader.h"
#include "meta/skin/RoleSkinMotion.h"
#include "meta/skin/ShowRoleSkin.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::RoleSkinLoader;
using Brivo::RoleSkinMotion;
using Brivo::ShowRoleSkin;

// The showcase's models under their role names (one role left out), its camera and its light.
const char* const kShowcase = R"({"name": "Showcase", "children": [
    {"name": "Camera", "components": [{"type": "Camera"}, {"type": "RoleSkinCamera"}]},
    {"name": "Spot", "components": [{"type": "Light"}]},
    {"name": "Yolvar", "children": [{"name": "Body", "active": false, "components": [{"type": "Animator"}]}]},
    {"name": "Roduredo"}, {"name": "DiroVude"}, {"name": "ZuzirOreRo"}]})";

// Serves a small showcase template from temporary content under the loader's own key, so
// RoleSkinLoader goes through its normal load while the tests step the frames. When the load
// lands, the loader sets IsLoadedDone, publishes LoadRoleSkin3D and hands out the ShowRoleSkin
// that owns the choice of model and camera. The first test follows that object through binding a
// texture, showing and hiding. The other two end before a showcase exists: one asks for a missing
// template, one destroys the loader early. Each test creates its message counter before the
// loader, so no message can slip past it.
class SkinShowcase : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Brivo::RegisterMetaCoreTypes();
        // The template names its components by type string, so the meta types are registered
        // before any test can instantiate it.
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{{RoleSkinLoader::kShowcaseKey, kShowcase}});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the content goes while the base fixture is
        // still up.
        content_.reset();
        PanelTest::TearDown();
    }

private:
    std::unique_ptr<rendertest::TempContent> content_;
};

TEST_F(SkinShowcase, LoadsOnceAndShowsOneRoleAtATimeThroughItsCamera) {
    metatest::Counter<Brivo::UIMessage::LoadRoleSkin3D> loaded;
    RoleSkinLoader loader;
    loader.Initialize();
    loader.Initialize();  // a second start loads nothing more
    EXPECT_TRUE(loader.IsInitialized);
    // Gives the load at most ten frames and stops as soon as it is done; a load that never lands
    // then fails the assertion below instead of hanging the test.
    for (int i = 0; i < 10 && !loader.IsLoadedDone; ++i) RunFrames(1);
    ASSERT_TRUE(loader.IsLoadedDone);
    EXPECT_EQ(loaded.count, 1);
    ShowRoleSkin* show = loader.ShowRoleSkin.Get();
    ASSERT_NE(show, nullptr);

    ASSERT_EQ(show->Motions.size(), 5u) << "one per role of the table";
    // A role without a model keeps its slot as a null entry, so the later indexes still match the
    // role table. Code that walks Motions has to check for null.
    EXPECT_EQ(show->Motions[4].Get(), nullptr) << "RudiVe has no model in this showcase";
    ASSERT_NE(show->Motions[0].Get(), nullptr);
    EXPECT_EQ(show->Motions[0]->motionName, "Yolvar");
    EXPECT_NE(show->Motions[0]->roleAnimator.Get(), nullptr) << "found on an inactive child too";
    EXPECT_NE(show->spotLight.Get(), nullptr);
    ASSERT_NE(show->RoleSkinCamera.Get(), nullptr);
    engine::Camera* camera = show->RoleSkinCamera->Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled()) << "off until a role is shown";

    auto picture = engine::RenderTexture::GetTemporary(64, 64, 16, engine::RenderTextureFormat::ARGB32);
    show->BindRenderTexture(picture);
    EXPECT_EQ(camera->targetTexture, picture);
    show->Show("DiroVude");
    EXPECT_TRUE(camera->enabled());
    ASSERT_NE(show->CurrentMotion.Get(), nullptr);
    EXPECT_EQ(show->CurrentMotion->motionName, "DiroVude");
    // Index 2 is DiroVude. The loop stops at 4 because slot 4 is the null one and would be
    // dereferenced.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(show->Motions[i]->gameObject()->activeSelf(), i == 2) << i;
    // DiroVude is still showing here, so an unknown name has to hide the old model as well as find
    // no new one.
    show->Show("Nobody");
    EXPECT_EQ(show->CurrentMotion.Get(), nullptr) << "no model of that name: none shows";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(show->Motions[i]->gameObject()->activeSelf()) << i;
    show->HideRenderer();
    EXPECT_FALSE(camera->enabled());
    // Given back only after the camera is off, so nothing draws into a texture the pool may hand
    // out again.
    engine::RenderTexture::ReleaseTemporary(picture);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SkinShowcase, AShowcaseThatDoesNotLoadSaysSoAndStaysUnloaded) {
    metatest::Counter<Brivo::UIMessage::LoadRoleSkin3D> loaded;
    RoleSkinLoader loader;
    loader.Initialize("Prefabs/RoleSkin/Missing.prefab");
    RunFrames(6);
    EXPECT_FALSE(loader.IsLoadedDone);
    EXPECT_EQ(loaded.count, 0);
    // A failed load is visible only through the error log and the flag that stays false: no
    // message goes out, so a listener waiting for LoadRoleSkin3D simply never hears.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Prefabs/RoleSkin/Missing.prefab"), std::string::npos) << errors.back();
}

TEST_F(SkinShowcase, ALoadThatLandsAfterItsLoaderIsGoneTouchesNothing) {
    metatest::Counter<Brivo::UIMessage::LoadRoleSkin3D> loaded;
    {
        // The block ends the loader before a single frame has run. The frames after it let the
        // load finish with its owner gone, where a callback still using the loader would reach
        // into a dead stack object.
        RoleSkinLoader loader;
        loader.Initialize();
    }
    RunFrames(6);
    EXPECT_EQ(loaded.count, 0);
}

}  // namespace
