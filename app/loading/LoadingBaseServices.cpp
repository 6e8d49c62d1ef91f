// The steps of the loading routine that reach the services of the start-up and "Init" scenes.
#include <memory>

#include "app/input/InputHandler.h"
#include "app/loading/LoadingBase.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "core/components/AudioHandler.h"
#include "core/loc/Loc.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/AppInfo.h"
#include "engine/routines/Waits.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

namespace {
constexpr const char* kTranslationsPath = "ScriptObjectAssets/translations";
constexpr const char* kTranslationsExtension = ".txt";
}  // namespace

// Takes the audio handler's object out of its parent before marking it to survive scene loads, so
// that it no longer depends on the parent's lifetime. Without a handler or its transform, nothing
// changes.
void LoadingBase::DetachAudioListener() {
    Brivo::AudioHandler* handler = Brivo::AudioHandler::Instance.Get();
    if (!handler || !handler->MyTransform) return;
    handler->MyTransform->SetParent(nullptr);
    engine::SceneObject::DontDestroyOnLoad(handler->MyTransform->gameObject());
}

void LoadingBase::WarmupInput() {
    if (Brivo::InputHandler* input = Brivo::InputHandler::instance.Get()) input->Warmup();
}

// Finishes at once when there is no registry, so a routine that awaits this step carries on
// without the warm-up.
engine::Routine LoadingBase::WarmupShaders() {
    ResLoadBase* registry = ResLoadBase::_instance.Get();
    if (!registry) co_return;
    engine::Routine warmup = registry->ShaderWarmup.WarmupShaders();
    co_await std::move(warmup);
}

engine::Routine LoadingBase::RunMenuLoading() {
    MainBase* root = MainBase::_instance.Get();
    if (!root) co_return;
    engine::Routine menu = root->MenuLoading();
    co_await std::move(menu);
}

// The switch is not remembered here: when no audio system exists at the time of the call, the
// request is dropped.
void LoadingBase::ApplyMusicSwitch(bool enabled) {
    if (AudioSystem* audio = AudioSystem::instance.Get()) audio->enableMusic(enabled, -1.0f, ".wav");
}

void LoadingBase::ApplySoundSwitch(bool enabled) {
    if (AudioSystem* audio = AudioSystem::instance.Get()) audio->enabledSounds(enabled);
}

// Id 0 counts as "no such language": a stored name that yields 3 keeps 3, while one that yields 0
// falls back to the system language's id.
int LoadingBase::ChooseLanguageId(const Loc& table, const std::string& storedName) {
    const int id = table.getLangId(storedName);
    return id != 0 ? id : table.getSystemLanguageId();
}

void LoadingBase::loadTranslations() {
    auto text = ResLoadBase::LoadBundleAsset<engine::TextAsset>(kTranslationsPath, kTranslationsExtension);
    // A failed load is logged and ends the step before any table is made or any language is
    // chosen.
    if (!text) {
        Log::WriteError(std::string("The translations ") + kTranslationsPath + kTranslationsExtension +
                        " could not be loaded: texts stay untranslated");
        return;
    }
    std::shared_ptr<Loc> table = Loc::instantiate(text->text());
    // The table is created before the settings are looked up, so missing settings skip only the
    // choice of language.
    SettingsBase* settings = SettingsBase::_instance.Get();
    if (!settings || !table) return;
    settings->langIndexChanged(ChooseLanguageId(*table, settings->GetSettingDevice(Database::KeyValueDevice::Lang)));
}

}  // namespace Varnel
