#include "sdk/config/SdkSettings.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"

namespace Pellon {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string> overrides;
    // The file as last read, per path (the data folder may change between tests).
    std::string filePath;
    std::map<std::string, std::string> file;
};
SettingsState& State() {
    static SettingsState s;
    return s;
}

// Members that are not texts are ignored, so a number can never be mistaken for an address.
void LoadFile(SettingsState& s, const std::string& path) {
    s.filePath = path;
    s.file.clear();
    if (!engine::Files::FileExists(path)) return;
    std::string error;
    auto text = engine::Files::ReadAllText(path, &error);
    if (!text) {
        engine::Log::Error("[SdkSettings] " + path + " could not be read: " + error);
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("[SdkSettings] " + path + " is not a JSON object of texts; its settings are ignored");
        return;
    }
    for (auto& [name, value] : j.items())
        if (value.is_string()) s.file[name] = value.get<std::string>();
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

const std::vector<std::string>& SdkSettings::SecretNames() {
    static const std::vector<std::string> names = {kKuaishouGeAccessToken, kByteDanceGeAccessToken, kByteDanceGeAesKey};
    return names;
}

std::string SdkSettings::Get(const std::string& name, const std::string& fallback) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
    if (const char* env = std::getenv(name.c_str())) return env;
    const std::string path = engine::AppInfo::DataFilePath(kFileName);
    if (path != s.filePath) LoadFile(s, path);
    if (auto it = s.file.find(name); it != s.file.end()) return it->second;
    return fallback;
}

std::vector<std::string> SdkSettings::GetList(const std::string& name, const std::string& fallback) {
    std::vector<std::string> out;
    const std::string text = Get(name, fallback);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!piece.empty()) out.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void SdkSettings::Set(const std::string& name, std::string value) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides[name] = std::move(value);
}

void SdkSettings::Unset(const std::string& name) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.erase(name);
}

void SdkSettings::ResetForTests() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.filePath.clear();
    s.file.clear();
}

}  // namespace Pellon
