#pragma once
// The meta game's sound-effect player: one audio source per clip of a clip group, each under the
// clip's key, all at the effect volume. Created on first use on its own persistent object.
// A sound without a source is silently not played. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/singleton/ComponentSingleton.h"
#include "meta/sound/SoundName.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Brivo {

class Sounds : public MorvaneUtils::ComponentSingleton<Sounds> {
public:
    void Init() override;

    // Keeps the group and makes a source for every (key, clip) of it, at `volume`. A key that
    // already has a source is an error: logged, the first source stays.
    void Initialize(std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping> arg, float volume);
    void CreateSourceComponent(const std::string& key, std::shared_ptr<engine::AudioClip> clip);

    // delay > 0 plays after that many seconds of game time, else now (from the start).
    void Play(SoundName soundName, float delay = 0.0f);
    // Once more over what plays.
    void PlayOneShot(SoundName soundName);
    // Every source to SfxVolume.
    void ApplyVolume();

    float SfxVolume = 1.0f;
    const std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>>& SourceMap() const { return sourceMap_; }
    const std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping>& Group() const { return group_; }

private:
    engine::AudioSource* Find(SoundName soundName) const;

    std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping> group_;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> sourceMap_;
};

}  // namespace Brivo
