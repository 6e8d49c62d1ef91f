// The steps of the loading routine that reach the services of the start-up and "Init" scenes.
#include <memory>

#include "app/InputHandler.h"
#include "app/LoadingBase.h"
#include "app/Loc.h"
#include "app/Log.h"
#include "app/MainBase.h"
#include "app/ResLoadBase.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/AppInfo.h"
#include "engine/routines/Waits.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

namespace {
// Both parts are needed: the loader gets path and extension separately, and the error text joins
// them again.
constexpr const char* kTranslationsPath = "ScriptObjectAssets/translations";
constexpr const char* kTranslationsExtension = ".txt";
}  // namespace

void LoadingBase::DetachAudioListener() {}

void LoadingBase::WarmupInput() {}

// The lone co_return is what makes this body a coroutine; without it the function would have no
// Routine to return.
engine::Routine LoadingBase::WarmupShaders() { co_return; }

// Waits for the root's MenuLoading and ends when that routine ends. Without a root it ends at
// once, so a caller awaiting it is not held up.
engine::Routine LoadingBase::RunMenuLoading() {
    MainBase* root = MainBase::_instance.Get();
    if (!root) co_return;
    engine::Routine menu = root->MenuLoading();
    co_await std::move(menu);
}

void LoadingBase::ApplyMusicSwitch(bool) {}

void LoadingBase::ApplySoundSwitch(bool) {}

// Makes the shared table first, so it is there even when no settings object exists, then turns the
// device's stored language name into an id for the settings.
void LoadingBase::loadTranslations() {
    auto text = ResLoadBase::LoadBundleAsset<engine::TextAsset>(kTranslationsPath, kTranslationsExtension);
    if (!text) {
        Log::WriteError(std::string("The translations ") + kTranslationsPath + kTranslationsExtension +
                        " could not be loaded: texts stay untranslated");
        return;
    }
    std::shared_ptr<Loc> table = Loc::instantiate(text->text());
    SettingsBase* settings = SettingsBase::_instance.Get();
    if (!settings || !table) return;
    int id = table->getLangId(settings->GetSettingDevice(Database::KeyValueDevice::Lang));
    // getLangId gives 0 for a name the table lacks; ids start at 1, so the first language column
    // is used instead.
    if (id == 0) id = 1;
    settings->langIndexChanged(id);
}

}  // namespace Varnel
