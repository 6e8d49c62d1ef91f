/*
 * Reads and writes preferences under the caller's own key text, going to the one shared store.
 * Readers ask HasKey first, so a stored 0 or empty text is told apart from a missing key; setters
 * leave the saving to Save.
 */
#include "playerdata/settings/PrefHelper.h"

#include "engine/prefs/Prefs.h"

namespace Morvane {

bool PrefHelper::GetBool(const std::string& key, bool defaultValue) {
    engine::Prefs& store = engine::Prefs::Shared();
    // This reader writes the default, so the first default sticks: GetBool(k, true) on a missing
    // key stores 1, and a later GetBool(k, false) still answers true.
    if (!store.HasKey(key)) store.SetInt(key, defaultValue ? 1 : 0);
    return store.GetInt(key) == 1;
}

void PrefHelper::SetBool(const std::string& key, bool value) { engine::Prefs::Shared().SetInt(key, value ? 1 : 0); }

int PrefHelper::GetInt(const std::string& key, int defaultValue) {
    engine::Prefs& store = engine::Prefs::Shared();
    return store.HasKey(key) ? store.GetInt(key) : defaultValue;
}

float PrefHelper::GetFloat(const std::string& key, float defaultValue) {
    engine::Prefs& store = engine::Prefs::Shared();
    return store.HasKey(key) ? store.GetFloat(key) : defaultValue;
}

std::string PrefHelper::GetString(const std::string& key, const std::string& defaultValue) {
    engine::Prefs& store = engine::Prefs::Shared();
    return store.HasKey(key) ? store.GetString(key) : defaultValue;
}

void PrefHelper::SetInt(const std::string& key, int value) { engine::Prefs::Shared().SetInt(key, value); }
void PrefHelper::SetFloat(const std::string& key, float value) { engine::Prefs::Shared().SetFloat(key, value); }
void PrefHelper::SetString(const std::string& key, const std::string& value) {
    engine::Prefs::Shared().SetString(key, value);
}
void PrefHelper::Save() { engine::Prefs::Shared().Save(); }

}  // namespace Morvane
