/*
 * Plays sound effects through audio sources prepared in advance. Initialize walks the clip group
 * and adds a source per key to this object; playing turns the enum value into its key and looks
 * the source up. Sources copy SfxVolume when they are created, so a later change reaches them only
 * through ApplyVolume.
 */
#include "meta/sound/Sounds.h"

#include "core/logging/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/timer/TimerManager.h"

namespace Brivo {

void Sounds::Init() { engine::SceneObject::DontDestroyOnLoad(gameObject()); }

void Sounds::Initialize(std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping> arg, float volume) {
    group_ = std::move(arg);
    SfxVolume = volume;
    // Without a group the map stays empty, and later play calls find no source and return.
    if (!group_) return;
    // An asset that is not an audio clip casts to null; its key still gets a source, but one
    // without a clip.
    for (const auto& [key, asset] : group_->AssetsMap()) CreateSourceComponent(key, std::dynamic_pointer_cast<engine::AudioClip>(asset));
}

void Sounds::CreateSourceComponent(const std::string& key, std::shared_ptr<engine::AudioClip> clip) {
    if (sourceMap_.count(key)) {
        Varnel::Log::WriteError("Sounds: a source for '" + key + "' exists already");
        return;
    }
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    source->setClip(std::move(clip));
    source->volume = SfxVolume;
    sourceMap_.emplace(key, source);
}

engine::AudioSource* Sounds::Find(SoundName soundName) const {
    // The map's transparent comparator accepts the string_view directly, with no temporary string.
    const auto it = sourceMap_.find(SoundNameText(soundName));
    return it == sourceMap_.end() ? nullptr : it->second.Get();
}

void Sounds::Play(SoundName soundName, float delay) {
    engine::AudioSource* source = Find(soundName);
    if (!source) return;
    if (delay > 0.0f) {
        // The delayed call holds a reference that is tested again when the time is up, because the
        // source may be gone by then.
        engine::Ref<engine::AudioSource> later = source;
        MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(delay, [later] {
            if (engine::AudioSource* s = later.Get()) s->Play();
        });
    } else {
        source->Play();
    }
}

void Sounds::PlayOneShot(SoundName soundName) {
    if (engine::AudioSource* source = Find(soundName)) source->PlayOneShot(source->clip());
}

void Sounds::ApplyVolume() {
    for (auto& [key, source] : sourceMap_)
        if (engine::AudioSource* s = source.Get()) s->volume = SfxVolume;
}

}  // namespace Brivo
