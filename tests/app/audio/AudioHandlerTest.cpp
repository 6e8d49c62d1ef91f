// The listener object: one shared instance with its transform and listener, following its target.
#include "engine/audio/AudioListener.h"
#include "engine/scene/Transform.h"
#include "core/components/AudioHandler.h"
#include "tests/app/audio/AudioTestSupport.h"

namespace audiosystemtest {
namespace {

using AudioHandlerTest = AudioSystemTest;

TEST_F(AudioHandlerTest, TheListenerFollowsItsTarget) {
    engine::SceneObject* object = engine::SceneObject::Create("AudioHandler");
    auto* handler = object->AddComponent<Brivo::AudioHandler>();
    // No frame has run yet: adding the component alone must set the shared instance, the cached
    // transform and the listener.
    ASSERT_EQ(Brivo::AudioHandler::Instance.Get(), handler);
    EXPECT_EQ(Brivo::AudioHandler::Instance->MyTransform, object->transform());
    ASSERT_TRUE(handler->listener);
    EXPECT_EQ(engine::AudioListener::enabledListeners(), (std::vector<engine::AudioListener*>{handler->listener.Get()}));

    // No target: it stays put.
    object->transform()->setPosition({1.0f, 2.0f, 3.0f});
    // The frame gives the handler its chance to move; an empty FollowTarget must not pull it to
    // the origin.
    Frame();
    EXPECT_EQ(object->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f));

    engine::SceneObject* runner = engine::SceneObject::Create("Runner");
    handler->FollowTarget = runner->transform();
    runner->transform()->setPosition({0.0f, 0.5f, 40.0f});
    Frame();
    EXPECT_EQ(object->transform()->position(), glm::vec3(0.0f, 0.5f, 40.0f));

    engine::SceneObject::Destroy(runner);
    // The target is gone but the test has not reset FollowTarget, so the handler has to notice and
    // keep the last position.
    Frames(2);
    EXPECT_EQ(object->transform()->position(), glm::vec3(0.0f, 0.5f, 40.0f));

    engine::SceneObject::Destroy(object);
    Frame();
    // The shared reference empties with its object instead of dangling.
    EXPECT_FALSE(Brivo::AudioHandler::Instance);
}

}  // namespace
}  // namespace audiosystemtest
