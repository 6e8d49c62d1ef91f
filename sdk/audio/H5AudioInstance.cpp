/*
 * Plays one sound through an engine audio source and bridges the time until its clip is there.
 * Play, Stop, Pause and Seek first ask Ready: without a clip they append themselves to AcQueue,
 * with one they act on the source. BindClip sets the clip and runs the queue through the same
 * methods. _isPause tells Play whether to resume or to start over.
 */
#include "sdk/audio/H5AudioInstance.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Pellon {

H5AudioInstance* H5AudioInstance::CreateInstance(const std::string& url, bool isLong, engine::Transform* parent) {
    // "sfx/hit.mp3" has its last slash at 3, so the part from 4 on, "hit.mp3", names the object. A
    // url without a slash is used whole.
    const std::size_t slash = url.find_last_of('/');
    const std::string lastPart = slash == std::string::npos ? url : url.substr(slash + 1);
    engine::SceneObject* object = engine::SceneObject::Create(kObjectPrefix + lastPart);
    auto* instance = object->AddComponent<H5AudioInstance>();
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    source->volume = 1.0f;
    source->setTime(0.0f);
    instance->AudioSource = source;
    instance->IsLong = isLong;
    if (parent) object->transform()->SetParent(parent, false);
    return instance;
}

bool H5AudioInstance::Ready() const { return AudioSource && AudioSource->clip(); }
bool H5AudioInstance::IsPlaying() const { return Ready() && AudioSource->isPlaying(); }

void H5AudioInstance::Play() {
    if (!Ready()) {
        AcQueue.push_back({H5AudioActionType::Play, {}});
        return;
    }
    // A paused sound goes on from where it was; any other starts again from the beginning.
    if (_isPause) AudioSource->UnPause();
    else AudioSource->Play();
    _isPause = false;
}

void H5AudioInstance::Stop() {
    if (!Ready()) {
        AcQueue.push_back({H5AudioActionType::Stop, {}});
        return;
    }
    AudioSource->Stop();
    AudioSource->setTime(0.0f);
    // Makes the next Play start from the beginning instead of resuming.
    _isPause = false;
}

void H5AudioInstance::Pause() {
    if (!Ready()) {
        AcQueue.push_back({H5AudioActionType::Pause, {}});
        return;
    }
    AudioSource->Pause();
    _isPause = true;
}

void H5AudioInstance::Seek(float time) {
    if (!Ready()) {
        AcQueue.push_back({H5AudioActionType::Seek, time});
        return;
    }
    // Acts only while the sound is playing; otherwise the time is dropped. A queued Seek therefore
    // needs a Play queued before it.
    if (AudioSource->isPlaying()) AudioSource->setTime(time);
}

void H5AudioInstance::SetVolume(float volume) {
    if (AudioSource) AudioSource->volume = volume;
}

void H5AudioInstance::SetLoop(bool loop) {
    if (AudioSource) AudioSource->loop = loop;
}

float H5AudioInstance::GetVolume() const { return AudioSource ? AudioSource->volume : 0.0f; }
float H5AudioInstance::GetCurrentTime() const { return Ready() ? AudioSource->time() : -1.0f; }
float H5AudioInstance::GetClipLength() const { return Ready() ? AudioSource->clip()->length() : -1.0f; }

void H5AudioInstance::BindClip(std::shared_ptr<engine::AudioClip> clip) {
    if (!AudioSource) return;
    AudioSource->setClip(std::move(clip));
    std::deque<H5AudioActionData> queued;
    // The queue is emptied into a local before the replay. If clip is null, the replayed calls
    // find Ready false and append to AcQueue again, which must not be the container being walked.
    queued.swap(AcQueue);
    for (const H5AudioActionData& action : queued) {
        switch (action.ActionType) {
        case H5AudioActionType::Play: Play(); break;
        case H5AudioActionType::Stop: Stop(); break;
        case H5AudioActionType::Pause: Pause(); break;
        case H5AudioActionType::Seek:
            if (const float* t = std::get_if<float>(&action.Param)) Seek(*t);
            break;
        // SetVolume and SetLoop of this class write to the source directly and queue nothing, so
        // these two cases serve entries put into the public AcQueue from outside.
        case H5AudioActionType::SetVolume:
            if (const float* v = std::get_if<float>(&action.Param)) AudioSource->volume = *v;
            break;
        case H5AudioActionType::SetLoop:
            if (const bool* l = std::get_if<bool>(&action.Param)) AudioSource->loop = *l;
            break;
        }
    }
}

// Takes the clip off the source first, then destroys the object that carries this component, so
// the instance pointer must not be used afterwards.
void H5AudioInstance::DestroyInstance() {
    if (AudioSource) AudioSource->setClip(nullptr);
    engine::SceneObject::Destroy(gameObject());
}

}  // namespace Pellon
