/*
 * Keeps the object that carries the audio listener at its target's position plus an offset, once
 * per frame; Awake has to run first, because LateUpdate does nothing until the transform is
 * cached.
 */
#include "core/components/AudioHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Brivo {

engine::Ref<AudioHandler> AudioHandler::Instance;

void AudioHandler::Register() {
    engine::RegisterComponent<AudioHandler>("AudioHandler")
        .Field("FollowTarget", &AudioHandler::FollowTarget)
        .Field("FollowOffset", &AudioHandler::FollowOffset);
}

void AudioHandler::Awake() {
    Instance = this;
    MyTransform = transform();
    listener = gameObject()->GetComponent<engine::AudioListener>();
    // A listener already on the object is reused, so a second one is added only when the lookup
    // finds none.
    if (!listener) listener = gameObject()->AddComponent<engine::AudioListener>();
}

void AudioHandler::LateUpdate() {
    // After the character has moved this frame.
    if (engine::Transform* target = FollowTarget.Get(); target && MyTransform)
        MyTransform->setPosition(target->position() + FollowOffset);
}

}  // namespace Brivo
